/*
 * Owns a host descriptor and carries out the replacement of files through drafts. Beside opens a
 * hidden draft in the target's folder, writes go there, and Commit syncs it, renames it over the
 * target and syncs the folder. Without Commit the destructor deletes the draft; one left by a
 * killed process goes at a later replacement in that folder. Operations are also reported to
 * tests, which can make a chosen write fail or stop halfway.
 */
#include "platform/host/host_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <string>
#include <utility>
#include <vector>

#include "platform/error.h"
#include "platform/host/host.h"
#include "platform/testing.h"

namespace kob {
namespace {

namespace fs = std::filesystem;

// Count down with each write and act on reaching 0; a counter that is already 0 is switched off.
int gWritesUntilFailure = 0, gWritesUntilKill = 0;

int OpenDescriptor(const fs::path& path, int flags) {
  const int descriptor = open(path.c_str(), flags | O_CLOEXEC, 0666);
  if (descriptor >= 0) return descriptor;
  // When creating, a missing entry means that the folder is missing, not the file.
  if (errno == ENOENT && (flags & O_CREAT)) throw RunTimeError(ErrorNumber::kPathNotFound);
  ThrowSystemError(errno);
}

bool gRecording = false;
std::vector<FileEvent> gRecorded;
std::function<void(const FileEvent&)> gWatch;

// Drafts are named for the host and the process that writes them, so that two programs on one
// shared folder never write the same one.
std::string DraftSuffix() {
  char host[HOST_NAME_MAX + 1] = {};
  // One byte less than the array, so that a name cut short still ends in a zero.
  gethostname(host, sizeof host - 1);
  return '.' + std::string(host) + '.';
}

std::string DraftName(const fs::path& target) {
  // For LIST.DAT on host desk in process 812 this gives .LIST.DAT.desk.812.
  return '.' + target.filename().native() + DraftSuffix() + std::to_string(getpid());
}

// The process that wrote a draft of this host, or 0 for a name of another shape.
pid_t DraftWriter(std::string_view name, std::string_view suffix) {
  const size_t at = name.rfind(suffix);
  if (!name.starts_with('.') || at == 0 || at == name.npos) return 0;
  const std::string_view digits = name.substr(at + suffix.size());
  pid_t pid = 0;
  const char* const last = digits.data() + digits.size();
  const auto [end, failure] = std::from_chars(digits.data(), last, pid);
  // Digits must fill the whole rest, so .LIST.DAT.desk.81x gives 0. A pid must be positive because
  // kill would take 0 or a negative number for a process group.
  return failure == std::errc() && end == last && pid > 0 ? pid : 0;
}

}  // namespace

void RemoveDeadDrafts(const fs::path& folder) {
  const std::string suffix = DraftSuffix();
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const pid_t writer = DraftWriter(entry.path().filename().native(), suffix);
    // Signal 0 only asks whether the process exists. EPERM would mean that it runs under another
    // user, so ESRCH alone counts as dead.
    if (writer != 0 && kill(writer, 0) != 0 && errno == ESRCH) unlink(entry.path().c_str());
  }
}

void SyncFolder(const fs::path& folder) {
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
  NoteFileOperation(FileOperation::kSyncDirectory, folder);
}

void NoteFileOperation(FileOperation operation, const fs::path& path) {
  if (!gRecording && !gWatch) return;
  FileEvent event{operation, path.lexically_normal().native()};
  if (gWatch) gWatch(event);
  if (gRecording) gRecorded.push_back(std::move(event));
}

void RecordFileOperations(bool on) {
  gRecording = on;
  gRecorded.clear();
}

std::vector<FileEvent> RecordedFileOperations() { return std::exchange(gRecorded, {}); }

void WatchFileOperations(std::function<void(const FileEvent&)> watch) { gWatch = std::move(watch); }

void FailNthWrite(int n) { gWritesUntilFailure = n; }
void KillAtNthWrite(int n) { gWritesUntilKill = n; }
bool KillPending() { return gWritesUntilKill > 0; }
bool WriteFailurePending() { return gWritesUntilFailure > 0; }

HostFile::HostFile(const fs::path& path, int flags)
    : descriptor_(OpenDescriptor(path, flags)), path_(path) {}

