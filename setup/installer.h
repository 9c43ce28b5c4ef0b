// ANLEGER.EXE: copies the installation set into a program directory and makes the program group.
// It takes a directory that is new, empty or the program's already; over a used one it replaces
// the programs and the help, and nothing else.
#pragma once

#include <string>
#include <string_view>

namespace kob {

void InstallerMain(std::string_view source);

// The directory that the user means by what is typed, without a trailing backslash.
std::string TargetDirectory(std::string_view typed);

}  // namespace kob
