/*
 * Keeps the stack of open windows and dialogs and the current window that the program's calls act
 * on. OpenWindow and OpenDialog build a shell through PushShell and reveal it through Show, which
 * hands back the Window that closes it. The top window is the last in the stack; the current one
 * is often the same, but UseWindow can point it elsewhere for a while. Closing may run the event
 * loop while it waits for the focus, so other handlers can run in the middle of it.
 */
#include "platform/windows.h"

#include <QApplication>
#include <QGridLayout>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <memory>
#include <utility>

#include "platform/error.h"
#include "platform/qt/shell.h"
#include "platform/qt/toolkit.h"

namespace kob {
namespace {

constexpr int kSmallestDialogFontPixels = 12;
constexpr int kFocusPatienceMilliseconds = 1500;

std::vector<std::unique_ptr<Shell>> gStack;
WindowId gCurrent = WindowId::kNone;

// Gives the end of the stack for an id that is not open. Opening or closing a window invalidates
// the result, so look it up again after events have been processed.
auto PlaceOf(WindowId id) {
  return std::ranges::find_if(gStack, [&](const auto& shell) { return shell->id == id; });
}

template <class Condition>
void PumpUntil(Condition holds) {
  // The timer also wakes the loop: without it, WaitForMoreEvents could block for good when nothing
  // arrives.
  QTimer patience;
  patience.setSingleShot(true);
  patience.start(kFocusPatienceMilliseconds);
  while (!holds() && patience.isActive()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

bool OnX11() { return QApplication::platformName() == "xcb"; }

// Keys typed while the focus is on a vanished window reach nobody. So a window stays until the
// window manager has given it the focus, and passed that on again.
void AwaitFirstFocus(Shell& shell) {
  if (OnX11() && shell.expectsFocus) PumpUntil([&] { return shell.hadFocus; });
}

void HandFocusOn() {
  // Does not pull the focus away from another program the user has turned to.
  if (!TopShell() || !HasKeyboard()) return;
  TopShell()->activateWindow();
  if (OnX11()) PumpUntil([] { return QApplication::focusWindow() == TopShell()->windowHandle(); });
}

QScrollBar* NewScrollBar(WindowId window, Qt::Orientation orientation) {
  auto* bar = new QScrollBar(orientation);
  bar->setRange(0, kScrollRange);
  bar->setPageStep(kScrollRange / 20);
  // A drag then takes effect once, on release, and not at every step on the way.
  bar->setTracking(false);
  bar->setContextMenuPolicy(Qt::NoContextMenu);
  QObject::connect(bar, &QScrollBar::actionTriggered, [=](int action) {
    const auto post = [&](EventCode vertical, EventCode horizontal) {
      // At this point the slider position already shows where the action leads, while the value is
      // still the old one.
      PostEvent(
          {orientation == Qt::Vertical ? vertical : horizontal, window, bar->sliderPosition()});
    };
    using enum EventCode;
    switch (action) {
      case QScrollBar::SliderSingleStepSub: post(kLineUp, kLineLeft); break;
      case QScrollBar::SliderSingleStepAdd: post(kLineDown, kLineRight); break;
      case QScrollBar::SliderPageStepSub: post(kPageUp, kPageLeft); break;
      case QScrollBar::SliderPageStepAdd: post(kPageDown, kPageRight); break;
      // A moved thumb keeps its new place, so this returns before the reset below.
      default: return post(kVerticalThumb, kHorizontalThumb);
    }
    // With value 100, a line down posts 101 and the bar goes back to 100 until SetScroll moves it.
    bar->setSliderPosition(bar->value());  // where a step leads is for the program to say
  });
  return bar;
}

void AddMenuBar(Shell& shell, std::span<const std::string> texts) {
  shell.menuBar = new QMenuBar(&shell);
  shell.layout()->setMenuBar(shell.menuBar);
  QMenu* popup = nullptr;
  // The texts are one flat list: the first names a menu, its items follow, and an empty text ends
  // it. For "File", "Open", "-", "Quit", "", "Help", "About" the events carry 1 for Open, 3 for
  // Quit and 6 for About, as titles and separators use up numbers too.
  for (int index = 0; index < std::ssize(texts); ++index) {
    const std::string& text = texts[index];
    if (text.empty()) {
      popup = nullptr;
    } else if (!popup) {
      popup = shell.menuBar->addMenu(ToQt(text));
    } else if (text == "-") {
      popup->addSeparator();
    } else {
      shell.menuItems[index] = popup->addAction(ToQt(text), [window = shell.id, index] {
        PostEvent({EventCode::kMenu, window, index});
      });
    }
  }
}

Qt::WindowFlags FlagsFor(const WindowPlan& plan) {
  if (plan.shape == WindowShape::kBackdrop) return Qt::Window | Qt::FramelessWindowHint;
  if (!TopShell()) return Qt::Window;
  // As a dialog it stays in front of the window that opened it, and is minimised with it.
  Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
  return flags.setFlag(Qt::WindowMaximizeButtonHint, plan.shape != WindowShape::kFixed);
}

void Place(Shell& shell, const WindowPlan& plan) {
  const QRect screen = QApplication::primaryScreen()->availableGeometry();
  if (plan.shape == WindowShape::kBackdrop) return shell.setGeometry(screen);

  const bool hasRect = plan.rect.width > 0;
  // The plan gives the outer size, so 408 by 327 leaves 400 by 300 inside the frame. A plan
  // without a width fills the screen.
  QSize size = hasRect ? ToQt(plan.rect).size() - kFrameSize : screen.size() - kFrameSize;
  // The plan's rectangle does not count the menu bar or the vertical scroll bar; adding them keeps
  // the canvas from shrinking.
  if (hasRect && shell.menuBar) size.rheight() += shell.menuBar->sizeHint().height();
  if (hasRect && shell.verticalBar) size.rwidth() += shell.verticalBar->sizeHint().width();
  shell.move(screen.topLeft() + ToQt(plan.rect).topLeft());
  shell.resize(size);
  if (plan.shape == WindowShape::kFixed) shell.setFixedSize(size);
  if (plan.shape == WindowShape::kMaximised) shell.setWindowState(Qt::WindowMaximized);
}

Shell& PushShell(const WindowPlan& plan) {
  if (IsWindowOpen(plan.id)) throw RunTimeError(ErrorNumber::kIllegalCall);
  while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  // The arguments are evaluated before the stack grows, so TopShell() is still the window that
  // opens this one and becomes its parent.
  Shell& shell = *gStack.emplace_back(std::make_unique<Shell>(TopShell(), FlagsFor(plan)));
  gCurrent = shell.id = plan.id;
  shell.setWindowTitle(ToQt(plan.title));

  auto* grid = new QGridLayout(&shell);
  grid->setContentsMargins({});
  grid->setSpacing(0);
  grid->addWidget(shell.canvas = new Canvas(plan.id), 0, 0);
  if (plan.scrollBars != ScrollBars::kNone) {
    grid->addWidget(shell.verticalBar = NewScrollBar(plan.id, Qt::Vertical), 0, 1);
  }
  if (plan.scrollBars == ScrollBars::kBoth) {
    grid->addWidget(shell.horizontalBar = NewScrollBar(plan.id, Qt::Horizontal), 1, 0);
  }
  // Needs the layout and the shell's id, both set above. Place comes after it, since it measures
  // the bars.
  if (!plan.menu.empty()) AddMenuBar(shell, plan.menu);
  Place(shell, plan);
  return shell;
}

Window Show(Shell& shell) {
  // Asked before the window appears, because showing and activating it can change the answer.
  shell.expectsFocus = HasKeyboard();
  shell.show();
  shell.activateWindow();
  ForgetEventsOf(shell.id);  // it has only just got its size
  return Window(shell.id);
}

void SetScroll(QScrollBar* bar, int position) {
  // Leaves the bar alone while the user holds the slider, and ignores a window that has no such
  // bar.
  if (bar && !bar->isSliderDown()) bar->setValue(position);
}

}  // namespace

Shell* TopShell() { return gStack.empty() ? nullptr : gStack.back().get(); }

Shell& CurrentShell() {
  if (!IsWindowOpen(gCurrent)) throw RunTimeError(ErrorNumber::kIllegalCall);
  return **PlaceOf(gCurrent);
}

Shell* ShellOf(const QWindow* window) {
  for (const auto& shell : gStack) {
    if (shell->windowHandle() == window) return shell.get();
  }
  return nullptr;
}

bool IsWindowOpen(WindowId id) { return PlaceOf(id) != gStack.end(); }

Window OpenWindow(const WindowPlan& plan) {
  Shell& shell = PushShell(plan);
  shell.canvas->setFont(ToQt(kSystemFont));
  shell.canvas->setFocusPolicy(Qt::ClickFocus);
  shell.canvas->setFocus();
  return Show(shell);
}

Window OpenDialog(const DialogPlan& plan, std::span<const Control> controls) {
  // The numbers only go up, so an id left from a closed dialog does not come to mean a later one.
  static int nextDialog = static_cast<int>(WindowId::kFirstDialog);
  Shell& shell = PushShell({static_cast<WindowId>(nextDialog++), plan.title, plan.rect});
  QFont font = ToQt(Font{.height = plan.fontHeight});
  font.setPixelSize(std::max(font.pixelSize(), kSmallestDialogFontPixels));
  shell.canvas->setFont(font);
  AddControls(controls);
  for (const PlacedControl& placed : shell.controls) {
    // The first control that Tab can reach gets the focus; once one has it, focusWidget() is set
    // and the rest are passed over.
    if (!shell.focusWidget() && placed.widget->focusPolicy() & Qt::TabFocus)
      placed.widget->setFocus();
  }
  return Show(shell);
}

// The emptied handle holds kNone, so closing it does nothing.
Window::Window(Window&& other) noexcept : id_(std::exchange(other.id_, WindowId::kNone)) {}

void Window::Close() {
  // Cleared first, so a second Close, even one made while events are processed below, finds
  // nothing to do.
  const WindowId id = std::exchange(id_, WindowId::kNone);
  if (!IsWindowOpen(id)) return;
  AwaitFirstFocus(**PlaceOf(id));
  // Must come while this window is still on top, since the keys go to the top window.
  if (TopShell()->id == id && TopShell()->polled) ClaimTypedKeys();
  // Looked up only now, because waiting for the focus may have changed the stack.
  const auto place = PlaceOf(id);
  // Out of the stack but alive until the function ends, so it can keep the focus until the next
  // window has it.
  const std::unique_ptr<Shell> closing = std::move(*place);
  const auto above = gStack.erase(place);
  // The window above is a child of the closing one and would be destroyed with it, so it moves to
  // the closing window's parent. Changing the parent hides a window, hence the show.
  if (above != gStack.end()) {
    (*above)->setParent(closing->parentWidget(), (*above)->windowFlags());
    (*above)->show();
  }
  gCurrent = TopShell() ? TopShell()->id : WindowId::kNone;
  HandFocusOn();
  // Only after the focus has moved on, or keys typed in between would be lost.
  closing->hide();
  ForgetEventsOf(id);
}

// The id is not checked here; CurrentShell throws when it is used and no such window is open.
UseWindow::UseWindow(WindowId id) : previous_(std::exchange(gCurrent, id)) {}

UseWindow::~UseWindow() {
  // If the previous window was closed meanwhile, the current one stays as it is.
  if (IsWindowOpen(previous_)) gCurrent = previous_;
}

Size ClientSize() { return {CurrentShell().canvas->width(), CurrentShell().canvas->height()}; }

void SetWindowTitle(std::string_view title) { CurrentShell().setWindowTitle(ToQt(title)); }
void SetVerticalScroll(int position) { SetScroll(CurrentShell().verticalBar, position); }
void SetHorizontalScroll(int position) { SetScroll(CurrentShell().horizontalBar, position); }

void EnableMenuItem(int index, bool enabled) {
  const auto& items = CurrentShell().menuItems;
  if (items.contains(index)) items.at(index)->setEnabled(enabled);
}

void CheckMenuItem(int index, bool checked) {
  // An index without an item throws std::out_of_range here, while EnableMenuItem ignores it.
  QAction* item = CurrentShell().menuItems.at(index);
  item->setCheckable(true);
  item->setChecked(checked);
}

int ShowPopupMenu(Point at, std::span<const char* const> entries) {
  QMenu menu(&CurrentShell());
  int chosen = kNoSelection;
  // "-" is a separator and "-Paste" a disabled Paste. Both count: in "Cut", "-", "-Paste",
  // "Delete", choosing Delete returns 3. A menu dismissed without a choice returns kNoSelection.
  for (int index = 0; index < std::ssize(entries); ++index) {
    const std::string_view text = entries[index];
    if (text == "-") {
      menu.addSeparator();
    } else if (text.starts_with('-')) {
      menu.addAction(ToQt(text.substr(1)))->setEnabled(false);
    } else {
      menu.addAction(ToQt(text), [&chosen, index] { chosen = index; });
    }
  }
  // This call returns at once; RunToolkitWindow waits until the menu has closed, so `chosen` is
  // settled before it is returned.
  menu.popup(CurrentShell().canvas->mapToGlobal(QPoint(at.x, at.y)));
  RunToolkitWindow(menu);
  return chosen;
}

void SetPointer(Pointer pointer) {
  CurrentShell().canvas->setCursor(pointer == Pointer::kSizing ? Qt::SizeHorCursor
                                                               : Qt::ArrowCursor);
}

}  // namespace kob
