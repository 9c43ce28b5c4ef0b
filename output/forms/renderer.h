// Lays a text out on pages, line by line from the top margin down, and carries out the commands in
// it: those of commands.h, {NEXTPAGE}, and {ACHTUNG}, which asks the user to turn the sheet. Other
// tokens are dropped.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/printing.h"

namespace kob {

// Starts on a fresh page in the printer's own font, and hands each page to `eject`, at least one.
// Stops once gAbortFlag is set; a run-time error is reported and sets it. A text whose lines don't
// fit on `paper` even as LineFit allows is refused with an alert, and sets it too.
void FormRenderer(std::string_view text, Size paper, const std::function<void(Page)>& eject);

// How the text of a form is put across the page: the left margin, and the share of their width
// that its fonts keep.
struct LineFit {
  int margin;
  double share = 1;
};

// A line must never run off the paper, for a figure cut there reads as another. The margin gives
// way first, down to none; then the fonts grow narrower, down to a third of their width; beyond
// that there is no fit. `widest` is the widest line's text, `margin` the one that the settings ask
// for.
std::optional<LineFit> FitLines(int widest, int margin, int paperWidth);

// Tab stops are 8 columns apart.
std::string ExpandTabs(std::string_view text);

}  // namespace kob
