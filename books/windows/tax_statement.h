// The VAT return and the income/expense statement: a period's bookings added up by VAT rate, for
// income and for expenses, with the tax due or the surplus.
#pragma once

namespace kob {

void VatReturnCommand();
void IncomeExpenseCommand();

}  // namespace kob
