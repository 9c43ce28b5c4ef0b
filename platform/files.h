// Files on numbered channels, and whole files. Failures throw RunTimeError.
//
// A record write reaches the system at once and the disk before the program next waits for input.
// A file that is replaced whole is written beside its target and renamed, so that a failure leaves
// the old one.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>

namespace kob {

enum class Channel : uint8_t {};

enum class OpenMode {
  kInput,    // reads an existing file
  kOutput,   // writes a scratch file from its start
  kReplace,  // like kOutput, but the target changes only when CloseFile succeeds
  kOwn,      // records that nobody else changes meanwhile; a missing file is created
  kShared,   // records that other programs may change, with whatever access can be had
};

// A channel holds one file at a time: opening closes the one before.
void OpenFile(Channel channel, std::string_view path, OpenMode mode);
void CloseFile(Channel channel);  // a closed channel is no error
void DropFile(Channel channel);   // closes it, and a replacement leaves the old file as it was
void CloseAllFiles();             // drops unfinished replacements
bool IsOpen(Channel channel);
int64_t FileLength(Channel channel);  // 0 for a closed channel

// Answers the number of bytes read, which is less at the end of the file.
size_t ReadAt(Channel channel, int64_t offset, std::span<char> bytes);
// A write that fails never leaves the file longer than it was.
void WriteAt(Channel channel, int64_t offset, std::string_view bytes);
// Takes back what was appended behind `length`; a file that is not longer stays as it is.
void CutFile(Channel channel, int64_t length);

// Reading and writing from front to back. Lines are written with CR LF and read up to the LF.
bool AtEnd(Channel channel);
int64_t FilePosition(Channel channel);
void SeekFile(Channel channel, int64_t position);
// A line of more than `most` bytes throws.
std::string ReadLine(Channel channel, size_t most = std::numeric_limits<size_t>::max());
std::string ReadBytes(Channel channel, size_t most);
void WriteBytes(Channel channel, std::string_view bytes);
void WriteLine(Channel channel, std::string_view line);

// Forces the record writes so far to the disk.
void SyncFiles();

std::string ReadWholeFile(std::string_view path, size_t most = std::numeric_limits<size_t>::max());

// What a replacement does where the target is a link: write to the file that it leads to, or put
// the new file in the link's place and write nothing through it.
enum class AtLink { kFollow, kReplace };
void ReplaceFile(std::string_view path, std::string_view bytes, AtLink atLink = AtLink::kFollow);

// A lock between processes, held by the kernel, so that it dies with its holder. Taking it writes
// `content` into the file; false when another process has it or the file cannot be written.
bool LockFile(std::string_view path, std::string_view content);
void UnlockFile();

}  // namespace kob
