#include "books/rules/import_records.h"

#include <utility>

#include "frame/base/dates.h"
#include "frame/base/numbers.h"
#include "frame/base/strings.h"
#include "frame/store/account_record.h"

namespace kob {
namespace {

enum class AccountField { kNumber = 1, kName, kKind, kBalance, kPrivateShare, kRate };
constexpr const char* kAccountColumns[] = {"Kontonummer", "Bezeichnung",  "Status",
                                           "Budget",      "Privatanteil", "MwSt-Satz"};

enum class BookingField { kNumber = 1, kAccount, kMoneyAccount, kGross, kNet, kVat, kDate, kText };
constexpr const char* kBookingColumns[] = {"Belegnummer",  "Buchkonto",   "Gegenkonto",
                                           "Bruttobetrag", "Nettobetrag", "Umsatzsteuerbetrag",
                                           "Datum",        "Buchungstext"};

constexpr int kMatchedVatRates = 9;
constexpr size_t kLongestDate = 11;

// The first that a status text begins with decides.
constexpr std::pair<std::string_view, AccountKind> kStatusBeginnings[] = {
    {"AUSGABE", kExpenseAccount}, {"EINNAHME", kIncomeAccount}, {"AFA", kAssetAccount},
    {"ANLAGE", kAssetAccount},    {"GELD", kMoneyAccount},      {"A", kIncomeAccount},
    {"O", kIncomeAccount},        {"T", kIncomeAccount},
};

AccountKind KindNamed(std::string_view text) {
  const std::string status = UpperCase(Trim(text));
  for (const auto& [beginning, kind] : kStatusBeginnings) {
    if (status.starts_with(beginning)) return kind;
  }
  return kExpenseAccount;
}

// A fraction or a percentage.
double Share(double value) { return value > 0 && value < 1 ? value : value / 100; }

uint8_t RateIndex(double rate) {
  for (uint8_t index = 0; index < kMatchedVatRates; ++index) {
    if (TypedValue(gVatRates[index]) == rate) return index;
  }
  return 0;
}

int32_t AccountNumbered(std::string_view text, const AccountIndex& accounts) {
  // An empty text must not find the account with the number 0.
  const auto found = BeginsWithNumber(text) ? accounts.find(WholeValue(text)) : accounts.end();
  return found == accounts.end() ? kNoRecord : found->second;
}

// The periods find a date only in its full form.
std::string StoredDate(std::string_view text) {
  const auto date = ReadDate(text);
  return date ? DateText(*date) : std::string(text.substr(0, kLongestDate));
}

void SetImportedAccountField(AccountField field, std::string_view text) {
  using enum AccountField;
  switch (field) {
    case kNumber:
      gAccountRec.nummer = IsBlank(text) ? RecordCount(kAccountFile) : WholeValue(text);
      break;
    case kName: gAccountRec.bezeichnung = text.substr(0, kLongestAccountName); break;
    case kKind: gAccountRec.art = KindNamed(text); break;
    case kBalance: gAccountRec.openingBalance = TypedValue(text); break;
    case kPrivateShare: gAccountRec.privat = Share(TypedValue(text)); break;
    case kRate: gAccountRec.mwst = RateIndex(TypedValue(text)); break;
  }
}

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
  std::vector<std::string_view> texts(mapping.defaults.begin(), mapping.defaults.end());
  for (size_t column = 0; column < values.size(); ++column) {
    texts[mapping.targets[column]] = values[column];
  }
  return texts;
}

}  // namespace

std::vector<std::string> ImportTargetTitles(ImportKind kind) {
  using Titles = std::span<const char* const>;
  const auto fields = kind == ImportKind::kAccounts ? Titles(kAccountColumns) : kBookingColumns;
  std::vector<std::string> titles = {"nicht importieren"};
  titles.insert(titles.end(), fields.begin(), fields.end());
  return titles;
}

AccountIndex IndexAccounts() {
  AccountIndex accounts;
  ForEachRecord<AccountRecord>(kAccountFile, [&](int32_t n, const AccountRecord& account) {
    if (account.nummer != kFreeKey) accounts.try_emplace(account.nummer, n);
  });
  return accounts;
}

SaveResult AppendImportedAccount(const FieldMapping& mapping, std::span<const std::string> values) {
  BlankAccountRecord();
  const auto texts = FieldTexts(mapping, values);
  for (int target = kNotImported + 1; target < std::ssize(texts); ++target) {
    SetImportedAccountField(AccountField{target}, texts[target]);
  }
  return WriteAccountRecord(RecordCount(kAccountFile)) ? SaveResult::kSaved : SaveResult::kFailed;
}

SaveResult AppendImportedBooking(const FieldMapping& mapping, std::span<const std::string> values,
                                 const AccountIndex& accounts) {
  gBookingRec = {};
  const auto texts = FieldTexts(mapping, values);
  for (int target = kNotImported + 1; target < std::ssize(texts); ++target) {
    SetImportedBookingField(BookingField{target}, texts[target], accounts);
  }
  return SaveBookingRecord(CountBookingRecords());
}

}  // namespace kob
