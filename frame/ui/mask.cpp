#include "frame/ui/mask.h"

#include <algorithm>
#include <optional>

#include "frame/base/numbers.h"
#include "frame/settings/messages.h"
#include "frame/ui/button_rows.h"
#include "frame/ui/help.h"
#include "frame/ui/painting.h"
#include "platform/alert.h"

namespace kob {
namespace {

const MaskField* FieldAt(const Mask& mask, int column, int row) {
  const auto found = std::ranges::find_if(mask.fields, [&](const MaskField& field) {
    return field.column == column && field.row == row;
  });
  return found == mask.fields.end() ? nullptr : &*found;
}

// Fields right below one another share a panel, as wide as the widest.
void DrawFieldPanels(const Mask& mask) {
  for (const MaskField& top : mask.fields) {
    if (FieldAt(mask, top.column, top.row - 1)) continue;
    int lines = 0, width = 0;
    for (; const MaskField* field = FieldAt(mask, top.column, top.row + lines); ++lines) {
      width = std::max(width, field->length);
    }
    DrawPanels(top.column, top.row, width, lines);
  }
}

// Answers false when the field refused what was typed.
bool EditField(const Mask& mask, const MaskField& field, InputExit& exit) {
  const std::string started = field.start ? field.start() : field.shown();
  std::string text = started;
  // A redraw must not take a half-typed value for the whole.
  exit = {InputExitCode::kRedraw};
  while (exit.code == InputExitCode::kRedraw) {
    PaintMask(mask);
    exit = InputField(Cell(field.column, field.row), field.length, text);
  }
  if (text != started && FieldRefuses(field.kind, text, field.length)) return false;
  if (field.refuses && field.refuses(text)) return false;
  field.take(text);
  return true;
}

// The field that the user moves to; none when the way out leaves the mask.
std::optional<int> FieldMovedTo(const Mask& mask, InputExit exit) {
  const int last = static_cast<int>(mask.fields.size()) - 1;
  switch (exit.code) {
    case InputExitCode::kEnter:
    case InputExitCode::kDown: return mask.current == last ? 0 : mask.current + 1;
    case InputExitCode::kUp: return std::max(mask.current - 1, 0);
    case InputExitCode::kPageUp: return 0;
    case InputExitCode::kPageDown: return last;
    case InputExitCode::kPanel: return exit.detail;
    default: return std::nullopt;
  }
}

}  // namespace

void PaintMask(const Mask& mask) {
  mask.paintBackground();
  if (mask.sunken) DrawFieldPanels(mask);
  ResetPanels();
  for (const MaskField& field : mask.fields) {
    gPanels.push_back(Cells(field.column, field.row, field.length, 1));
    FillRect(gPanels.back(), kFieldColour);
    DrawText(Cell(field.column, field.row), field.shown(), kFieldTextColour);
  }
}

bool RefusesRecordNumber(NumberKind kind, double typed, double held) {
  const bool leftToCounter = kind == NumberKind::kRecord && typed < kFirstNumber;
  if (typed == held || IsNumberInRange(typed) || leftToCounter) return false;
  Alert(AlertIcon::kStop,
        "Die Nummer muß zwischen|1 und "_ansi + PlainNumberText(kLastNumber) +
            " liegen!| |Eine andere Nummer kann kein Datensatz tragen."_ansi,
        1, " &OK ");
  return true;
}

InputExit EditMask(Mask& mask) {
  for (;;) {
    InputExit exit;
    // A field that refused what was typed keeps the cursor, whichever way the user left it:
    // moving on would have the corrected text typed into the next field, and a command would go
    // ahead with the old value.
    if (!EditField(mask, mask.fields[mask.current], exit)) continue;
    const std::optional<int> next = FieldMovedTo(mask, exit);
    if (!next) {
      PaintMask(mask);
      return exit;
    }
    mask.current = *next;
  }
}

Window OpenEntryWindow(std::string_view title) {
  Window window = OpenWindow({WindowId::kModule, title, Cells(1, 2.5, 73, 27)});
  EntryButtonBar({" &Säubern "_ansi, " Ü&bernehmen "_ansi, " &Abbruch "}, ButtonRow::kHelpOnly);
  return window;
}

void PaintEntryWindow() {
  PaintWindowBackground();
  DrawRaisedFrame(Cell(0.5, 0.5), Cell(71.25, 18));
  DrawDoubleFrame(Cell(1.2, 18.65), Cell(70.5, 24), kLineHeight / 3);
}

bool RunEntryWindow(Mask& mask, std::string_view helpTopic, const std::function<void()>& clear) {
  for (;;) {
    const InputExit exit = EditMask(mask);
    if (exit.code == InputExitCode::kEscape || exit.detail == kCancelButton) return false;
    if (exit.detail == kAcceptButton) return true;
    if (exit.detail == kHelpButton) HelpTopic(helpTopic);
    if (exit.detail == kClearButton && Ask(Message::kClearRecord)) {
      clear();
      mask.current = 0;
    }
  }
}

}  // namespace kob
