// An open file of the host. Every write of the layer goes through here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "platform/files.h"
#include "platform/testing.h"

namespace kob {

// Makes the creations, renames and removals in a folder durable. Not every file system can, and
// then nothing is lost by it.
void SyncFolder(const std::filesystem::path& folder);

// A replacement that a killed program of this host left in the folder, of whatever target, goes.
// Those of programs that still run, and of other hosts, stay.
void RemoveDeadDrafts(const std::filesystem::path& folder);

// For the tests that look at what reaches the disk, and in which order.
void NoteFileOperation(FileOperation operation, const std::filesystem::path& path);

class HostFile {
 public:
  HostFile(const std::filesystem::path& path, int flags);
  HostFile(HostFile&& other) noexcept;
  HostFile& operator=(HostFile&&) = delete;
  ~HostFile();

  // A new file that takes the place of `target` on Commit, and vanishes without.
  static HostFile Beside(const std::filesystem::path& target, AtLink atLink = AtLink::kFollow);
  void Commit();

  int64_t Length() const;
  size_t ReadAt(int64_t offset, std::span<char> bytes) const;
  void WriteAt(int64_t offset, std::string_view bytes);
  bool Truncate(int64_t length);
  void Sync();
  bool TryLock();

 private:
  int descriptor_;
  std::filesystem::path path_, draft_, target_;

  // A draft's writes and syncs are its target's.
  const std::filesystem::path& Subject() const { return draft_.empty() ? path_ : target_; }
};

}  // namespace kob
