// What the host side of the layer shares among its own files.
#pragma once

#include <filesystem>
#include <string_view>

namespace kob {

// Throws the run-time error that corresponds to a system error number.
[[noreturn]] void ThrowSystemError(int systemError);

// Like HostPath, for something about to be created: makes the default folder of drive A: or B:.
std::filesystem::path HostPathForWriting(std::string_view path);

// A file dialog's answer: for the rest of the run, the program's name for it (as ANSI or OEM text)
// leads to exactly this place, however alike the names of its neighbours are.
void ConfirmChosenPath(const std::filesystem::path& host);

// The first letter of the names that ProgramPath gives a place that the program's text cannot hold,
// or 0. Such a name would come back as one of its look-alikes, or lead elsewhere.
char32_t UnnamableLetter(const std::filesystem::path& host);

// Where the desktop keeps the user's data and settings.
std::filesystem::path DataHome();
std::filesystem::path ConfigHome();

}  // namespace kob
