#include "books/windows/statement_window.h"

#include <algorithm>

#include "frame/base/numbers.h"
#include "frame/ui/help.h"
#include "frame/ui/main_window.h"
#include "frame/ui/painting.h"
#include "platform/events.h"
#include "platform/text.h"

namespace kob {
namespace {

enum : ControlId { kHelp = 100, kPrint, kLeave };

enum class Leave { kNo, kWithoutPrinting, kPrinting };

Leave AfterKey(char key, std::string_view helpTopic) {
  switch (UpperCase(key)) {
    case 'A': return Leave::kWithoutPrinting;
    case 'D': return Leave::kPrinting;
    case 'H': HelpTopic(helpTopic); break;
  }
  return Leave::kNo;
}

Leave AfterEvent(const EventBlock& event, std::string_view helpTopic) {
  switch (event.code) {
    case EventCode::kClose: return Leave::kWithoutPrinting;
    case EventCode::kKey:
      if (event.key == Key::kEscape) return Leave::kWithoutPrinting;
      return event.key == Key::kCharacter ? AfterKey(event.character, helpTopic) : Leave::kNo;
    case EventCode::kControl:
      if (event.id == kHelp) HelpTopic(helpTopic);
      if (event.id == kPrint) return Leave::kPrinting;
      return event.id == kLeave ? Leave::kWithoutPrinting : Leave::kNo;
    default: return Leave::kNo;
  }
}

double ButtonRow(const StatementWindow& window) { return kButtonRow + window.extraRows; }

void Paint(const StatementWindow& window) {
  PaintWindowBackground();
  const Size client = ClientSize();
  DrawRaisedFrame({2, 2}, {client.width - 3, client.height - 3});
  DrawRaisedFrame(Cell(2, ButtonRow(window) - 0.5), Cell(71, ButtonRow(window) + 2.5));
  window.paint();
}

}  // namespace

void RunStatementWindow(const StatementWindow& window) {
  const Window opened =
      OpenWindow({WindowId::kModule,
                  window.title,
                  {kCellWidth, Truncate(2.5 * kLineHeight), std::max(74 * kCellWidth, 615),
                   Truncate((27.3 + window.extraRows) * kLineHeight)}});
  const double buttonRow = ButtonRow(window);
  const Control buttons[] = {
      HelpButton(kHelp, "&Hilfe", Cells(2.5, buttonRow, 13, 2)),
      Button(kPrint, window.printCaption, Cells(25, buttonRow, 22, 2)),
      CancelButton(kLeave, "&Abbruch", Cells(57, buttonRow, 13, 2)),
  };
  AddControls(window.controls);
  AddControls(buttons);
  window.fill();
  Paint(window);
  for (;;) {
    const EventBlock event = NextEvent();
    if (event.code == EventCode::kRedraw) Paint(window);
    const Leave leave = AfterEvent(event, window.helpTopic);
    if (leave == Leave::kPrinting) window.print();
    if (leave != Leave::kNo) break;
  }
  DrainEvents();
}

}  // namespace kob
