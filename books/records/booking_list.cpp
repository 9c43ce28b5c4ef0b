/*
 * Keeps the sorted bookings as record numbers in a temporary file and the current place in gLine.
 * BuildBookingList writes the file and sets both globals, so it has to run before any move. The
 * moves go through MoveToLine, which clamps the line and looks up its record.
 */
#include "books/records/booking_list.h"

#include "frame/base/dates.h"
#include "frame/base/directories.h"
#include "frame/base/numbers.h"
#include "frame/base/strings.h"
#include "platform/folders.h"

namespace kob {
namespace {

constexpr int kNumberWidth = 10;
constexpr int kLineLength = kNumberWidth + 2;
constexpr int kPageLength = 10;

int32_t gLength = 0;
int32_t gLine = 0;

// The list of search hits borrows the channel and leaves it closed.
Channel ListChannel() {
  if (!IsOpen(kListChannel)) {
    OpenFile(kListChannel, TempFilePath(kBookingListFileName), OpenMode::kInput);
  }
  return kListChannel;
}

int32_t LineOf(int32_t record, const RecordNumberList& list) {
  // A record that is not listed gives the list's length, the line after the last.
  return static_cast<int32_t>(std::ranges::find(list, record) - list.begin());
}

RecordNumberList ListedBookings(BookingOrder order) {
  std::vector<KeyedRecord> listed;
  listed.reserve(CountBookingRecords());
  ForEachRecord<BookingRecord>(kBookingFile, [&](int32_t n, const BookingRecord& booking) {
    if (IsListed(booking)) listed.push_back({BookingSortKey(booking, order), n});
  });
  return SortedByKey(std::move(listed));
}

}  // namespace

void BuildBookingList(int32_t target) {
  const RecordNumberList list = ListedBookings(gBookingViewOrder);
  WriteRecordNumberList(kListChannel, kBookingListFileName, list, kNumberWidth);
  gLength = static_cast<int32_t>(list.size());
  gLine = LineOf(target, list);
}

void DeleteBookingList() {
  CloseFile(kListChannel);
  DeleteFile(TempFilePath(kBookingListFileName));
}

int32_t BookingListLength() { return gLength; }
int32_t BookingListLine() { return gLine; }

int32_t BookingOnLine(int32_t line) {
  // The line after the last stands for a new booking, whose record number is the current count.
  if (line >= gLength) return CountBookingRecords();
  SeekFile(ListChannel(), int64_t{line} * kLineLength);
  return WholeValue(ReadLine(ListChannel()));
}

RecordNumberList BookingListRecords() { return ReadRecordNumberList(ListChannel()); }

int32_t MoveToLine(int32_t line) {
  gLine = std::clamp(line, 0, gLength);
  return BookingOnLine(gLine);
}

int32_t MoveToBooking(int32_t record) { return MoveToLine(LineOf(record, BookingListRecords())); }

int32_t FirstBookingInList() { return MoveToLine(0); }
// For an empty list, -1 is clamped to 0, which again leads to the new booking.
int32_t LastBookingInList() { return MoveToLine(gLength - 1); }
int32_t NextBookingInList() { return MoveToLine(gLine + 1); }
int32_t PreviousBookingInList() { return MoveToLine(gLine - 1); }
int32_t BookingsPageForward() { return MoveToLine(gLine + kPageLength); }
int32_t BookingsPageBack() { return MoveToLine(std::min(gLine, gLength - 1) - kPageLength); }

RecordNumberList SearchBookings(const BookingRecord& example) {
  const bool anyText = IsBlank(example.buchungstext);
  if (anyText && IsBlank(example.datum)) return {};
  // Today's date limits the search no more than a blank one.
  const bool anyDate = IsBlank(example.datum) || Trim(example.datum) == TodayText();
  RecordNumberList hits = ReadRecordNumberList(ListChannel());
  std::erase_if(hits, [&](int32_t n) {
    BookingRecord booking;
    // Records are read afresh, so a booking that has become unreadable or unlisted since the list
    // was built drops out.
    return !(TryReadRecord(kBookingFile, n, booking) && IsListed(booking) &&
             (anyText || ContainsIgnoringCase(booking.buchungstext, example.buchungstext)) &&
             (anyDate || ContainsIgnoringCase(booking.datum, example.datum)));
  });
  return hits;
}

}  // namespace kob
