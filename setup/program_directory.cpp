#include "setup/program_directory.h"

#include "platform/folders.h"
#include "platform/paths.h"

namespace kob {

bool IsProgramDirectory(std::string_view directory) {
  // A user's "kob_ea.exe" makes no folder the program's, and a name beyond the program's text may
  // lead to another installation's.
  return HoldsFileNamed(directory, kProgramFileName) && !IsDriveRoot(directory) &&
         IsNamable(directory);
}

Refusal WhyNotTheProgram(std::string_view directory,
                         const std::function<bool(std::string_view name)>& ofTheSet) {
  const Place place = JudgePlace(directory);
  if (place.kind == PlaceKind::kUnknown) return Refusal::kNone;  // the copies will tell
  if (!place.namable) return Refusal::kUnnamable;
  if (!place.installation.empty() && !IsSamePlace(place.installation, directory)) {
    return Refusal::kBelowAnInstallation;
  }
  if (place.kind == PlaceKind::kMissing || IsProgramDirectory(directory)) return Refusal::kNone;
  for (const DirectoryEntry& entry : ListDirectory(directory)) {
    if (entry.kind != EntryKind::kFile || entry.isLink || !ofTheSet(entry.name)) {
      return Refusal::kOtherFiles;
    }
  }
  return Refusal::kNone;
}

}  // namespace kob
