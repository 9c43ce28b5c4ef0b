/*
 * Opens a setup program's two windows, a blue backdrop that darkens downwards and a dialog over
 * it, and passes events to the program's handler. The event loop ends on Cancel or when the
 * handler answers true. While the handler works, it can report progress in the dialog's file line
 * and the outcome in an alert.
 */
#include "setup/setup_screen.h"

#include "platform/alert.h"

namespace kob {
namespace {

constexpr Size kDialogSize{49 * kCellWidth, 12 * kLineHeight};
constexpr int kBandHeight = 16;
constexpr double kFade = 0.7;  // how much of the blue is gone at the bottom
constexpr Colour kShadow{55, 55, 55};

void DrawHeadline(std::string_view text, int y, int height) {
  const Font font{.height = height};
  const int x = ClientSize().width / 2 - TextSize(text, font).width / 2;
  for (const int offset : {5, 8}) DrawText({x - offset, y + offset}, text, kShadow, font);
  DrawText({x, y}, text, kRed, font);
}

// Once the dialog is open it is the current window, so a repaint has to switch to the backdrop.
void PaintSetupBackdrop(const SetupScreen& screen) {
  const UseWindow backdrop(WindowId::kMain);
  const Hourglass hourglass;
  const auto [width, height] = ClientSize();
  for (int y = 0; y < height; y += kBandHeight) {
    // With a height of 464 the top band gets 255 and the last, at y = 448, gets 88.
    const double blue = 255 - y * (255.0 / (height + kBandHeight)) * kFade;
    FillRect({0, y, width, kBandHeight}, {.blue = static_cast<uint8_t>(blue)});
  }
  DrawHeadline(screen.title, 15, height / 10);
  DrawHeadline(screen.subtitle, height / 8, height / screen.subtitleDivisor);
}

Window OpenBackdrop(const SetupScreen& screen) {
  Window backdrop =
      OpenWindow({.id = WindowId::kMain, .title = screen.title, .shape = WindowShape::kBackdrop});
  PaintSetupBackdrop(screen);
  return backdrop;
}

Window OpenSetupDialog(const SetupScreen& screen) {
  const Rect icon = DialogUnits(10, 15, 0, 0);
  const Control shared[] = {
      DefaultButton(kSetupStart, screen.startCaption, DialogUnits(8, 60, 65, 14)),
      CancelButton(kSetupCancel, "&Abbruch", DialogUnits(140, 60, 65, 14)),
      ProgramIcon({icon.x, icon.y, 32, 32}),
  };
  Window dialog = OpenDialog({screen.dialogTitle, CentredOnScreen(kDialogSize), -13}, shared);
  // These land in the dialog because opening it made it the current window.
  AddControls(screen.controls);
  return dialog;
}

}  // namespace

SetupWindows::SetupWindows(const SetupScreen& screen)
    : screen_(screen), backdrop_(OpenBackdrop(screen)), dialog_(OpenSetupDialog(screen)) {}

void SetupWindows::Run(const std::function<bool(const EventBlock&)>& handle) const {
  for (;;) {
    const EventBlock event = WaitEvent();
    // The handler gets a redraw too.
    if (event.code == EventCode::kRedraw) PaintSetupBackdrop(screen_);
    if (event.role == ButtonRole::kCancel || handle(event)) return;
  }
}

bool IsStart(const EventBlock& event) {
  return event.code == EventCode::kControl && event.id == kSetupStart;
}

// Serving the windows here lets the line appear during a copy, when Run is not waiting for events.
void ShowFileLine(std::string_view text) {
  SetControlText(kFileLine, text);
  ServeWindows();
}

void ShowOutcome(std::string_view text) { Alert(AlertIcon::kExclamation, text, 1, "&Weiter"); }

}  // namespace kob
