// The client's bookings in "BUCHUNG.KDT". New ones are always appended; a free record is never used
// again.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frame/base/numbers.h"
#include "frame/settings/settings.h"
#include "frame/store/fields.h"
#include "frame/store/registry.h"

namespace kob {

struct BookingRecord {
  Int32 nummer;     // -1 marks a free record
  Int32 konto;      // record number in the chart, not the account number
  Int32 geldkonto;  // -1 for "unbekannt"
  Double brutto, netto, mwst;
  Int16 reserved;
  Text<12> datum;
  Text<31> buchungstext;
};
static_assert(sizeof(BookingRecord) == kBookingFile.recordLength);

inline constexpr size_t kLongestBookingText = 30;

inline BookingRecord gBookingRec;
inline bool gBookingRecordBlank = true;  // the buffer holds a booking that was never saved

// What a new booking starts with; without a date, today's.
inline int32_t gDefaultAccount = kNoRecord, gDefaultMoneyAccount = kNoRecord;
inline std::string gLastBookingDate;

// Whether it counts in the lists and statements.
inline bool IsListed(const BookingRecord& booking) { return booking.nummer >= 1; }

// The amount that a booking counts with, wherever it is shown, listed or added up: rounded to the
// client's decimals, ties to the even digit. A third decimal, typed or imported, thus never makes a
// sum differ from the amounts it is made of.
inline double CountedAmount(double stored) { return RoundAmount(stored); }

// What every stored booking is, whoever makes it (the editor, an import, a transfer): its account
// a booking account of the chart, its money account a money account or "unbekannt", its date a
// real day written as dd.mm.yyyy, its gross amount its net amount plus its VAT, and its number one
// that a record can carry or, for a booking without one, one that the counter still has. Anything
// else would count in no period, on no account or with a wrong tax. The chart must be open.
enum class BookingFault { kAccount, kMoneyAccount, kDate, kAmounts, kNumber };
std::optional<BookingFault> BookingFaultOf(const BookingRecord& booking);

// Gives a new booking and false for a number outside the file, a free or an unreadable record.
bool ReadBookingRecord(int32_t n);
void BlankBookingRecord();
inline int32_t CountBookingRecords() { return RecordCount(kBookingFile); }
constexpr int32_t NewRecordMark() { return kFreeKey; }

// The user has been told or asked in every case but the first, and gAbortFlag is set.
enum class SaveResult { kSaved, kDeclined, kNoSuchAccount, kUnsound, kFailed };

// Writes the buffer as record n. A booking without a number takes the next one; a new one without a
// text is asked about. The counter is saved before the booking is written, so that not even a crash
// between the two can repeat a number; a run of thousands reserves numbers instead
// (BookingNumberReservation).
SaveResult SaveBookingRecord(int32_t n);

// The same for the booking editor: takes the account from gAccountText, stores only a booking that
// BookingFaultOf finds sound, and remembers the date.
SaveResult StoreBookingFromDialog(int32_t n);

// Opens the booking file, appends one booking and closes the file again.
SaveResult AppendBooking(double vat, double net, std::string_view text, std::string_view date,
                         int32_t account, int32_t moneyAccount);

// Frees the booking appended last, for a caller that could not record having made it. Throws when
// it cannot.
void WithdrawLastBooking();

// The highest number that a booking of the current client carries, 0 when none does. Needs no open
// file.
int32_t HighestBookingNumber();

// What the booking sorts by in that order.
int32_t BookingSortKey(const BookingRecord& booking, BookingOrder order);

}  // namespace kob
