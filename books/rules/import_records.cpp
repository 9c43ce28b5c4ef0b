/*
 * Checks the rows of an import file and turns them into account or booking records. A FieldMapping
 * says which target each column fills and which default stands in for a target without a column;
 * FieldTexts brings both into one list by target. FirstFault has to come before the Append
 * functions: they read numbers and dates leniently and store what they get, while it asks whether
 * a text means exactly what would be stored. For accounts it also enters each faultless row in the
 * ImportBooks, so rows must be checked in file order and once each. Records are built in
 * gAccountRec and gBookingRec, which the checks put back and the Append functions leave changed.
 */
#include "books/rules/import_records.h"

#include <cmath>
#include <utility>

#include "books/rules/amounts.h"
#include "frame/base/dates.h"
#include "frame/base/numbers.h"
#include "frame/base/restore.h"
#include "frame/base/strings.h"
#include "frame/settings/settings.h"
#include "frame/store/account_record.h"

namespace kob {
namespace {

// The values serve as targets in a FieldMapping and as places in ImportTargetTitles, where "nicht
// importieren" comes first; hence the start at 1. The column names must keep the same order.
enum class AccountField { kNumber = 1, kName, kKind, kBalance, kPrivateShare, kRate };
constexpr const char* kAccountColumns[] = {"Kontonummer", "Bezeichnung",  "Status",
                                           "Budget",      "Privatanteil", "MwSt-Satz"};

// Numbered like AccountField, and in the order of kBookingColumns. ReckonAmounts also uses these
// values as indexes into the texts.
enum class BookingField { kNumber = 1, kAccount, kMoneyAccount, kGross, kNet, kVat, kDate, kText };
constexpr const char* kBookingColumns[] = {"Belegnummer",  "Buchkonto",   "Gegenkonto",
                                           "Bruttobetrag", "Nettobetrag", "Umsatzsteuerbetrag",
                                           "Datum",        "Buchungstext"};

// RateIndex searches this many entries of gVatRates; IsShownRate then accepts only those below
// kOfferedVatRates.
constexpr int kMatchedVatRates = 9;
constexpr size_t kLongestDate = 11;

// The first that a status text begins with decides.
constexpr std::pair<std::string_view, AccountKind> kStatusBeginnings[] = {
    {"AUSGABE", kExpenseAccount}, {"EINNAHME", kIncomeAccount}, {"AFA", kAssetAccount},
    {"ANLAGE", kAssetAccount},    {"GELD", kMoneyAccount},      {"A", kIncomeAccount},
    {"O", kIncomeAccount},        {"T", kIncomeAccount},
};

// The table has its longer words before the single letter "A": "Anlage" becomes an asset account,
// while "A" alone is an income account. An empty or unknown status gives an expense account, so a
// status is never a fault.
AccountKind KindNamed(std::string_view text) {
  const std::string status = UpperCase(Trim(text));
  for (const auto& [beginning, kind] : kStatusBeginnings) {
    if (status.starts_with(beginning)) return kind;
  }
  return kExpenseAccount;
}

// A fraction or a percentage.
double Share(double value) { return value > 0 && value < 1 ? value : value / 100; }

// The result 0 means either the first rate or no match at all, so IsShownRate compares the rate
// once more. The first of several equal rates is taken.
uint8_t RateIndex(double rate) {
  for (uint8_t index = 0; index < kMatchedVatRates; ++index) {
    if (TypedValue(gVatRates[index]) == rate) return index;
  }
  return 0;
}

// Gives the record of the account and not its number, or kNoRecord when no account has that
// number.
int32_t AccountNumbered(std::string_view text, const AccountIndex& accounts) {
  // An empty text must not find the account with the number 0.
  const auto found = BeginsWithNumber(text) ? accounts.find(WholeValue(text)) : accounts.end();
  return found == accounts.end() ? kNoRecord : found->second;
}

// The periods find a date only in its full form.
std::string StoredDate(std::string_view text) {
  // A text that is no date is kept as it stands, cut to kLongestDate; FirstFault has named it
  // before.
  const auto date = ReadDate(text);
  return date ? DateText(*date) : std::string(text.substr(0, kLongestDate));
}

// An account without a number of its own is numbered by its record.
int32_t AccountNumber(std::string_view text, int32_t record) {
  return IsBlank(text) ? record : WholeValue(text);
}

void SetImportedAccountField(AccountField field, std::string_view text) {
  using enum AccountField;
  switch (field) {
    // The count is that of the moment before the record is appended, and so the number of the
    // record that AppendImportedAccount is about to write.
    case kNumber: gAccountRec.nummer = AccountNumber(text, RecordCount(kAccountFile)); break;
    case kName: gAccountRec.bezeichnung = text.substr(0, kLongestAccountName); break;
    case kKind: gAccountRec.art = KindNamed(text); break;
    case kBalance: gAccountRec.openingBalance = TypedValue(text); break;
    case kPrivateShare: gAccountRec.privat = Share(TypedValue(text)); break;
    case kRate: gAccountRec.mwst = RateIndex(TypedValue(text)); break;
  }
}

// Both accounts are stored as record numbers, looked up by the account number in the text.
void SetImportedBookingField(BookingField field, std::string_view text,
                             const AccountIndex& accounts) {
  switch (field) {
    case BookingField::kNumber: gBookingRec.nummer = WholeValue(text); break;
    case BookingField::kAccount: gBookingRec.konto = AccountNumbered(text, accounts); break;
    case BookingField::kMoneyAccount:
      gBookingRec.geldkonto = AccountNumbered(text, accounts);
      break;
    case BookingField::kGross: gBookingRec.brutto = TypedValue(text); break;
    case BookingField::kNet: gBookingRec.netto = TypedValue(text); break;
    case BookingField::kVat: gBookingRec.mwst = TypedValue(text); break;
    case BookingField::kDate: gBookingRec.datum = StoredDate(text); break;
    case BookingField::kText: gBookingRec.buchungstext = text.substr(0, kLongestBookingText); break;
  }
}

// By target.
std::vector<std::string_view> FieldTexts(const FieldMapping& mapping,
                                         std::span<const std::string> values) {
  // The defaults go in first and the columns over them, so an empty cell still replaces a default,
  // and of two columns for one target the last one counts. A column that is not imported lands in
  // a place that no field reads. The views point into `mapping` and `values`, which must outlive
  // them.
  std::vector<std::string_view> texts(mapping.defaults.begin(), mapping.defaults.end());
  for (size_t column = 0; column < values.size(); ++column) {
    texts[mapping.targets[column]] = values[column];
  }
  return texts;
}

// Whether the text is a whole number within `range` as it stands.
template <class Range>
bool IsWholeAsWritten(std::string_view text, Range range) {
  const auto value = ExactValue(text);
  return value && *value == std::trunc(*value) && range(*value);
}

// A double holds both limits exactly, so the comparison is exact at the edges too.
bool IsInt32(double value) { return value >= INT32_MIN && value <= INT32_MAX; }

bool NamesAccount(std::string_view text, const AccountIndex& accounts) {
  // The strict test comes first, so that the number looked up is the one that the text shows.
  return IsWholeAsWritten(text, IsInt32) && accounts.contains(WholeValue(text));
}

// 1.500 is fifteen hundred to one writer and one and a half to another.
bool IsAmbiguous(std::string_view text) {
  const std::string number = Trim(text);
  const size_t mark = number.find_first_of(".,");
  // One mark with three characters behind it is ambiguous, as in "1.500" or "0,125". "1.500,00"
  // has a second mark and "1,50" only two digits behind it, so both are clear.
  return mark != number.npos && number.find_first_of(".,", mark + 1) == number.npos &&
         number.size() - mark - 1 == 3;
}

bool IsAmountAsWritten(std::string_view text) {
  // A blank amount is accepted, because ReckonAmounts may work it out from the others.
  return IsBlank(text) || (ExactValue(text) && !IsAmbiguous(text));
}

// The statements show the rates that the settings offer.
bool IsShownRate(std::string_view text) {
  const double rate = TypedValue(text);
  const uint8_t index = RateIndex(rate);
  // RateIndex gives 0 for an unknown rate as well; only the last comparison tells that from a
  // match with the first rate.
  return IsAmountAsWritten(text) && index < kOfferedVatRates &&
         TypedValue(gVatRates[index]) == rate;
}

bool IsAccountFieldAsWritten(AccountField field, std::string_view text) {
  using enum AccountField;
  switch (field) {
    case kNumber: return IsBlank(text) || IsWholeAsWritten(text, IsInt32);
    case kBalance:
    case kPrivateShare: return IsAmountAsWritten(text);
    case kRate: return IsShownRate(text);
    // A name is merely cut to its length, and KindNamed has an answer for any status.
    default: return true;
  }
}

bool IsBookingFieldAsWritten(BookingField field, std::string_view text,
                             const AccountIndex& accounts) {
  using enum BookingField;
  switch (field) {
    case kNumber: return IsBlank(text) || IsWholeAsWritten(text, IsNumberInRange);
    case kAccount: return NamesAccount(text, accounts);
    // The money account may be blank, which stores kNoRecord.
    case kMoneyAccount: return IsBlank(text) || NamesAccount(text, accounts);
    case kGross:
    case kNet:
    case kVat: return IsAmountAsWritten(text);
    case kDate: return ReadDate(text).has_value();
    default: return true;
  }
}

// An amount that the row lacks follows from the other two, or from one of them at the account's
// rate, as the booking mask works it out. False when nothing can tell it: a VAT alone at rate 0.
bool ReckonAmounts(BookingRecord& booking, const std::vector<std::string_view>& texts) {
  using enum BookingField;
  const auto given = [&](BookingField field) { return !IsBlank(texts[static_cast<int>(field)]); };
  const int count = given(kGross) + given(kNet) + given(kVat);
  // With no amount there is nothing to reckon from, and three are kept as the row gives them;
  // neither case is judged here.
  if (count == 0 || count == 3) return true;
  // A gross of 119 and a VAT of 19 give a net of 100.
  if (count == 2) {
    if (!given(kGross)) booking.brutto = booking.netto + booking.mwst;
    if (!given(kNet)) booking.netto = booking.brutto - booking.mwst;
    if (!given(kVat)) booking.mwst = booking.brutto - booking.netto;
    return true;
  }
  // The account is read into the global record, which must be as before on every way out.
  const Restore account(gAccountRec);
  ReadAccountRecord(booking.konto);
  const double rate = NumberValue(VatRateText(gAccountRec.mwst));
  const Amount typed = given(kGross) ? Amount::kGross : given(kNet) ? Amount::kNet : Amount::kVat;
  // At rate 0 every net amount has a VAT of 0, so the VAT does not lead back to one.
  if (typed == Amount::kVat && rate == 0) return false;
  ApplyRate(booking, typed, rate);
  Balance(booking, typed);
  return true;
}

// The booking that a row makes, in gBookingRec. A row without a Belegnummer takes the counter's.
bool MakeImportedBooking(const std::vector<std::string_view>& texts, const AccountIndex& accounts) {
  // Nothing of the row before may stay in the record.
  gBookingRec = {};
  for (int target = kNotImported + 1; target < std::ssize(texts); ++target) {
    SetImportedBookingField(BookingField{target}, texts[target], accounts);
  }
  // This must follow the loop, since the rate is taken from the account that the loop has put into
  // the booking.
  return ReckonAmounts(gBookingRec, texts);
}

// The field to name for what the booking that a row makes lacks.
BookingField FieldOf(BookingFault fault) {
  switch (fault) {
    case BookingFault::kAccount: return BookingField::kAccount;
    case BookingFault::kMoneyAccount: return BookingField::kMoneyAccount;
    case BookingFault::kDate: return BookingField::kDate;
    case BookingFault::kNumber: return BookingField::kNumber;
    case BookingFault::kAmounts: break;
  }
  return BookingField::kGross;
}

// An account must be one that a booking can reach: a number of its own, and a share of at most
// the whole.
std::optional<AccountField> AccountFault(const std::vector<std::string_view>& texts,
                                         ImportBooks& books) {
  // A blank number becomes that of the record the row will get. With 12 records, numbered from 0,
  // that is 12, and it is a fault if another account already has the number 12.
  const int32_t number =
      AccountNumber(texts[static_cast<int>(AccountField::kNumber)], books.nextAccountRecord);
  if (number < 0 || books.accounts.contains(number)) return AccountField::kNumber;
  // "50" and "0.5" both give 0.5; "150" gives 1.5 and is a fault.
  const double share = Share(TypedValue(texts[static_cast<int>(AccountField::kPrivateShare)]));
  if (share < 0 || share > 1) return AccountField::kPrivateShare;
  // Only a row without a fault is entered. A later row with the same number then fails, and the
  // next blank number is one higher.
  books.accounts.emplace(number, books.nextAccountRecord++);
  return std::nullopt;
}

}  // namespace

// The tests go from the single value to the whole row: first the columns that the row does not
// reach, then each text by itself, and last what the fields make together. The later tests read
// leniently and rely on the earlier ones.
std::optional<ImportFault> FirstFault(ImportKind kind, const FieldMapping& mapping,
                                      std::span<const std::string> values, size_t given,
                                      ImportBooks& books) {
  const auto asWritten = [&](int target, std::string_view text) {
    return kind == ImportKind::kAccounts
               ? IsAccountFieldAsWritten(AccountField{target}, text)
               : IsBookingFieldAsWritten(BookingField{target}, text, books.accounts);
  };
  // What is stored comes from the last column of a field, else from its default.
  std::vector<int> columns(mapping.defaults.size(), -1);
  for (int column = 0; column < std::ssize(values); ++column) {
    const int target = mapping.targets[column];
    if (target == kNotImported) continue;
    // A row shorter than the header has no value for this column; the empty text put in its place
    // must not pass for one that was given.
    if (static_cast<size_t>(column) >= given) {
      return ImportFault{target, column, "", true};
    }
    columns[target] = column;
  }
  // Describes the text that would be stored for a target, with the column it comes from. Without a
  // column the default is shown, under column 0.
  const auto fault = [&](int target) {
    const int column = columns[target];
    const std::string_view text = column < 0 ? mapping.defaults[target] : values[column];
    const bool mapped = column >= 0 || !mapping.defaults[target].empty();
    // A field that neither a column nor a default fills is the row's own lack.
    return ImportFault{target, mapped ? column : 0, std::string(text), !mapped};
  };
  for (int target = kNotImported + 1; target < std::ssize(columns); ++target) {
    const ImportFault named = fault(target);
    // A NUL would end the text where it stands.
    const bool cut = named.text.find('\0') != std::string::npos;
    // A target that nothing fills is passed over here; the tests of the whole row decide whether
    // it can be done without.
    if (!named.missing && (cut || !asWritten(target, named.text))) return named;
  }
  const auto texts = FieldTexts(mapping, values);
  if (kind == ImportKind::kAccounts) {
    const auto field = AccountFault(texts, books);
    return field ? std::optional(fault(static_cast<int>(*field))) : std::nullopt;
  }
  // The booking is made in the global record only as a trial.
  const Restore booking(gBookingRec);
  // The only failure is a VAT alone at rate 0, and a net amount would settle it.
  if (!MakeImportedBooking(texts, books.accounts))
    return fault(static_cast<int>(BookingField::kNet));
  // Whether the counter has numbers enough is a question of all rows together.
  const auto broken = BookingFaultOf(gBookingRec);
  if (!broken || *broken == BookingFault::kNumber) return std::nullopt;
  return fault(static_cast<int>(FieldOf(*broken)));
}

int32_t ImportedBookingNumber(const FieldMapping& mapping, std::span<const std::string> values) {
  // Takes the same text that AppendImportedBooking stores, so a default counts for rows without
  // such a column.
  return WholeValue(FieldTexts(mapping, values)[static_cast<int>(BookingField::kNumber)]);
}

std::vector<std::string> ImportTargetTitles(ImportKind kind) {
  using Titles = std::span<const char* const>;
  // The arrays differ in length and so in type; the span gives both branches a common one.
  const auto fields = kind == ImportKind::kAccounts ? Titles(kAccountColumns) : kBookingColumns;
  std::vector<std::string> titles = {"nicht importieren"};
  titles.insert(titles.end(), fields.begin(), fields.end());
  return titles;
}

ImportBooks ReadImportBooks() {
  ImportBooks books;
  ForEachRecord<AccountRecord>(kAccountFile, [&](int32_t n, const AccountRecord& account) {
    // Records with kFreeKey are left out, so no booking can name them. Where two accounts share a
    // number, try_emplace keeps the first.
    if (account.nummer != kFreeKey) books.accounts.try_emplace(account.nummer, n);
  });
  books.nextAccountRecord = RecordCount(kAccountFile);
  return books;
}

SaveResult AppendImportedAccount(const FieldMapping& mapping, std::span<const std::string> values) {
  BlankAccountRecord();
  const auto texts = FieldTexts(mapping, values);
  // Targets without a column or default are set too, from an empty text; without a status, for
  // instance, the account becomes an expense account.
  for (int target = kNotImported + 1; target < std::ssize(texts); ++target) {
    SetImportedAccountField(AccountField{target}, texts[target]);
  }
  return WriteAccountRecord(RecordCount(kAccountFile)) ? SaveResult::kSaved : SaveResult::kFailed;
}

SaveResult AppendImportedBooking(const FieldMapping& mapping, std::span<const std::string> values,
                                 const AccountIndex& accounts) {
  // The result is not looked at, because FirstFault names a row for which it is false. `accounts`
  // must give the records as they now stand in the account file.
  MakeImportedBooking(FieldTexts(mapping, values), accounts);
  return SaveBookingRecord(CountBookingRecords());
}

}  // namespace kob
