#include "books/rules/tax_table.h"

#include <algorithm>

#include "frame/base/numbers.h"

namespace kob {
namespace {

void Add(TaxRow& row, const Sums& sums) {
  row[kVatColumn] += sums.vat;
  row[kNetColumn] += sums.net;
  row[kGrossColumn] += sums.gross;
}

}  // namespace

int VatIndexOf(const AccountRecord& account) {
  return std::clamp(int{static_cast<int8_t>(account.mwst)}, 0, kVatIndexCount - 1);
}

int TaxRowOf(const AccountRecord& account) {
  if (account.nummer < 0) return kFirstExpenseRow;
  return VatIndexOf(account) + (CountsAsIncome(account) ? 0 : kFirstExpenseRow);
}

TaxTable MakeTaxTable(const AccountTotals& totals) {
  TaxTable table{};
  for (const AccountTotal& total : totals.chart) Add(table[TaxRowOf(total.account)], total.sums);
  Add(table[kFirstExpenseRow], totals.unknown);
  for (int row = 0; row < kVatIndexCount; ++row) {
    for (int column = kVatColumn; column <= kGrossColumn; ++column) {
      table[row][column] = RoundAmount(table[row][column]);
      table[row + kFirstExpenseRow][column] = RoundAmount(table[row + kFirstExpenseRow][column]);
      table[kIncomeSumRow][column] += table[row][column];
      table[kExpenseSumRow][column] += table[row + kFirstExpenseRow][column];
    }
  }
  for (const int sum : {kIncomeSumRow, kExpenseSumRow}) {
    for (double& cell : table[sum]) cell = RoundAmount(cell);
  }
  return table;
}

}  // namespace kob
