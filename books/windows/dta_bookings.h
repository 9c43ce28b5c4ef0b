// The window in which transfers and direct debits are typed on a picture of the bank's form. Its
// three printing variants also print the order on the client's form and mark it executed.
#pragma once

namespace kob {

void OpenDtaBookingDialog();
void PrintTransferForms();
void PrintDebitForms();
void PrintPaymentForms();

}  // namespace kob
