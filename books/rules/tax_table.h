// The table behind the VAT return and the income/expense statement, which their forms read.
#pragma once

#include <array>

namespace kob {

// Rows 0 to 9 are the income by VAT index, 10 to 19 the expenses, 21 and 22 their sums.
inline constexpr int kFirstExpenseRow = 10, kIncomeSumRow = 21, kExpenseSumRow = 22;
enum TaxColumn { kVatColumn, kNetColumn, kGrossColumn };

using TaxTable = std::array<std::array<double, 3>, 23>;

// The statement made last.
inline TaxTable gTaxTable;

}  // namespace kob
