/*
 * Examines, lists and changes directory entries, turning each program path into a host path first.
 * Existence checks and listings answer false or an empty list on failure, while creating, removing
 * and renaming turn errno into a thrown error. RenameFile syncs the target's folder itself; after
 * a creation or removal, durability takes a call to SyncDirectoryOf.
 */
#include "platform/folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/error.h"
#include "platform/host/host.h"
#include "platform/host/host_file.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace kob {
namespace {

namespace fs = std::filesystem;

fs::file_type TypeOf(std::string_view path) {
  fs::file_type type = fs::file_type::not_found;
  std::error_code ignored;
  // Follows links, so a dangling one is not found. The initial value also stands when the path
  // cannot be translated.
  Succeeds([&] { type = fs::status(HostPath(path), ignored).type(); });
  return type;
}

}  // namespace

bool FileExists(std::string_view path) {
  return !path.empty() && !path.ends_with('\\') && TypeOf(path) == fs::file_type::regular;
}

bool DirectoryExists(std::string_view path) { return TypeOf(path) == fs::file_type::directory; }

bool IsLink(std::string_view path) {
  std::error_code ignored;
  return fs::is_symlink(HostPath(path), ignored);
}

bool HoldsFileNamed(std::string_view directory, std::string_view name) {
  bool holds = false;
  std::error_code ignored;
  Succeeds([&] {
    // Only the directory goes through HostPath; the name is appended as it is, which keeps the
    // lookup exact.
    const fs::path file = HostPath(directory) / AnsiToUtf8(name);
    holds = fs::symlink_status(file, ignored).type() == fs::file_type::regular;
  });
  return holds;
}

std::vector<DirectoryEntry> ListDirectory(std::string_view path) {
  std::vector<DirectoryEntry> entries;
  if (!DirectoryExists(path)) return entries;
  std::error_code error, ignored;
  // A failed step makes the iterator equal to the end, so the loop stops and the entries gathered
  // so far are answered.
  for (fs::directory_iterator at(HostPath(path), error), end; at != end; at.increment(error)) {
    const std::string native = at->path().filename().native();
    std::string name = Utf8ToAnsi(native);
    // A name that the program's text can't hold would come back as a look-alike of another.
    const bool namable = AnsiToUtf8(name) == native;
    if (!namable || name.starts_with('.') || name.find('\\') != name.npos) continue;
    const EntryKind kind = at->is_directory(ignored) ? EntryKind::kDirectory : EntryKind::kFile;
    entries.push_back({std::move(name), kind, at->is_symlink(ignored)});
  }
  // Compares in upper case, so names that differ only in case have no fixed order between them.
  std::ranges::sort(entries, {}, [](const DirectoryEntry& e) { return UpperCase(e.name); });
  return entries;
}

void CreateDirectory(std::string_view path) {
  if (mkdir(HostPathForWriting(path).c_str(), 0777) != 0) ThrowSystemError(errno);
}

void RemoveDirectory(std::string_view path) {
  if (rmdir(HostPath(path).c_str()) != 0) ThrowSystemError(errno);
}

void DeleteFile(std::string_view path) {
  const fs::path host = HostPath(path);
  if (unlink(host.c_str()) == 0) return NoteFileOperation(FileOperation::kRemove, host);
  if (errno != ENOENT) ThrowSystemError(errno);
}

void RenameFile(std::string_view from, std::string_view to) {
  const fs::path target = HostPathForWriting(to);
  // Between two file systems this fails with EXDEV, which is reported as a device error.
  if (rename(HostPath(from).c_str(), target.c_str()) != 0) ThrowSystemError(errno);
  NoteFileOperation(FileOperation::kRename, target);
  SyncFolder(target.parent_path());
}

void RemoveLeftDrafts(std::string_view directory) {
  Succeeds([&] { RemoveDeadDrafts(HostPath(directory)); });
}

void SyncDirectoryOf(std::string_view path) { SyncFolder(HostPath(path).parent_path()); }

void MakeExecutable(std::string_view path) {
  using enum fs::perms;
  std::error_code error;
  // Adds the three execute bits and keeps the other permissions.
  fs::permissions(HostPath(path), owner_exec | group_exec | others_exec, fs::perm_options::add,
                  error);
  if (error) ThrowSystemError(error.value());
}

}  // namespace kob
