// The program's life: start-up, the main window's loop, shutdown.
#pragma once

#include <string_view>

namespace kob {

// Runs on the books in `programDir` until the user quits; answers the exit status.
int ProgramMain(std::string_view programDir);

}  // namespace kob
