// The commands that list the bookings of a period, with their sums in the list's title.
#pragma once

namespace kob {

void BookingJournal();  // of all accounts
void AccountJournal();  // of one booking account
void CashBook();        // of one money account

}  // namespace kob
