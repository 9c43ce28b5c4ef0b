// Keeping the chart of accounts. Every change is written at once.
#pragma once

namespace kob {

void ChartDialog();

// The chart in the list window, from where it is printed or exported.
void PrintChart();

}  // namespace kob
