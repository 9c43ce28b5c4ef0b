// What the host side of the layer shares among its own files.
#pragma once

#include <filesystem>
#include <string_view>

namespace kob {

// Throws the run-time error that corresponds to a system error number.
[[noreturn]] void ThrowSystemError(int systemError);

// Like HostPath, for something about to be created: makes the default folder of drive A: or B:.
std::filesystem::path HostPathForWriting(std::string_view path);

// Where the desktop keeps the user's data and settings.
std::filesystem::path DataHome();
std::filesystem::path ConfigHome();

}  // namespace kob
