// The settings that are edited in a dialog: booking texts and logo, currency, printers.
#pragma once

namespace kob {

void InputFormsDialog();
void CurrencyDialog();
void PrinterSetupDialog();

}  // namespace kob
