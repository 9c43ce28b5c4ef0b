/*
 * Settles the directories that the program works in, and makes, tests and deletes directories,
 * turning failures into a false answer. FindDirectories has to run before the directory globals
 * are read; the other functions work on the path they are given.
 */
#include "frame/base/directories.h"

#include <algorithm>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/places.h"
#include "platform/system.h"
#include "platform/text.h"

namespace kob {

void FindDirectories(std::string_view programDir) {
  gWindowsDir = WindowsDirectory() + '\\';
  gClientDir = gDataRootDir = gProgramDir = programDir;
  gTempDir = EnvironmentValue("TEMP=");
  // gProgramDir is set by now, so it can stand in for a missing TEMP.
  if (IsBlank(gTempDir)) gTempDir = gProgramDir;
  if (gTempDir.ends_with('\\')) gTempDir.pop_back();
}

std::string WithTrailingBackslash(std::string directory) {
  if (!directory.ends_with('\\')) directory += '\\';
  return directory;
}

bool HoldsFiles(std::string_view directory) {
  return std::ranges::count(ListDirectory(directory), EntryKind::kFile, &DirectoryEntry::kind) > 0;
}

bool MakeDirectory(std::string_view path) {
  return Succeeds([&] { CreateDirectory(path); });
}

// TakesFiles is asked only after making has failed, which covers a directory that is there
// already.
bool EnsureDirectory(std::string_view path) { return MakeDirectory(path) || TakesFiles(path); }

bool RemoveEmptyDirectory(std::string_view path) {
  return !IsDriveRoot(path) && Succeeds([&] { RemoveDirectory(path); });
}

bool DeleteDirectory(std::string_view path) {
  const std::string directory = Trim(path);
  // Tested after trimming, so a path of nothing but blanks is refused too.
  if (directory.empty() || IsDriveRoot(directory)) return false;
  RemoveLeftDrafts(directory);
  const std::vector<DirectoryEntry> entries = ListDirectory(directory);
  // A folder within would stay and keep the directory, so nothing goes.
  if (std::ranges::count(entries, EntryKind::kDirectory, &DirectoryEntry::kind) > 0) return false;
  // The first exception ends the loop, so a false answer can leave the directory with some of its
  // files already gone.
  return Succeeds([&] {
    for (const DirectoryEntry& entry : entries) DeleteFile(JoinPath(directory, entry.name));
    RemoveDirectory(directory);
  });
}

}  // namespace kob
