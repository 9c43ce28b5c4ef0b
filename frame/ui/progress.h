// The window that shows a long run going on, and lets the user stop it.
#pragma once

#include <string_view>

#include "platform/windows.h"

namespace kob {

Window ProgressWindow();

// What the bar is about to show, for a run of several passes; the bar starts again from nothing.
void ProgressPass(std::string_view pass);

// Both are cheap enough to call for every record. A negative total hides the count.
void ProgressBar(double done, double total);
bool ProgressCancelled();

}  // namespace kob
