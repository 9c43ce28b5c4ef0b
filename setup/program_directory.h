// The directories that the setup programs write into and empty: those of the program alone.
#pragma once

#include <functional>
#include <string_view>

#include "platform/places.h"

namespace kob {

// Holds the program, so that everything in it one level deep belongs to it.
bool IsProgramDirectory(std::string_view directory);

enum class Refusal {
  kNone,
  kUnnamable,            // its name may lead to a look-alike
  kBelowAnInstallation,  // whose uninstaller would empty it
  kOtherFiles,           // which would go with the program
};

// Why the directory can't take the program, if it can't: it must be missing, empty, a program
// directory already, or hold files of the installation set alone, as a killed installation leaves
// it. Hidden entries do not count, as the uninstaller leaves them.
Refusal WhyNotTheProgram(std::string_view directory,
                         const std::function<bool(std::string_view name)>& ofTheSet);

}  // namespace kob
