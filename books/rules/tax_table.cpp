/*
 * Sorts a period's bookings into rows of VAT, net and gross, and decides which rows and form lines
 * are worth showing. The account's kind picks the income or expense half, but the index within it
 * comes from the rate that the booking's own amounts bear out. MakeTaxTable fills the table, and
 * VatIndicesShown and WithoutEmptyFurtherRows read a filled one by the same test, IsShown, so they
 * agree on the rows.
 */
#include "books/rules/tax_table.h"

#include <algorithm>
#include <optional>

#include "books/rules/amounts.h"
#include "frame/base/numbers.h"
#include "frame/base/strings.h"
#include "frame/settings/settings.h"
#include "platform/text.h"

namespace kob {
namespace {

void Add(TaxRow& row, const Sums& sums) {
  row[kVatColumn] += sums.vat;
  row[kNetColumn] += sums.net;
  row[kGrossColumn] += sums.gross;
}

// Whether the rate, worked out from any one of the booking's amounts, gives the other two.
bool RateGives(double rate, const BookingRecord& booking) {
  // One match is enough, because rounding makes the result depend on the starting amount. At 19%,
  // a gross of 0.03 holds VAT of 0.0048, which is 0.00, but a net of 0.03 bears 0.0057, which is
  // 0.01.
  const double vat = RoundAmount(booking.mwst), net = RoundAmount(booking.netto);
  for (const Amount typed : {Amount::kNet, Amount::kGross, Amount::kVat}) {
    // At rate 0 a VAT amount says nothing about the net amount.
    if (typed == Amount::kVat && rate == 0) continue;
    BookingRecord worked = booking;
    ApplyRate(worked, typed, rate);
    Balance(worked, typed);
    if (RoundAmount(worked.mwst) == vat && RoundAmount(worked.netto) == net) return true;
  }
  return false;
}

double RateAt(int index) { return NumberValue(VatRateText(index)); }

// The free key alone settles its place: VatIndexOf gives 0 and CountsAsIncome gives false, so its
// own row is the first expense row.
AccountRecord FreeAccount() {
  AccountRecord account{};
  account.nummer = kFreeKey;
  return account;
}

bool HoldsAnAmount(const TaxRow& row) {
  return std::ranges::any_of(row, [](double x) { return x != 0; });
}

bool IsShown(const TaxTable& table, int index) {
  return index < kOfferedVatRates || HoldsAnAmount(table[index]) ||
         HoldsAnAmount(table[index + kFirstExpenseRow]);
}

// The VAT index of the row that a placeholder such as {EA_AUS_NETTO7.-14} names; nothing for
// another token, and for the sums and the difference behind the rows.
std::optional<int> IndexNamed(std::string_view token) {
  constexpr std::string_view kIncome = "{EA_EIN_", kExpenses = "{EA_AUS_";
  const std::string name = UpperCase(token);
  if (!name.starts_with(kIncome) && !name.starts_with(kExpenses)) return std::nullopt;
  // Both prefixes are eight characters long, so one cut serves both: {EA_AUS_NETTO7.-14} leaves
  // NETTO7.-14}, and after the column name WholeValue gets 7.-14}.
  const std::string_view rest = std::string_view(name).substr(kIncome.size());
  for (const std::string_view column : {"MWST", "NETTO", "BRUTTO"}) {
    if (!rest.starts_with(column)) continue;
    // EA_AUS_ counts its rows from the first expense row on, as the placeholder does.
    const int index = WholeValue(rest.substr(column.size()));
    if (index >= 0 && index < kVatIndexCount) return index;
  }
  return std::nullopt;
}

// One shown index keeps the whole line. A line that names no row stays as well, since named is
// then still false, and placeholders of other kinds have no say.
bool IsEmptyFurtherRowLine(std::string_view line, const TaxTable& table) {
  bool named = false;
  for (size_t open = line.find('{'); open != line.npos; open = line.find('{', open + 1)) {
    const size_t close = line.find('}', open);
    if (close == line.npos) break;
    const std::optional<int> index = IndexNamed(line.substr(open, close - open + 1));
    if (!index) continue;
    if (IsShown(table, *index)) return false;
    named = true;
  }
  return named;
}

}  // namespace

std::vector<int> VatIndicesShown(const TaxTable& table) {
  std::vector<int> shown;
  for (int index = 0; index < kVatIndexCount; ++index) {
    if (IsShown(table, index)) shown.push_back(index);
  }
  return shown;
}

std::string WithoutEmptyFurtherRows(std::string_view form, const TaxTable& table) {
  std::string kept;
  while (!form.empty()) {
    // A last line without a line feed is taken to its end: find gives npos, and the minimum falls
    // back to the last character. For "ab\ncd" the ends are 3 and then 2. The form is not empty
    // here, so size() - 1 cannot wrap.
    const size_t end = std::min(form.find('\n'), form.size() - 1) + 1;
    const std::string_view line = form.substr(0, end);
    if (!IsEmptyFurtherRowLine(line, table)) kept += line;
    form.remove_prefix(end);
  }
  return kept;
}

int VatIndexOf(const AccountRecord& account) {
  if (IsFreeAccount(account)) return 0;
  // Through the signed byte, 255 becomes -1 and is limited to 0, while 12 is limited to 9, so the
  // result can index a row in either half.
  return std::clamp(int{static_cast<int8_t>(account.mwst)}, 0, kVatIndexCount - 1);
}

// The row by the account's own index: index 3 gives row 3 for income and 13 for an expense.
// MakeTaxTable may put a single booking on another row of the same half.
int TaxRowOf(const AccountRecord& account) {
  return VatIndexOf(account) + (CountsAsIncome(account) ? 0 : kFirstExpenseRow);
}

int ChargedVatIndex(const BookingRecord& booking, const AccountRecord& account) {
  const int own = VatIndexOf(account);
  // The account's own rate goes first, because small amounts can fit several rates: a net of 0.02
  // bears no whole cent of VAT at 0% or at 7%.
  if (RateGives(RateAt(own), booking)) return own;
  for (int index = 0; index < kOfferedVatRates; ++index) {
    if (RateGives(RateAt(index), booking)) return index;
  }
  return own;
}

TaxTable MakeTaxTable(const DateFilter& period) {
  std::vector<AccountRecord> chart;
  ForEachRecord<AccountRecord>(
      kAccountFile, [&](int32_t, const AccountRecord& account) { chart.push_back(account); });
  const AccountRecord unknown = FreeAccount();
  TaxTable table{};
  ForEachBookingIn(period, [&](int32_t, const BookingRecord& booking) {
    const bool known = booking.konto >= 0 && booking.konto < std::ssize(chart);
    const AccountRecord& account = known ? chart[booking.konto] : unknown;
    const int half = CountsAsIncome(account) ? 0 : kFirstExpenseRow;
    // The row is chosen by the amounts stored in the booking, but what is added are the amounts it
    // counts with.
    Add(table[ChargedVatIndex(booking, account) + half], CountedAmountsOf(booking));
  });
  for (int row = 0; row < kVatIndexCount; ++row) {
    for (int column = kVatColumn; column <= kGrossColumn; ++column) {
      // Rows are rounded before they enter the sum, so that the sum is that of the printed rows:
      // two rows of 10.004 show 10.00 each and give 20.00, not 20.01.
      table[row][column] = RoundAmount(table[row][column]);
      table[row + kFirstExpenseRow][column] = RoundAmount(table[row + kFirstExpenseRow][column]);
      table[kIncomeSumRow][column] += table[row][column];
      table[kExpenseSumRow][column] += table[row + kFirstExpenseRow][column];
    }
  }
  for (const int sum : {kIncomeSumRow, kExpenseSumRow}) {
    // Adding cents in binary can leave a tiny remainder, so the sums are rounded once more.
    for (double& cell : table[sum]) cell = RoundAmount(cell);
  }
  return table;
}

}  // namespace kob
