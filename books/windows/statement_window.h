// The window in which the VAT return, the income/expense statement and the profit statement show
// themselves: the statement above a row of three buttons, help, print and leave.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "platform/controls.h"

namespace kob {

struct StatementWindow {
  std::string_view title;
  const char* printCaption;
  std::string_view helpTopic;
  std::span<const Control> controls = {};  // beside the buttons
  std::function<void()> fill = [] {};      // once, when the controls are there
  std::function<void()> paint;             // on the background, whenever the window is redrawn
  std::function<void()> print;             // while the window is still open
  int extraRows = 0;                       // by which the statement is longer than usual
};

// Until the user leaves, by a button, Esc, the close box, or the keys A and D. D prints. A text
// field that has the focus takes the letters for itself.
void RunStatementWindow(const StatementWindow& window);

// Where the button row stands in a statement of the usual length.
inline constexpr double kButtonRow = 22.5;

}  // namespace kob
