// Runs the commands of the main menu, one at a time among all copies of the program that share its
// directory.
#pragma once

#include "frame/ui/menus.h"

namespace kob {

inline bool gQuitRequested = false;

void ConfirmQuit();

// Takes the network lock, runs the command and tidies up after it. False when it ended with a
// run-time error, which is then the last error.
bool CommandDispatcher(MenuIndex command);

// Finishes or undoes what a program killed on its way left half done, unless another copy of the
// program runs a command, which may be that very run; then the run's own command does it.
void FinishInterruptedRuns();

}  // namespace kob
