// The table behind the VAT return and the income/expense statement, which their forms read.
#pragma once

#include <array>

#include "books/rules/sums.h"

namespace kob {

// Rows 0 to 9 are the income by VAT index, 10 to 19 the expenses, 21 and 22 their sums.
inline constexpr int kVatIndexCount = 10;
inline constexpr int kFirstExpenseRow = 10, kIncomeSumRow = 21, kExpenseSumRow = 22;
enum TaxColumn { kVatColumn, kNetColumn, kGrossColumn };

using TaxRow = std::array<double, 3>;
using TaxTable = std::array<TaxRow, 23>;

// The statement made last.
inline TaxTable gTaxTable;

// The stored byte as a signed number, limited to the table's rows.
int VatIndexOf(const AccountRecord& account);

// The row of an account's bookings. A free record counts as the blank account, an expense at index
// 0, and so do the bookings whose account is not in the chart.
int TaxRowOf(const AccountRecord& account);

// All rows from the totals per account. Each sum takes all ten rows of its half, also those of the
// indices that no dialog offers, so that no booking drops out of the tax due.
TaxTable MakeTaxTable(const AccountTotals& totals);

}  // namespace kob
