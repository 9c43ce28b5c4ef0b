// The window in which the program introduces itself.
#pragma once

namespace kob {

void AboutBox();

}  // namespace kob
