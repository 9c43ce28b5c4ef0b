/*
 * Addresses fixed-length records by number and moves their bytes between a channel and memory.
 * ReadRecordBytes and WriteRecordBytes throw when the buffer is not exactly one record long, while
 * ReadKeyValue turns a failed read into a key value. The searches for live and free records rest
 * on that key alone.
 */
#include "frame/store/record_file.h"

#include "frame/base/numbers.h"
#include "frame/settings/config.h"
#include "frame/store/fields.h"
#include "platform/folders.h"
#include "platform/lz.h"

namespace kob {
namespace {

// Widened before the multiplication: record 3,000,000 of 752 bytes starts at 2,256,000,000, beyond
// int32_t.
int64_t OffsetOf(RecordFile file, int32_t n) { return int64_t{n} * file.recordLength; }

}  // namespace

int32_t RecordCount(RecordFile file) {
  return Truncate(static_cast<double>(FileLength(file.channel) / file.recordLength));
}

void ReadRecordBytes(RecordFile file, int32_t n, std::span<char> bytes) {
  if (std::ssize(bytes) != file.recordLength) throw RunTimeError(ErrorNumber::kIllegalCall);
  if (ReadAt(file.channel, OffsetOf(file, n), bytes) < bytes.size()) {
    throw RunTimeError(ErrorNumber::kReadPastEnd);
  }
}

void WriteRecordBytes(RecordFile file, int32_t n, std::string_view bytes) {
  if (std::ssize(bytes) != file.recordLength) throw RunTimeError(ErrorNumber::kIllegalCall);
  WriteAt(file.channel, OffsetOf(file, n), bytes);
}

int32_t ReadKeyValue(RecordFile file, int32_t n) {
  // Behind the end ReadAt delivers no bytes and does not fail, so the zero set here is the answer.
  Int32 key{};
  const bool read = Succeeds([&] { ReadAt(file.channel, OffsetOf(file, n), key.bytes); });
  return read ? key : kUnreadableKey;
}

int32_t NumberToWrite(RecordFile file, int32_t n, int32_t number, double& counter) {
  return HoldsKey(file, n, number) ? number : ClaimNumber(counter, number);
}

std::vector<int32_t> LiveRecords(RecordFile file) {
  std::vector<int32_t> live;
  for (int32_t n = 0, count = RecordCount(file); n < count; ++n) {
    if (ReadKeyValue(file, n) >= 0) live.push_back(n);
  }
  return live;
}

// An unreadable record is passed over, since kUnreadableKey differs from kFreeKey, and so is not
// offered for overwriting.
int32_t FirstFreeRecord(RecordFile file) {
  int32_t n = 0;
  while (n < RecordCount(file) && ReadKeyValue(file, n) != kFreeKey) ++n;
  return n;
}

int64_t CopyFile(std::string_view source, std::string_view destination) {
  if (FileExists(source)) return CopyExpanded(source, destination);
  NoteError(ErrorNumber::kFileNotFound);
  return 0;
}

}  // namespace kob
