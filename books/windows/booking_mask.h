// The inside of the booking editor's window: the panel with the bookings around the one shown, the
// buttons, and the fields of the booking in gBookingRec.
#pragma once

#include <string>

#include "frame/ui/mask.h"

namespace kob {

// The editor's own buttons, beside those of every entry window.
enum BookingButton : ControlId {
  kTillTransferButton = 88,
  kInvoicingTransferButton = 89,
  kClearBookingButton = 96,
  kDeleteBookingButton = 97,
  kSearchBookingButton = 98,
  kCopyBookingButton = 99,
  kMoneyAccountBox = 148,
  kAccountPickerButton = 149,
};

// The rate by which the amounts follow one another. It comes from the account, may be typed over,
// and is not stored.
inline std::string gVatRateText;

// Creates the controls; false when the chart has no account to book on.
bool AddBookingControls();

// The panel's columns start from their widths in the layout again, and widen to the values shown.
void ForgetBookingListFit();

// Sets account number and rate from the booking's account.
void ShowBookingAccount();

// Edits the booking from its first field on, until a command, the scroll bar's thumb or Esc.
InputExit BookingFieldInput();

}  // namespace kob
