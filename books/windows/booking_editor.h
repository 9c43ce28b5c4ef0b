// The window "Buchen", in which bookings are entered, changed, copied, deleted and found.
//
// A stored booking is stored again whenever the user moves on from it; a new one only on command.
#pragma once

namespace kob {

void BookingDialog();

}  // namespace kob
