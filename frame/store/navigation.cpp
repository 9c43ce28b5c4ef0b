/*
 * Steps through a record file by reading keys, where a negative key marks a free record. Moving
 * forward rests on SearchForward and moving back on a downward walk, and paging repeats either
 * step.
 */
#include "frame/store/navigation.h"

#include <algorithm>

namespace kob {
namespace {

constexpr int kPageLength = 10;

bool IsLive(RecordFile file, int32_t n) { return ReadKeyValue(file, n) >= 0; }

// The first live record behind `start`, else the file's last record. Nothing when the search cannot
// move or runs into a partial record at the end.
int32_t SearchForward(int32_t start, RecordFile file) {
  const int32_t count = RecordCount(file);
  for (int32_t n = start + 1; n < count; ++n) {
    if (IsLive(file, n)) return n;
  }
  const bool partial = FileLength(file.channel) % file.recordLength != 0;
  return partial || start >= count - 1 ? kNoRecord : count - 1;
}

int32_t Page(int32_t current, RecordFile file, int32_t (*step)(int32_t, RecordFile)) {
  // Surplus steps do no harm: at the record count, or at 0 going back, a step answers the same
  // place.
  for (int i = 0; i < kPageLength; ++i) current = step(current, file);
  return current;
}

}  // namespace

int32_t FirstValidRecord(RecordFile file) { return std::max(SearchForward(-1, file), 0); }

int32_t LastValidRecord(int32_t current, RecordFile file) {
  // Starts at the record count, one past the end. With 8 records, of which 5 is the last live one,
  // the answer is 6.
  const int32_t last = PreviousValidRecord(RecordCount(file), file);
  return last != 0 ? last + 1 : std::clamp(current + 1, 0, RecordCount(file));
}

int32_t NextValidRecord(int32_t current, RecordFile file) {
  const int32_t next = SearchForward(current, file);
  // From record 4 of a file with 5 records the search finds nothing, and the answer is 5.
  return next != kNoRecord ? next : std::min(current + 1, RecordCount(file));
}

int32_t PreviousValidRecord(int32_t current, RecordFile file) {
  while (current >= 1) {
    // Lowers the number before reading, so the record count is a valid start. The walk ends at 0
    // even when that record is free.
    if (IsLive(file, --current)) break;
  }
  return current;
}

int32_t PageForward(int32_t current, RecordFile file) {
  return Page(current, file, NextValidRecord);
}
int32_t PageBack(int32_t current, RecordFile file) {
  return Page(current, file, PreviousValidRecord);
}

}  // namespace kob
