/*
 * Moves bookings between the booking file and the shared buffer gBookingRec. ReadBookingRecord
 * fills the buffer or falls back to a blank booking, and gBookingRecordBlank tells the two apart
 * until a save succeeds. The editor's path runs from StoreBookingFromDialog through BookingFaultOf
 * and MaySaveFromDialog to SaveBookingRecord. AppendBooking goes from a blanked buffer straight to
 * SaveBookingRecord, so it replaces whatever the buffer held.
 */
#include "books/records/booking_record.h"

#include <cmath>

#include "frame/base/dates.h"
#include "frame/base/strings.h"
#include "frame/settings/config.h"
#include "frame/store/account_record.h"

namespace kob {
namespace {

// Sets gAbortFlag and the result together, so that the two cannot disagree on any way out of a
// save.
SaveResult Ending(SaveResult result) {
  gAbortFlag = result != SaveResult::kSaved;
  return result;
}

int32_t FindBookingAccount(std::string_view number) {
  return FindAccountByNumber(number, AccountChoiceMode::kBookingAccounts);
}

// Writing the date back must give the same text. A day typed without its leading zeros, as in
// 1.3.2024, fails even if ReadDate accepts it, because DateText gives 01.03.2024.
bool IsStoredDate(std::string_view text) {
  const auto day = ReadDate(text);
  return day && DateText(*day) == text;
}

// Within half a unit of the last decimal: a split of a payment keeps its share unrounded.
bool AreBalanced(double gross, double net, double vat) {
  // With two decimals the limit is just over 0.005: gross 119 against 100 + 19.004 passes, against
  // 100 + 19.01 it fails. The tiny addition keeps binary rounding from rejecting a difference of
  // exactly half a unit.
  const double halfUnit = 0.5 * std::pow(10.0, -gDecimals) + 1e-9;
  return std::isfinite(gross) && std::isfinite(net) && std::isfinite(vat) &&
         std::abs(gross - (net + vat)) <= halfUnit;
}

// Whether the editor may go on and save: else the user has been told what the booking lacks. An
// amount that does not add up may be worked out again, the gross amount standing, as the mask does
// when the gross amount is typed. A used-up counter is the save's own to report.
bool MaySaveFromDialog(BookingFault fault) {
  switch (fault) {
    case BookingFault::kAccount:
    case BookingFault::kMoneyAccount: Tell(Message::kNoSuchAccount); return false;
    case BookingFault::kDate: Tell(Message::kBadDate); return false;
    case BookingFault::kNumber: return true;
    case BookingFault::kAmounts:
      if (!Ask(Message::kRecalculate)) return false;
      // The VAT takes the whole difference: gross 119, net 100 and VAT 16 become VAT 19. The check
      // that follows then fails only for amounts that are not finite.
      gBookingRec.mwst = gBookingRec.brutto - gBookingRec.netto;
      return AreBalanced(gBookingRec.brutto, gBookingRec.netto, gBookingRec.mwst);
  }
  return false;
}

}  // namespace

std::optional<BookingFault> BookingFaultOf(const BookingRecord& booking) {
  using enum BookingFault;
  // Only the first fault found is reported, so the order counts. MaySaveFromDialog lets a booking
  // pass once its amounts are repaired, without asking again; accounts and date must therefore be
  // tested before the amounts. Only the number comes later, and the save deals with that.
  if (!FitsMode(booking.konto, AccountChoiceMode::kBookingAccounts)) return kAccount;
  if (booking.geldkonto != kNoRecord &&
      !FitsMode(booking.geldkonto, AccountChoiceMode::kMoneyAccounts)) {
    return kMoneyAccount;
  }
  if (!IsStoredDate(booking.datum.str())) return kDate;
  if (!AreBalanced(booking.brutto, booking.netto, booking.mwst)) return kAmounts;
  if (!IsNumberInRange(booking.nummer) && !(gNextBookingNumber <= kLastNumber)) return kNumber;
  return std::nullopt;
}

bool ReadBookingRecord(int32_t n) {
  const bool live = TryReadRecord(kBookingFile, n, gBookingRec) && gBookingRec.nummer != kFreeKey;
  // A free record has been read into the buffer by now, so blanking also removes its old content.
  if (!live) BlankBookingRecord();
  gBookingRecordBlank = !live;
  return live;
}

void BlankBookingRecord() {
  gBookingRec = {};
  gBookingRec.nummer = NewRecordMark();
  gBookingRec.konto = gDefaultAccount;
  gBookingRec.geldkonto = gDefaultMoneyAccount;
  gBookingRec.datum = gLastBookingDate.empty() ? TodayText() : gLastBookingDate;
}

SaveResult SaveBookingRecord(int32_t n) {
  if (gBookingRecordBlank && IsBlank(gBookingRec.buchungstext) && !Ask(Message::kNearlyEmpty)) {
    return Ending(SaveResult::kDeclined);
  }
  const bool written = SavedOrTold([&] {
    gBookingRec.nummer = NumberToWrite(kBookingFile, n, gBookingRec.nummer, gNextBookingNumber);
    SaveMovedCounters();
    WriteRecord(kBookingFile, n, gBookingRec);
  });
  if (!written) return Ending(SaveResult::kFailed);
  // Cleared only after a successful write, so a retry after a failure still treats the booking as
  // new.
  gBookingRecordBlank = false;
  return Ending(SaveResult::kSaved);
}

SaveResult StoreBookingFromDialog(int32_t n) {
  // An import can bring an account number twice: the one that the booking has stays.
  gBookingRec.konto =
      TypedAccount(gBookingRec.konto, gAccountText, AccountNumberText, FindBookingAccount);
  if (!FitsMode(gBookingRec.konto, AccountChoiceMode::kBookingAccounts)) {
    TellNoBookingAccount(gAccountText);
    return Ending(SaveResult::kNoSuchAccount);
  }
  if (const auto fault = BookingFaultOf(gBookingRec); fault && !MaySaveFromDialog(*fault)) {
    return Ending(SaveResult::kUnsound);
  }
  const SaveResult result = SaveBookingRecord(n);
  // Only a saved booking changes the date that BlankBookingRecord proposes next.
  if (result == SaveResult::kSaved) gLastBookingDate = gBookingRec.datum.str();
  return result;
}

// The gross amount is summed here, so the three amounts balance. Accounts and date are not passed
// through BookingFaultOf; the caller must supply sound ones.
SaveResult AppendBooking(double vat, double net, std::string_view text, std::string_view date,
                         int32_t account, int32_t moneyAccount) {
  OpenBookingFile();
  BlankBookingRecord();
  gBookingRec.konto = account;
  gBookingRec.geldkonto = moneyAccount;
  gBookingRec.brutto = net + vat;
  gBookingRec.netto = net;
  gBookingRec.mwst = vat;
  gBookingRec.datum = date;
  gBookingRec.buchungstext = text.substr(0, kLongestBookingText);
  // Records count from 0, so the count is the first number behind the end: with three records, 0
  // to 2, the new one becomes 3.
  const SaveResult result = SaveBookingRecord(CountBookingRecords());
  CloseFile(kBookingFile.channel);
  return result;
}

void WithdrawLastBooking() {
  OpenBookingFile();
  const int32_t last = CountBookingRecords() - 1;
  // A local record leaves gBookingRec untouched. Only the key changes and the file keeps its
  // length, so no other record number shifts.
  BookingRecord booking;
  ReadRecord(kBookingFile, last, booking);
  booking.nummer = kFreeKey;
  WriteRecord(kBookingFile, last, booking);
  CloseFile(kBookingFile.channel);
}

int32_t HighestBookingNumber() { return HighestKey(kBookingFileName, kBookingFile.recordLength); }

int32_t BookingSortKey(const BookingRecord& booking, BookingOrder order) {
  if (order == BookingOrder::kByDate) return DateSortKey(booking.datum);
  return order == BookingOrder::kByAccount ? booking.konto : 0;
}

}  // namespace kob
