#include "frame/ui/input_field.h"

#include <algorithm>
#include <optional>

#include "frame/ui/button_rows.h"
#include "frame/ui/main_window.h"
#include "frame/ui/painting.h"

namespace kob {
namespace {

using enum InputExitCode;
using Outcome = std::optional<InputExit>;  // nothing while the field goes on

struct Field {
  Point at;
  int length;
  std::string& text;
  int caret;
  int drawnLength = 0;
};

void Draw(Field& field) {
  field.drawnLength =
      std::max<int>({field.drawnLength, field.length, static_cast<int>(field.text.size())});
  FillRect({field.at.x, field.at.y, field.drawnLength * kCellWidth, kLineHeight}, kFieldColour);
  DrawText(field.at, field.text, kFieldTextColour);
  ShowCaret({field.at.x + field.caret * kCellWidth, field.at.y});
}

void Insert(Field& field, char character) {
  if (std::ssize(field.text) >= field.length) return Beep();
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
    if (panel.x != field.at.x || panel.y != field.at.y) return InputExit{kPanel, index};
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

}  // namespace

InputExit InputField(Point at, int length, std::string& text) {
  Field field{at, length, text, static_cast<int>(text.size())};
  FocusWindow();
  Draw(field);
  for (;;) {
    const EventBlock event = NextEvent();
    if (const Outcome exit = Handle(field, event)) {
      HideCaret();
      return *exit;
    }
    if (event.code != EventCode::kMouse) Draw(field);
  }
}

}  // namespace kob
