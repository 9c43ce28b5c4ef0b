// The window that shows a long run going on, and lets the user stop it.
#pragma once

#include "platform/windows.h"

namespace kob {

Window ProgressWindow();

// Both are cheap enough to call for every record. A negative total hides the count.
void ProgressBar(double done, double total);
bool ProgressCancelled();

}  // namespace kob
