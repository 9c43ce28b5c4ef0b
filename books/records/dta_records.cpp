/*
 * Reads, blanks, saves and searches bank connections and payment orders, each kind through its own
 * buffer and blank flag. Both kinds share the templates Save and Search, which receive the file,
 * the record and the part that differs. A read sets the flag and a successful save clears it; in
 * between, the flag decides whether an incomplete record needs the user's consent.
 */
#include "books/records/dta_records.h"

#include "frame/base/dates.h"
#include "frame/base/strings.h"

namespace kob {
namespace {

template <class Record>
SaveResult Save(RecordFile file, int32_t n, Record& record, bool& isNew, bool complete) {
  // The order of the tests decides who is asked. A complete record passes at once, an incomplete
  // one without a key is declined silently, and an incomplete one with a key leads to a question
  // only while it is new.
  gAbortFlag = !complete && (record.nummer == kFreeKey || (isNew && !Ask(Message::kNearlyEmpty)));
  if (gAbortFlag) return SaveResult::kDeclined;
  record.nummer = n;
  if (!WriteRecordOrTell(file, n, record)) return SaveResult::kFailed;
  isNew = false;
  return SaveResult::kSaved;
}

// Gives eleven views in a fixed order: five of the connection, the remark and five purpose lines.
// They point into `record`, which must outlive them. The binding names every member of
// BankConnection, so a member added there must be added here too.
template <class Record>
auto SearchedTexts(const Record& record, BankConnection Record::*connection) {
  const auto& [name, ort, kontonummer, bankleitzahl, bank] = record.*connection;
  std::vector<std::string_view> texts{name, ort, kontonummer, bankleitzahl, bank, record.bemerkung};
  texts.insert(texts.end(), record.verwendungszweck.begin(), record.verwendungszweck.end());
  return texts;
}

template <class Record>
RecordNumberList Search(RecordFile file, const Record& example,
                        BankConnection Record::*connection) {
  const auto parts = SearchedTexts(example, connection);
  if (std::ranges::all_of(parts, IsBlank)) return {};
  const auto contains = [](std::string_view text, std::string_view part) {
    return IsBlank(part) || ContainsIgnoringCase(text, part);
  };
  RecordNumberList hits;
  ForEachRecord<Record>(file, [&](int32_t n, const Record& record) {
    if (record.nummer == kFreeKey) return;
    // Both lists have the same layout, so each text is compared with its own counterpart. An
    // example with only the town "Ulm" finds every live record whose town contains it, in either
    // case.
    if (std::ranges::equal(SearchedTexts(record, connection), parts, contains)) hits.push_back(n);
  });
  return hits;
}

}  // namespace

bool ReadDtaAccountRecord(int32_t n) {
  gDtaAccountBlank =
      !TryReadRecord(kDtaAccountFile, n, gDtaAccountRec) || gDtaAccountRec.nummer == kFreeKey;
  if (gDtaAccountBlank) BlankDtaAccountRecord();
  return !gDtaAccountBlank;
}

bool ReadDtaBookingRecord(int32_t n) {
  gDtaBookingBlank =
      !TryReadRecord(kDtaBookingFile, n, gDtaBookingRec) || gDtaBookingRec.nummer == kFreeKey;
  if (gDtaBookingBlank) BlankDtaBookingRecord();
  return !gDtaBookingBlank;
}

void BlankDtaAccountRecord() {
  gDtaAccountRec = AllBlanks<DtaAccountRecord>();
  gDtaAccountRec.nummer = kFreeKey;
}

void BlankDtaBookingRecord() {
  // Replaces the whole record, so the key, amount, date and flags must be set after it.
  gDtaBookingRec = AllBlanks<DtaBookingRecord>();
  gDtaBookingRec.nummer = kFreeKey;
  gDtaBookingRec.betrag = 0;
  gDtaBookingRec.datum = TodayText();
  gDtaBookingRec.flags = 0;
}

bool HasNumbers(const BankConnection& connection) {
  return !IsBlank(connection.kontonummer) && !IsBlank(connection.bankleitzahl);
}

SaveResult SaveDtaAccountRecord(int32_t n) {
  return Save(kDtaAccountFile, n, gDtaAccountRec, gDtaAccountBlank,
              HasNumbers(gDtaAccountRec.holder));
}

SaveResult SaveDtaBookingRecord(int32_t n) {
  // An order is complete only when both sides have an account number and a bank code.
  return Save(kDtaBookingFile, n, gDtaBookingRec, gDtaBookingBlank,
              HasNumbers(gDtaBookingRec.party) && HasNumbers(gDtaBookingRec.orderer));
}

RecordNumberList SearchDtaAccounts(const DtaAccountRecord& example) {
  return Search(kDtaAccountFile, example, &DtaAccountRecord::holder);
}

RecordNumberList SearchDtaBookings(const DtaBookingRecord& example) {
  return Search(kDtaBookingFile, example, &DtaBookingRecord::party);
}

}  // namespace kob
