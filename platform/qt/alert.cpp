/*
 * Lays out a message box to fit its contents and holds the caller until a control answers.
 * OpenAlert measures the text and the captions first, because the size of the dialog follows from
 * them, then opens the dialog and fills in the icon and the text. Alert keeps that window while it
 * runs an event loop of its own, and hands back the id of the control that ended it. A bar
 * separates the lines of the text as well as the captions.
 */
#include "platform/alert.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>

#include "platform/qt/shell.h"
#include "platform/qt/toolkit.h"
#include "platform/text.h"

namespace kob {
namespace {

constexpr Font kAlertFont{.height = -13};
constexpr int kMargin = 16;
constexpr int kIconSize = 32;
constexpr int kButtonHeight = 28;
constexpr int kNarrowestButton = 84;
constexpr int kButtonGap = 10;
constexpr ControlId kIconControl = 100;  // the buttons are 1, 2, 3
constexpr ControlId kTextControl = 101;

// kNone gives an empty icon and so an empty pixmap. OpenAlert reserves the room for it all the
// same, so the text starts at the same place with or without an icon.
QIcon IconFor(AlertIcon icon) {
  const auto standard = [](auto which) { return QApplication::style()->standardIcon(which); };
  switch (icon) {
    case AlertIcon::kExclamation: return standard(QStyle::SP_MessageBoxWarning);
    case AlertIcon::kQuestion: return standard(QStyle::SP_MessageBoxQuestion);
    case AlertIcon::kStop: return standard(QStyle::SP_MessageBoxCritical);
    case AlertIcon::kInformation: return standard(QStyle::SP_MessageBoxInformation);
    case AlertIcon::kProgram: return QApplication::windowIcon();
    case AlertIcon::kNone: break;
  }
  return {};
}

// All buttons get the width of the widest. Two short captions take 84 each, so the row is 2 * (84
// + 10) - 10 = 178 wide; with a text 200 wide the dialog is 48 + 200 + 32 = 280, and the buttons
// start at (280 - 178) / 2 = 51 and at 145.
Window OpenAlert(AlertIcon icon, std::string_view text, std::string_view buttons) {
  const QString lines = ToQt(text).replace('|', '\n');
  const QSize textSize = QFontMetrics(ToQt(kAlertFont)).size(0, lines) + QSize(4, 2);
  const auto pieces = Split(buttons, '|');
  const std::vector<std::string> captions(pieces.begin(), pieces.end());
  const int count = static_cast<int>(captions.size());
  int buttonWidth = kNarrowestButton;
  for (const std::string& caption : captions) {
    buttonWidth = std::max(buttonWidth, TextSize(caption, kAlertFont).width + kMargin);
  }

  const int textLeft = 2 * kMargin + kIconSize;
  const int rowWidth = count * (buttonWidth + kButtonGap) - kButtonGap;
  const int width = std::max(textLeft + textSize.width() + 2 * kMargin, rowWidth + 2 * kMargin);
  const int rowTop = 2 * kMargin + std::max(textSize.height(), kIconSize);
  std::vector<Control> controls = {
      Label(kIconControl, "", {kMargin, kMargin, kIconSize, kIconSize}),
      Label(kTextControl, "", {textLeft, kMargin, textSize.width(), textSize.height()})};
  for (int i = 0; i < count; ++i) {
    const int left = (width - rowWidth) / 2 + i * (buttonWidth + kButtonGap);
    controls.push_back(
        Button(i + 1, captions[i].c_str(), {left, rowTop, buttonWidth, kButtonHeight}));
  }
  // The last caption takes the cancel role, so a lone button has it too.
  controls.back().role = ButtonRole::kCancel;

  const Size outer{width + kFrameSize.width(),
                   rowTop + kButtonHeight + kMargin + kFrameSize.height()};
  const std::string title = FromQt(QApplication::applicationName());
  Window window = OpenDialog({title, CentredOnScreen(outer), kAlertFont.height}, controls);
  // ControlWidget searches the current window, so both labels can be filled only once the dialog
  // is open.
  static_cast<QLabel*>(ControlWidget(kIconControl))->setPixmap(IconFor(icon).pixmap(kIconSize));
  static_cast<QLabel*>(ControlWidget(kTextControl))->setText(lines);
  return window;
}

}  // namespace

int Alert(AlertIcon icon, std::string_view text, int defaultButton, std::string_view buttons) {
  const Window window = OpenAlert(icon, text, buttons);
  FocusControl(defaultButton);
  // Lays the arrow over an hourglass that the caller may still hold. The guard takes off just this
  // one, also when the loop throws.
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  const auto restorePointer = qScopeGuard(QApplication::restoreOverrideCursor);
  std::optional<EventBlock> redraw;  // of the main window, which only the program can paint
  for (;;) {
    const EventBlock event = WaitEvent();
    // Posting it at once would only bring it back to this loop. The latest one is kept and goes
    // out before the return, for the caller's own loop; other events that are no answer are
    // dropped.
    if (event.code == EventCode::kRedraw && event.window != window.id()) redraw = event;
    if (event.code != EventCode::kControl) continue;
    if (redraw) PostEvent(*redraw);
    return event.id;
  }
}

}  // namespace kob
