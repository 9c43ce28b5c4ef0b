/*
 * Serves numbered channels from host files, with a block cache for reading and a buffer for
 * appended output. A channel's file lives in its slot from OpenFile until it is closed or dropped.
 * ReadLine and ReadBytes move the channel's position, ReadAt and WriteAt take an offset and leave
 * it alone, and WriteBytes collects output that Flush puts at the end. For shared files, ReadAt
 * skips the cache and the length is asked of the host each time.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <optional>
#include <utility>

#include "platform/error.h"
#include "platform/host/host.h"
#include "platform/host/host_file.h"
#include "platform/paths.h"

namespace kob {
namespace {

// Lists in another order than the file's read one record from anywhere at each step, which a small
// block keeps cheap; a run through the file reads many blocks a call.
constexpr int64_t kBlockSize = 4 * 1024;
// Block i has its place in slot i % 64, so blocks 3 and 67 displace each other.
constexpr size_t kCachedBlocks = 64;
constexpr int64_t kRunBlocks = 16;
constexpr size_t kOutputBufferSize = 64 * 1024;

struct Block {
  // -1 marks an empty slot, since real blocks count from 0.
  int64_t index = -1;
  std::string bytes;
};

struct ChannelFile {
  HostFile host;
  OpenMode mode;
  // Leaves out the bytes waiting in `output`, which belong right behind it.
  int64_t length = 0;
  int64_t position = 0;
  bool unsynced = false;
  std::string output = {};
  std::array<Block, kCachedBlocks> cache = {};
  // Starts at -2 so that a first read of block 0 does not pass for the continuation of a run.
  int64_t lastRead = -2;  // the last block read from the host
};

std::array<std::unique_ptr<ChannelFile>, 256> gChannels;
std::optional<HostFile> gLock;

std::unique_ptr<ChannelFile>& Slot(Channel channel) {
  return gChannels[static_cast<size_t>(channel)];
}

ChannelFile& FileOn(Channel channel) {
  if (!Slot(channel)) throw RunTimeError(ErrorNumber::kChannelNotOpen);
  return *Slot(channel);
}

// Takes the widest access that the file grants, and creates it when no way of opening it works.
// The error of that last attempt is the one the caller sees.
HostFile OpenShared(std::string_view path) {
  const auto host = HostPath(path);
  for (const int access : {O_RDWR, O_WRONLY, O_RDONLY}) {
    try {
      return HostFile(host, access);
    } catch (const RunTimeError&) {
      continue;
    }
  }
  return HostFile(HostPathForWriting(path), O_RDWR | O_CREAT);
}

HostFile OpenHostFile(std::string_view path, OpenMode mode) {
  switch (mode) {
    case OpenMode::kInput: return HostFile(HostPath(path), O_RDONLY);
    case OpenMode::kOutput:
      return HostFile(HostPathForWriting(path), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW);
    // The target keeps its old content until CloseFile commits the draft.
    case OpenMode::kReplace: return HostFile::Beside(HostPathForWriting(path));
    case OpenMode::kOwn: return HostFile(HostPathForWriting(path), O_RDWR | O_CREAT);
    case OpenMode::kShared: break;
  }
  return OpenShared(path);
}

int64_t LengthOf(const ChannelFile& file) {
  if (file.mode == OpenMode::kShared) return file.host.Length();
  return file.length + static_cast<int64_t>(file.output.size());
}

// Block `index`, and when it follows the one read last, the blocks after it too.
void ReadBlocks(ChannelFile& file, int64_t index) {
  // If block 4 was read last, a request for block 5 fetches blocks 5 to 20 in one call. The
  // request for 21 then continues the run.
  const int64_t count = index == file.lastRead + 1 ? kRunBlocks : 1;
  std::string bytes(count * kBlockSize, '\0');
  bytes.resize(file.host.ReadAt(index * kBlockSize, bytes));
  // The requested block is stored even when nothing was read; otherwise CachedFrom would take the
  // slot's old bytes for it instead of seeing the end.
  for (int64_t i = 0; i < count && (i == 0 || i * kBlockSize < std::ssize(bytes)); ++i) {
    Block& block = file.cache[(index + i) % kCachedBlocks];
    block.index = index + i;
    block.bytes =
        std::string_view(bytes).substr(std::min<size_t>(i * kBlockSize, bytes.size()), kBlockSize);
  }
  file.lastRead = index + count - 1;
}

// The bytes from `offset` to the end of its block; empty at the end of the file.
std::string_view CachedFrom(ChannelFile& file, int64_t offset) {
  const int64_t index = offset / kBlockSize;
  Block& block = file.cache[index % kCachedBlocks];
  if (block.index != index) ReadBlocks(file, index);
  // The last block may be short, so an offset behind its bytes gives an empty view. The view
  // points into the cache and holds only until the slot is refilled.
  const size_t start = std::min<size_t>(offset % kBlockSize, block.bytes.size());
  return std::string_view(block.bytes).substr(start);
}

void ForgetBlocks(ChannelFile& file, int64_t from, int64_t to) {
  for (Block& block : file.cache) {
    if (block.index >= from / kBlockSize && block.index <= to / kBlockSize) block.index = -1;
  }
}

void Flush(ChannelFile& file) {
  if (file.output.empty()) return;
  file.host.WriteAt(file.length, file.output);
  file.length += static_cast<int64_t>(file.output.size());
  file.output.clear();
}

void Sync(ChannelFile& file) {
  if (std::exchange(file.unsynced, false)) file.host.Sync();
}

}  // namespace

void OpenFile(Channel channel, std::string_view path, OpenMode mode) {
  // The old file goes first, so a failed opening leaves the channel closed.
  DropFile(channel);
  HostFile host = OpenHostFile(path, mode);
  const int64_t length = host.Length();
  Slot(channel) = std::make_unique<ChannelFile>(ChannelFile{std::move(host), mode, length});
}

void CloseFile(Channel channel) {
  // Taken out of its slot first, so that the channel is free even if a step below throws; a draft
  // not yet committed is then deleted with the object.
  const std::unique_ptr<ChannelFile> file = std::move(Slot(channel));
  if (!file) return;
  Flush(*file);
  Sync(*file);
  file->host.Commit();
}

void DropFile(Channel channel) {
  // An unfinished replacement is discarded together with its buffered output, and CloseFile then
  // finds the slot empty. Other files close normally.
  if (IsOpen(channel) && Slot(channel)->mode == OpenMode::kReplace) Slot(channel).reset();
  CloseFile(channel);
}

void CloseAllFiles() {
  const auto files = std::exchange(gChannels, {});
  for (const auto& file : files) {
    if (file) Sync(*file);
  }
}

void SyncFiles() {
  for (const auto& file : gChannels) {
    if (file) Sync(*file);
  }
}

bool IsOpen(Channel channel) { return Slot(channel) != nullptr; }

int64_t FileLength(Channel channel) { return IsOpen(channel) ? LengthOf(*Slot(channel)) : 0; }

size_t ReadAt(Channel channel, int64_t offset, std::span<char> bytes) {
  ChannelFile& file = FileOn(channel);
  if (offset < 0) throw RunTimeError(ErrorNumber::kOutOfRange);
  if (file.mode == OpenMode::kShared) return file.host.ReadAt(offset, bytes);
  size_t done = 0;
  while (done < bytes.size()) {
    // Each turn copies up to the end of one block: 100 bytes from offset 4090 come as 6 from block
    // 0 and 94 from block 1.
    const size_t count = CachedFrom(file, offset + done).copy(&bytes[done], bytes.size() - done);
    if (count == 0) break;
    done += count;
  }
  return done;
}

void WriteAt(Channel channel, int64_t offset, std::string_view bytes) {
  ChannelFile& file = FileOn(channel);
  if (offset < 0) throw RunTimeError(ErrorNumber::kOutOfRange);
  const int64_t length = LengthOf(file);
  const int64_t end = offset + static_cast<int64_t>(bytes.size());
  // Starts at the old end if the write lies beyond it, because the cached last block is too short
  // from then on. With length 5000 and a write of 10 bytes at 20000, blocks 1 to 4 go.
  ForgetBlocks(file, std::min(offset, length), end);
  try {
    file.host.WriteAt(offset, bytes);
  } catch (const RunTimeError&) {
    // A write that failed while growing the file must not leave it longer than before.
    if (end > length) file.host.Truncate(length);
    throw;
  }
  file.length = std::max(length, end);
  file.unsynced = true;
}

void CutFile(Channel channel, int64_t length) {
  ChannelFile& file = FileOn(channel);
  Flush(file);
  // Only shortens: a negative length, or one at or behind the end, changes nothing.
  if (length < 0 || length >= LengthOf(file)) return;
  ForgetBlocks(file, length, file.length);
  if (!file.host.Truncate(length)) ThrowSystemError(errno);
  file.length = length;
  file.position = std::min(file.position, length);
  file.unsynced = true;
}

// On a closed channel this throws by way of FilePosition, though FileLength alone would answer 0.
bool AtEnd(Channel channel) { return FilePosition(channel) >= FileLength(channel); }
int64_t FilePosition(Channel channel) { return FileOn(channel).position; }

void SeekFile(Channel channel, int64_t position) {
  FileOn(channel).position = std::max<int64_t>(position, 0);
}

std::string ReadLine(Channel channel, size_t most) {
  if (AtEnd(channel)) throw RunTimeError(ErrorNumber::kReadPastEnd);
  ChannelFile& file = FileOn(channel);
  std::string line;
  // A line may span several blocks. The piece is shorter than the rest only if a line feed was
  // found, which is then skipped too: "ab\ncd" gives "ab" and moves the position by 3.
  for (bool complete = false; !complete;) {
    const std::string_view rest = CachedFrom(file, file.position);
    if (rest.empty()) {
      file.length = file.position;  // also when somebody has cut the file meanwhile
      break;
    }
    const std::string_view piece = rest.substr(0, rest.find('\n'));
    complete = piece.size() < rest.size();
    line += piece;
    if (line.size() > most) throw RunTimeError(ErrorNumber::kOutOfRange);
    file.position += static_cast<int64_t>(piece.size()) + complete;
  }
  if (line.ends_with('\r')) line.pop_back();
  return line;
}

std::string ReadBytes(Channel channel, size_t most) {
  ChannelFile& file = FileOn(channel);
  // The position may lie behind the end after a seek or when a shared file shrank; nothing is left
  // then.
  const int64_t left = std::max<int64_t>(LengthOf(file) - file.position, 0);
  std::string bytes(std::min<size_t>(most, left), '\0');
  bytes.resize(ReadAt(channel, file.position, bytes));
  file.position += static_cast<int64_t>(bytes.size());
  return bytes;
}

void WriteBytes(Channel channel, std::string_view bytes) {
  ChannelFile& file = FileOn(channel);
  file.output += bytes;
  if (file.output.size() >= kOutputBufferSize) Flush(file);
}

void WriteLine(Channel channel, std::string_view line) {
  WriteBytes(channel, line);
  WriteBytes(channel, "\r\n");
}

std::string ReadWholeFile(std::string_view path, size_t most) {
  const HostFile file(HostPath(path), O_RDONLY);
  std::string bytes(std::min<size_t>(most, file.Length()), '\0');
  bytes.resize(file.ReadAt(0, bytes));
  return bytes;
}

void ReplaceFile(std::string_view path, std::string_view bytes, AtLink atLink) {
  HostFile file = HostFile::Beside(HostPathForWriting(path), atLink);
  // If this throws, the draft vanishes with `file` and the target stays as it was.
  file.WriteAt(0, bytes);
  file.Commit();
}

bool LockFile(std::string_view path, std::string_view content) {
  UnlockFile();
  return Succeeds([&] {
    // A link in its place gives way to the file, so that nothing is written where it leads.
    const auto host = HostPathForWriting(path);
    std::error_code ignored;
    if (std::filesystem::is_symlink(host, ignored)) unlink(host.c_str());
    // Opened without O_TRUNC, so that the content written by a present holder survives when the
    // lock is refused.
    HostFile file(host, O_WRONLY | O_CREAT | O_NOFOLLOW);
    if (!file.TryLock()) throw RunTimeError(ErrorNumber::kAccessDenied);
    file.WriteAt(0, content);
    // Cuts off what a longer earlier content leaves behind the new one.
    file.Truncate(static_cast<int64_t>(content.size()));
    // The lock lasts as long as this descriptor stays open. UnlockFile closes it, but leaves the
    // file and its content in place.
    gLock.emplace(std::move(file));
  });
}

void UnlockFile() { gLock.reset(); }

}  // namespace kob
