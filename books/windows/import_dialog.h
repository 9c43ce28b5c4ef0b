// Importing accounts or bookings from a file that another program has written.
#pragma once

namespace kob {

void ImportDialog();

}  // namespace kob
