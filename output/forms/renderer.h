// Lays a text out on pages, line by line from the top margin down, and carries out the commands in
// it: those of commands.h, {NEXTPAGE}, and {ACHTUNG}, which asks the user to turn the sheet. Other
// tokens are dropped.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/printing.h"

namespace kob {

// Starts on a fresh page in the printer's own font, and hands each page to `eject`, at least one.
// Stops once gAbortFlag is set; a run-time error is reported and sets it.
void FormRenderer(std::string_view text, int pageHeight, const std::function<void(Page)>& eject);

// Tab stops are 8 columns apart.
std::string ExpandTabs(std::string_view text);

}  // namespace kob
