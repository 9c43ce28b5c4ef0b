// The dialog for one account of the chart.
#pragma once

#include <cstdint>

namespace kob {

// Edits record n of the open chart; a negative n makes a new account.
void AccountDialog(int32_t n);

}  // namespace kob
