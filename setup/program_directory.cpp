#include "setup/program_directory.h"

#include "platform/folders.h"
#include "platform/paths.h"

namespace kob {

bool IsProgramDirectory(std::string_view directory) {
  // A user's "kob_ea.exe" makes no folder the program's.
  return HoldsFileNamed(directory, "KOB_EA.EXE") && !IsDriveRoot(directory);
}

bool CanTakeTheProgram(std::string_view directory) {
  return !DirectoryExists(directory) || ListDirectory(directory).empty() ||
         IsProgramDirectory(directory);
}

}  // namespace kob
