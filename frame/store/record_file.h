// Files of fixed-length records without a header. Records never move, so they refer to one another
// by record number; a deleted one keeps its place.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "frame/settings/messages.h"
#include "platform/error.h"
#include "platform/files.h"

namespace kob {

inline constexpr int32_t kNoRecord = -1;  // as a reference
inline constexpr int32_t kFreeKey = -1;   // in the first field of the program's own records

// Set when the last save wrote nothing, and when the user has stopped a long run.
inline bool gAbortFlag = false;

struct RecordFile {
  Channel channel;
  int recordLength;
};

// A partial record at the end does not count; writing at this number appends.
int32_t RecordCount(RecordFile file);

// Both throw. Reading needs the whole record to be there.
void ReadRecordBytes(RecordFile file, int32_t n, std::span<char> bytes);
void WriteRecordBytes(RecordFile file, int32_t n, std::string_view bytes);

template <class Record>
void ReadRecord(RecordFile file, int32_t n, Record& record) {
  ReadRecordBytes(file, n, {reinterpret_cast<char*>(&record), sizeof record});
}

template <class Record>
void WriteRecord(RecordFile file, int32_t n, const Record& record) {
  WriteRecordBytes(file, n, {reinterpret_cast<const char*>(&record), sizeof record});
}

// Records n and following in a single write, which appends all of them or none.
template <class Record>
void WriteRecords(RecordFile file, int32_t n, std::span<const Record> records) {
  WriteAt(file.channel, int64_t{n} * file.recordLength,
          {reinterpret_cast<const char*>(records.data()), records.size_bytes()});
}

// False for a record outside the file and for one that cannot be read.
template <class Record>
bool TryReadRecord(RecordFile file, int32_t n, Record& record) {
  return n >= 0 && n < RecordCount(file) && Succeeds([&] { ReadRecord(file, n, record); });
}

// False after telling the user that the record was not saved.
template <class Record>
bool WriteRecordOrTell(RecordFile file, int32_t n, const Record& record) {
  gAbortFlag = !Succeeds([&] { WriteRecord(file, n, record); });
  if (gAbortFlag) Tell(Message::kNotSaved);
  return !gAbortFlag;
}

// Calls visit(n, record) for every record as it is stored, free ones too. Throws when one cannot be
// read, so that no sum is ever made of a part of the file.
template <class Record, class Visit>
void ForEachRecord(RecordFile file, Visit visit) {
  if (!IsOpen(file.channel)) throw RunTimeError(ErrorNumber::kChannelNotOpen);
  Record record;
  for (int32_t n = 0, count = RecordCount(file); n < count; ++n) {
    ReadRecord(file, n, record);
    visit(n, static_cast<const Record&>(record));
  }
}

// The key of record n without touching any buffer: 0 behind the end, kUnreadableKey on an error.
inline constexpr int32_t kUnreadableKey = -9999;
int32_t ReadKeyValue(RecordFile file, int32_t n);

// Whether record n is stored live with this key already, as when a window saves one that it passed.
inline bool HoldsKey(RecordFile file, int32_t n, int32_t key) {
  return key >= 0 && n >= 0 && n < RecordCount(file) && ReadKeyValue(file, n) == key;
}

// The number that record n is to be written with: the one it is stored with already, as when a
// window saves a record that it passed, else the one that `counter` gives it (ClaimNumber).
int32_t NumberToWrite(RecordFile file, int32_t n, int32_t number, double& counter);

// The numbers of the records whose key is 0 or more.
std::vector<int32_t> LiveRecords(RecordFile file);

// The first record whose key is kFreeKey, else the record count.
int32_t FirstFreeRecord(RecordFile file);

// Expands an LZ-compressed source. Answers the bytes written, 0 for a missing source, and a
// negative code on failure, which leaves an existing destination as it was.
int64_t CopyFile(std::string_view source, std::string_view destination);

}  // namespace kob
