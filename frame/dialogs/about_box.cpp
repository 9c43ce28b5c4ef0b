/*
 * Shows a modal window with the program's icon, title and a short description until the user
 * confirms it. The window has to be open before anything is placed or painted, because positions
 * and the title font are worked out from its client size.
 */
#include "frame/dialogs/about_box.h"

#include "frame/base/titles.h"
#include "frame/ui/dialog.h"
#include "frame/ui/painting.h"

namespace kob {
namespace {

constexpr const char* kAboutLines[] = {
    "Einnahme-/Ausgabenrechnung",        "für Gewerbetreibende und Freiberufler"_ansi, "",
    "Buchen, Umsatzsteuervoranmeldung,", "Abschreibungen und DTA-Zahlungsverkehr",
};

void PaintAboutBox() {
  // The client width is shared out among the title's characters, so a longer title gets narrower
  // letters.
  const Font titleFont{.height = Cell(0, 1.4).y,
                       .width = ClientSize().width / static_cast<int>(gMainTitle.size())};
  PaintWindowBackground();
  DrawCentredTextAt(gMainTitle, Cell(0, 4.5).y, kBlack, titleFont);
  int y = Cell(0, 7.5).y;
  for (const char* line : kAboutLines) {
    DrawCentredTextAt(line, y, kBlack, gMainFont);
    y += Cell(0, 1.2).y;
  }
}

}  // namespace

void AboutBox() {
  const Window window = OpenWindow(
      {WindowId::kModule, "Über..."_ansi, CentredOnScreen({42 * kCellWidth, 20 * kLineHeight})});
  // Half the icon's width to the left of the middle, which centres it.
  AddControls({{ProgramIcon({ClientSize().width / 2 - 16, Cell(0, 1.5).y, 31, 30})}});
  PaintAboutBox();
  AwaitOk("OK", {10 * kCellWidth, 2 * kLineHeight});
}

}  // namespace kob
