// The single-line field that the masks draw and edit themselves, one at a time.
#pragma once

#include <string>
#include <string_view>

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

// What a field holds, and so what it takes of the text typed into it. Blanks alone are always
// taken: they stand for nothing entered, which each field reads its own way.
enum class FieldKind {
  kText,    // anything
  kDate,    // a real day, where a day or a day and month stand for one of this month or year
  kAmount,  // a number with a decimal comma or point, or a product such as 3*4,50
  kWhole,   // a whole number
  kDigits,  // digits, in groups if need be, as an account number or a bank code
  kRate,    // a percentage that is not negative
};

// Whether a field of the kind, `length` characters wide, can hold the text as typed; with a length
// of 0 any width will do. An amount must fit as the field shows it, with the client's decimals.
bool FieldTakes(FieldKind kind, std::string_view typed, int length = 0);

// The same, having told the user what the field takes when it is not.
bool FieldRefuses(FieldKind kind, std::string_view typed, int length = 0);

}  // namespace kob
