#include "frame/base/directories.h"

#include <algorithm>

#include "frame/base/strings.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/system.h"

namespace kob {

void FindDirectories(std::string_view programDir) {
  gWindowsDir = WindowsDirectory() + '\\';
  gClientDir = gDataRootDir = gProgramDir = programDir;
  gTempDir = EnvironmentValue("TEMP=");
  if (IsBlank(gTempDir)) gTempDir = gProgramDir;
  if (gTempDir.ends_with('\\')) gTempDir.pop_back();
}

std::string JoinPath(std::string_view directory, std::string_view name) {
  return std::string(directory).append("\\").append(name);
}

std::string_view LastPathPart(std::string_view path) {
  return path.substr(path.find_last_of("\\/") + 1);
}

bool HoldsFiles(std::string_view directory) {
  return std::ranges::count(ListDirectory(directory), EntryKind::kFile, &DirectoryEntry::kind) > 0;
}

bool MakeDirectory(std::string_view path) {
  return Succeeds([&] { CreateDirectory(path); });
}

bool EnsureDirectory(std::string_view path) {
  return MakeDirectory(path) || Succeeds([&] {
           const std::string probe = JoinPath(path, "TEST.TMP");
           ReplaceFile(probe, "");
           DeleteFile(probe);
         });
}

bool RemoveEmptyDirectory(std::string_view path) {
  return !IsDriveRoot(path) && Succeeds([&] { RemoveDirectory(path); });
}

void DeleteDirectory(std::string_view path) {
  const std::string directory = Trim(path);
  if (directory.empty() || IsDriveRoot(directory)) return;
  Succeeds([&] {
    for (const DirectoryEntry& entry : ListDirectory(directory)) {
      if (entry.kind == EntryKind::kFile) DeleteFile(JoinPath(directory, entry.name));
    }
    RemoveDirectory(directory);
  });
}

}  // namespace kob
