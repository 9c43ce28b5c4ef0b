// The directories that the setup programs write into and empty: those of the program alone.
#pragma once

#include <string_view>

namespace kob {

// Holds the program, so that everything in it one level deep belongs to it.
bool IsProgramDirectory(std::string_view directory);

// Missing, empty or a program directory already: nothing of the user's would go with the program.
// Hidden entries do not count, as the uninstaller leaves them.
bool CanTakeTheProgram(std::string_view directory);

}  // namespace kob
