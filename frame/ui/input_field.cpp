/*
 * Edits one line of text by turning events into changes to the field or into an exit. InputField
 * keeps text, caret and drawn width in a Field, and draws and waits until Handle answers with an
 * InputExit. Function keys, scroll bar arrows and wheel leave with the ids of the navigation
 * buttons, so a window serves them all in one place. FieldTakes and FieldRefuses judge a text by
 * its kind; InputField calls neither, so its caller has to check the text afterwards.
 */
#include "frame/ui/input_field.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "frame/base/dates.h"
#include "frame/base/numbers.h"
#include "frame/base/strings.h"
#include "frame/settings/messages.h"
#include "frame/ui/button_rows.h"
#include "frame/ui/main_window.h"
#include "frame/ui/painting.h"
#include "platform/alert.h"

namespace kob {
namespace {

using enum InputExitCode;
using Outcome = std::optional<InputExit>;  // nothing while the field goes on

// `text` is the caller's own string: edits reach it at once and stay there after Escape too.
// `caret` counts characters and lies between 0 and the text's size while the field goes on.
struct Field {
  Point at;
  int length;
  std::string& text;
  int caret;
  int drawnLength = 0;
};

void Draw(Field& field) {
  // The widest extent so far is painted each time, so that a text that shrinks leaves nothing
  // behind. With a length of 10 and a starting text of 14 characters, 14 cells are still painted
  // once it is cut to 9.
  field.drawnLength =
      std::max<int>({field.drawnLength, field.length, static_cast<int>(field.text.size())});
  FillRect({field.at.x, field.at.y, field.drawnLength * kCellWidth, kLineHeight}, kFieldColour);
  DrawText(field.at, field.text, kFieldTextColour);
  ShowCaret({field.at.x + field.caret * kCellWidth, field.at.y});
}

void Insert(Field& field, char character) {
  // The limit holds for typing only; a longer starting text is kept and can be shortened.
  if (std::ssize(field.text) >= field.length) return Beep();
  // Only a character typed into an empty field is made upper case: "kasse" becomes "Kasse".
  field.text.insert(field.caret++, 1, field.text.empty() ? UpperCase(character) : character);
}

Outcome HandleKey(Field& field, const EventBlock& event) {
  const int end = static_cast<int>(field.text.size());
  switch (event.key) {
    case Key::kEnter: return InputExit{kEnter};
    case Key::kEscape: return InputExit{kEscape};
    case Key::kTab:
    case Key::kDown: return InputExit{kDown};
    case Key::kBackTab:
    case Key::kUp: return InputExit{kUp};
    case Key::kPageUp: return InputExit{kPageUp};
    case Key::kPageDown: return InputExit{kPageDown};
    // A step off either end of the text leaves the field. The caret is then out of range, which
    // does no harm because InputField returns without drawing again.
    case Key::kLeft: return field.caret-- == 0 ? Outcome(InputExit{kUp}) : std::nullopt;
    case Key::kRight: return field.caret++ == end ? Outcome(InputExit{kDown}) : std::nullopt;
    case Key::kF1: return InputExit{kControl, kHelpButton};
    case Key::kF2: return InputExit{kControl, kFirstButton};
    case Key::kF3: return InputExit{kControl, kTenBackButton};
    case Key::kF4: return InputExit{kControl, kBackButton};
    case Key::kF5: return InputExit{kControl, kForwardButton};
    case Key::kF6: return InputExit{kControl, kTenForwardButton};
    case Key::kF7: return InputExit{kControl, kLastButton};
    case Key::kHome: field.caret = 0; break;
    case Key::kEnd: field.caret = end; break;
    // At the end of the text this erases nothing; a caret beyond the end would make it throw.
    case Key::kDelete: field.text.erase(field.caret, 1); break;
    case Key::kBackspace:
      if (field.caret > 0) field.text.erase(--field.caret, 1);
      break;
    case Key::kCharacter: Insert(field, event.character); break;
    default: break;
  }
  return std::nullopt;
}

Outcome HandleClick(Field& field, Point click) {
  for (int index = 0; index < std::ssize(gPanels); ++index) {
    const Rect panel = gPanels[index];
    const int x = click.x - panel.x, y = click.y - panel.y;
    if (x < 0 || x >= panel.width || y < 0 || y >= panel.height) continue;
    // The field knows its own panel by the top left corner, so the mask must register the panel at
    // exactly the place it gives InputField.
    if (panel.x != field.at.x || panel.y != field.at.y) return InputExit{kPanel, index};
    // A click behind the text puts the caret at its end: cell 8 of a text of 5 characters gives 5.
    field.caret = std::min(x / kCellWidth, static_cast<int>(field.text.size()));
  }
  return std::nullopt;
}

Outcome Handle(Field& field, const EventBlock& event) {
  switch (event.code) {
    case EventCode::kKey: return HandleKey(field, event);
    case EventCode::kMouseButton:
      return event.buttons == MouseButtons::kLeft ? HandleClick(field, event.mouse) : std::nullopt;
    case EventCode::kClose: return InputExit{kEscape};
    case EventCode::kRedraw: return InputExit{kRedraw};
    case EventCode::kMenu: return InputExit{kMenu, event.id};
    case EventCode::kControl: return InputExit{kControl, event.id};
    case EventCode::kLineUp: return InputExit{kControl, kBackButton};
    case EventCode::kLineDown: return InputExit{kControl, kForwardButton};
    // The wheel steps like the scroll bar's arrows, one record a turn however far it went.
    case EventCode::kWheel: return InputExit{kControl, event.id < 0 ? kBackButton : kForwardButton};
    case EventCode::kPageUp: return InputExit{kControl, kTenBackButton};
    case EventCode::kPageDown: return InputExit{kControl, kTenForwardButton};
    case EventCode::kVerticalThumb: return InputExit{kThumb, event.id};
    default: return std::nullopt;
  }
}

// The value of an amount as typed: a number, or the product of numbers joined by "*".
std::optional<double> AmountValue(std::string_view typed) {
  // "3*4,50" gives 13.5. One factor that is no number spoils the whole, and so does a product too
  // large for a double.
  double product = 1;
  for (const std::string_view factor : Split(typed, '*')) {
    const std::optional<double> value = ExactValue(factor);
    if (!value) return std::nullopt;
    product *= *value;
  }
  return std::isfinite(product) ? std::optional(product) : std::nullopt;
}

bool FitsAsAmount(double value, int length) {
  // What counts is the width of the rounded amount as it will be shown, not that of the typing:
  // with two decimals, "3*4,50" needs the five characters of "13,50".
  return length == 0 || std::ssize(AmountText(RoundAmount(value))) <= length;
}

bool IsWhole(std::string_view typed) {
  const std::optional<double> value = ExactValue(typed);
  return value && *value == std::trunc(*value);
}

// Blanks between groups pass, a sign or a comma does not.
bool AreDigits(std::string_view typed) {
  return std::ranges::all_of(typed, [](char c) { return (c >= '0' && c <= '9') || c == ' '; });
}

bool IsRate(std::string_view typed) {
  const std::optional<double> value = ExactValue(typed);
  return value && *value >= 0;
}

// What each kind asks the user for, and an example.
struct Wanted {
  const char *what, *example;
};

// The default serves kRate: dates have a message of their own, and kText is never refused.
Wanted WantedBy(FieldKind kind) {
  switch (kind) {
    case FieldKind::kAmount: return {"einen Betrag", "1234,56 oder 3*4,50"};
    case FieldKind::kWhole: return {"eine ganze Zahl", "12"};
    case FieldKind::kDigits: return {"nur Ziffern", "12345678"};
    default: return {"einen Satz in Prozent", "7 oder 5,5"};
  }
}

}  // namespace

bool FieldTakes(FieldKind kind, std::string_view typed, int length) {
  const std::string text = Trim(typed);
  if (text.empty()) return true;
  switch (kind) {
    case FieldKind::kText: return true;
    case FieldKind::kDate: return TypedDate(text).has_value();
    case FieldKind::kAmount: {
      const std::optional<double> value = AmountValue(text);
      return value && FitsAsAmount(*value, length);
    }
    case FieldKind::kWhole: return IsWhole(text);
    case FieldKind::kDigits: return AreDigits(text);
    case FieldKind::kRate: return IsRate(text);
  }
  return false;
}

bool FieldRefuses(FieldKind kind, std::string_view typed, int length) {
  if (FieldTakes(kind, typed, length)) return false;
  if (kind == FieldKind::kDate) {
    Tell(Message::kBadDate);
    return true;
  }
  constexpr std::string_view kKept = "| |Ich setze die alte Vorgabe wieder ein.";
  const auto [what, example] = WantedBy(kind);
  // An amount that has a value can only have been refused for its width, so asking for a number
  // would mislead the user.
  const bool tooWide = kind == FieldKind::kAmount && AmountValue(Trim(typed));
  Alert(AlertIcon::kStop,
        tooWide ? "Der Betrag paßt nicht in sein Feld!"_ansi + std::string(kKept)
                : "Bitte geben Sie hier " + std::string(what) + " ein|(z.B.: " + example + ")!" +
                      std::string(kKept),
        1, " &OK ");
  return true;
}

InputExit InputField(Point at, int length, std::string& text) {
  Field field{at, length, text, static_cast<int>(text.size())};
  FocusWindow();
  Draw(field);
  for (;;) {
    const EventBlock event = NextEvent();
    // A redraw ends the field too. The caller paints its window and calls again with the same
    // text, but the caret then starts at the end.
    if (const Outcome exit = Handle(field, event)) {
      HideCaret();
      return *exit;
    }
    // Handle does nothing with kMouse, so there is nothing new to draw.
    if (event.code != EventCode::kMouse) Draw(field);
  }
}

}  // namespace kob
