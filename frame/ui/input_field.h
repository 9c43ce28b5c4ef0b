// The single-line field that the masks draw and edit themselves, one at a time.
#pragma once

#include <string>

#include "platform/drawing.h"

namespace kob {

enum class InputExitCode {
  kThumb = -15,  // the vertical scroll bar's thumb was let go at `detail`
  kEnter = 13,
  kRedraw = 15,
  kEscape = 27,   // or the close box
  kControl = 30,  // control `detail`, also by access letter, function key or scroll bar
  kMenu = 31,     // menu item `detail`
  kPageUp = 33,
  kPageDown = 34,
  kUp = 38,
  kDown = 40,
  kPanel = 62,  // a click into gPanels[detail]
};

struct InputExit {
  InputExitCode code;
  int detail = 0;

  // Control ids and menu indexes never coincide, so a window can serve both from one table.
  bool IsCommand() const { return code == InputExitCode::kControl || code == InputExitCode::kMenu; }
};

// Edits `text`, of at most `length` characters, at that place of the current window until the user
// leaves the field.
InputExit InputField(Point at, int length, std::string& text);

}  // namespace kob
