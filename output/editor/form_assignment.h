// Which form the client prints for each document: the DTA voucher, the three bank forms, the VAT
// return, the income/expense statement and the cash book.
#pragma once

namespace kob {

// "&OK" stores the choices with the client's configuration; "&Abbruch" drops them.
void FormAssignDialog();

}  // namespace kob