// Leaves `other` without descriptor and draft, so that its destructor neither closes the file nor
// deletes the draft that now belongs here.
HostFile::HostFile(HostFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      path_(std::move(other.path_)),
      draft_(std::exchange(other.draft_, {})),
      target_(std::move(other.target_)) {}

HostFile::~HostFile() {
  if (descriptor_ >= 0) close(descriptor_);
  if (!draft_.empty()) unlink(draft_.c_str());
}

HostFile HostFile::Beside(const fs::path& target, AtLink atLink) {
  std::error_code missing;
  const bool replacesLink = atLink == AtLink::kReplace && fs::is_symlink(target, missing);
  // Resolves links, so that the rename replaces the file a link leads to and the link survives. A
  // target that does not exist yet is taken as named.
  const fs::path linked = replacesLink ? target : fs::canonical(target, missing);
  const fs::path& place = missing ? target : linked;
  // Renaming would get round the write protection of the file itself.
  if (!missing && !replacesLink && access(place.c_str(), W_OK) != 0) ThrowSystemError(errno);

  RemoveDeadDrafts(place.parent_path());
  const fs::path draft = place.parent_path() / DraftName(place);
  HostFile file(draft, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW);
  // Set only once the draft is open, so a failed opening leaves nothing to delete.
  file.draft_ = draft;
  file.target_ = place;
  struct stat old;
  // The new file takes over the permissions of the one it replaces; a replaced link passes none
  // on.
  if (!replacesLink && stat(place.c_str(), &old) == 0) fchmod(file.descriptor_, old.st_mode & 0777);
  return file;
}

void HostFile::Commit() {
  if (draft_.empty()) return;
  // The content must reach the disk before the rename, or a crash could leave the target's name on
  // an incomplete file.
  Sync();
  if (rename(draft_.c_str(), target_.c_str()) != 0) ThrowSystemError(errno);
  NoteFileOperation(FileOperation::kRename, target_);
  // From here the destructor has nothing to delete, and a second Commit does nothing. If the
  // rename fails, the draft is still removed.
  draft_.clear();
  SyncFolder(target_.parent_path());
}

int64_t HostFile::Length() const {
  struct stat status;
  if (fstat(descriptor_, &status) != 0) ThrowSystemError(errno);
  // A directory can be opened for reading, so it is refused here.
  if (S_ISDIR(status.st_mode)) ThrowSystemError(EISDIR);
  return status.st_size;
}

size_t HostFile::ReadAt(int64_t offset, std::span<char> bytes) const {
  size_t done = 0;
  while (done < bytes.size()) {
    // A read may deliver less than asked, so it goes on until the span is full or the file ends;
    // an interrupted call is repeated.
    const ssize_t count = pread(descriptor_, &bytes[done], bytes.size() - done, offset + done);
    if (count == 0) break;
    if (count < 0 && errno != EINTR) ThrowSystemError(errno);
    if (count > 0) done += count;
  }
  return done;
}

void HostFile::WriteAt(int64_t offset, std::string_view bytes) {
  if (gWritesUntilFailure > 0 && --gWritesUntilFailure == 0) ThrowSystemError(ENOSPC);
  if (gWritesUntilKill > 0 && --gWritesUntilKill == 0) {
    // The counter is 0 by now, so this inner call writes its half without being killed again.
    WriteAt(offset, bytes.substr(0, bytes.size() / 2));
    throw ProgramKilled{};
  }
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t count = pwrite(descriptor_, &bytes[done], bytes.size() - done, offset + done);
    // EBADF comes from a descriptor opened for reading only, as OpenShared may answer, and is
    // reported as denied access.
    if (count < 0 && errno != EINTR) ThrowSystemError(errno == EBADF ? EACCES : errno);
    if (count > 0) done += count;
  }
  NoteFileOperation(FileOperation::kWrite, Subject());
}

bool HostFile::Truncate(int64_t length) {
  if (ftruncate(descriptor_, length) != 0) return false;
  NoteFileOperation(FileOperation::kWrite, Subject());
  return true;
}

void HostFile::Sync() {
  // EINVAL means that this kind of file cannot be synced, which is no failure.
  if (fdatasync(descriptor_) != 0 && errno != EINVAL) ThrowSystemError(errno);
  NoteFileOperation(FileOperation::kSync, Subject());
}

// Answers at once instead of waiting; closing the file gives the lock back.
bool HostFile::TryLock() { return flock(descriptor_, LOCK_EX | LOCK_NB) == 0; }

}  // namespace kob
