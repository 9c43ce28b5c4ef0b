// The toolkit's side of one open window or dialog, and the stack of them.
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <map>
#include <optional>
#include <vector>

#include "platform/events.h"

class QAction;
class QMenuBar;
class QScrollBar;

namespace kob {

// What a window's rectangle allows for its frame and title bar.
inline constexpr QSize kFrameSize{8, 27};

// The client area: shows the backing image and reports the mouse.
class Canvas : public QWidget {
 public:
  explicit Canvas(WindowId window);

  // The backing image, grown to the present size and pixel ratio.
  QImage& Image();
  void MoveCaret(std::optional<Point> caret);

  std::map<std::pair<int, int>, std::string> drawnTexts;  // by y and x; kept for tests only

 private:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void PostMouse(EventCode code, const QMouseEvent& event);
  void PostWheel(const QWheelEvent& event);

  WindowId window_;
  QImage image_;
  std::optional<Point> caret_;
  int wheelAngle_ = 0;
};

struct PlacedControl {
  Control control;
  QWidget* widget;
};

struct Shell : QWidget {
  using QWidget::QWidget;

  bool IsDialog() const { return id >= WindowId::kFirstDialog; }
  const PlacedControl* Find(ControlId control) const;
  const PlacedControl* Find(ButtonRole role) const;
  const PlacedControl* Find(const QWidget* widget) const;

  WindowId id = WindowId::kNone;
  Canvas* canvas = nullptr;
  QMenuBar* menuBar = nullptr;
  QScrollBar* verticalBar = nullptr;
  QScrollBar* horizontalBar = nullptr;
  std::map<int, QAction*> menuItems;
  std::vector<PlacedControl> controls;
  QPointer<QWidget> typingFocus;  // where the keys went before the menu bar took them
  bool expectsFocus = false, hadFocus = false;
  bool polled = false;  // by a long run, which makes the keys typed meanwhile its own
};

Shell* TopShell();  // null while no window is open
Shell& CurrentShell();
Shell* ShellOf(const QWindow* window);
QWidget* ControlWidget(ControlId id);  // of the current window; throws when there is none

void InstallInputFilter();
void RescueStrayKeys();
void PostEvent(const EventBlock& event);
void ForgetEventsOf(WindowId window);
// Hands every key typed so far to the top window.
void ClaimTypedKeys();
bool HasKeyboard();  // whether the user is working in this program
bool IsScripted();
bool IsHelpWindow(const QWindow* window);

}  // namespace kob
