/*
 * Keeps typed keys and event blocks in one queue and hands the blocks to a program that asks for
 * its next event. A filter on the whole application turns key presses into queue entries and
 * shields covered shells from clicks and closing, while PostEvent adds the blocks. WaitEvent and
 * PollEvent pump the toolkit and then call TakeEvent, which delivers waiting keys on its way to
 * the first block that is due. Because a delivered key can post blocks itself, gInsertAt places
 * these before later typing. While a dialog of the toolkit is up, RunToolkitWindow hands on the
 * keys instead.
 */
#include "platform/events.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QThread>
#include <QWindow>
#include <deque>
#include <variant>

#include "platform/files.h"
#include "platform/qt/keyboard.h"
#include "platform/qt/shell.h"
#include "platform/qt/toolkit.h"
#include "platform/testing.h"

namespace kob {
namespace {

constexpr int64_t kFrameMilliseconds = 16;

using Input = std::variant<EventBlock, TypedKey>;

std::deque<Input> gQueue;
// While a key is being delivered, what it causes takes its place at the head of the queue.
std::optional<size_t> gInsertAt;
int64_t gLastKeyTime = 0;
QPointer<QWidget> gToolkitWindow;
std::function<void()> gBeforeWait;
std::function<void()> gIdleHook;

// The window of the toolkit's own that takes the keys, if any is up.
QWidget* ToolkitTarget() {
  // A popup comes first because it may have been opened from the modal dialog, as a drop-down list
  // is.
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return gToolkitWindow;
}

void Deliver(std::deque<Input>::iterator queued) {
  // Copied out first, since the erase destroys the entry and the delivery may change the queue
  // again.
  const TypedKey key = std::get<TypedKey>(*queued);
  gQueue.erase(queued);
  // Blocks posted by this key go to places 0, 1 and so on. A delivery inside another starts at 0
  // again, and the outer place comes back afterwards.
  const auto outer = std::exchange(gInsertAt, 0);
  if (QWidget* target = ToolkitTarget()) {
    DeliverKeyToToolkit(*target, key);
  } else if (Shell* top = TopShell()) {
    DeliverKey(*top, key);
  }
  gInsertAt = outer;
}

bool IsKey(const Input& input) { return std::holds_alternative<TypedKey>(input); }

std::optional<EventBlock> TakeEvent() {
  const WindowId top = TopShell() ? TopShell()->id : WindowId::kNone;
  for (auto input = gQueue.begin(); input != gQueue.end();) {
    if (IsKey(*input)) {
      Deliver(input);
      // The delivery may have added or removed entries, which makes the iterator useless, so the
      // scan starts again at the head.
      input = gQueue.begin();
      continue;
    }
    const EventBlock event = std::get<EventBlock>(*input);
    const bool redraw = event.code == EventCode::kRedraw;
    // With window 3 on top, a redraw of the main window is still returned. A redraw of window 2
    // stays queued until that window is on top, but a mouse block for window 2 is thrown away.
    const bool due = event.window == top || (redraw && event.window == WindowId::kMain);
    const bool keeps = redraw || event.code == EventCode::kEndOfSession;
    input = !due && keeps ? input + 1 : gQueue.erase(input);
    if (due) return event;
  }
  return std::nullopt;
}

template <class Predicate>
void ForgetEvents(Predicate matches) {
  std::erase_if(gQueue, [&](const Input& input) {
    return !IsKey(input) && matches(std::get<EventBlock>(input));
  });
}

// Takes all typed keys into the queue, and keeps the windows below the top one out of reach. The
// toolkit's own modality will not do: it drops keys that the desktop still sends to the old window.
class InputFilter : public QObject {
 public:
  using QObject::QObject;

 private:
  // Returning true swallows the event. Keys are caught on their way to a QWindow, so those that
  // SendToFocus sends straight to a widget are not queued a second time.
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() == QEvent::InputMethod) return TakeComposedText(receiver, *event);
    const auto* window = receiver->isWindowType() ? static_cast<QWindow*>(receiver) : nullptr;
    if (!window || IsHelpWindow(window)) return false;
    switch (event->type()) {
      // Accepting the override tells the toolkit that the key is wanted as a press, so no shortcut
      // takes it before it is queued.
      case QEvent::ShortcutOverride: event->accept(); return true;
      // SendToFocus makes its own release after each press, so the real one is not needed.
      case QEvent::KeyRelease: return true;
      case QEvent::KeyPress: {
        const auto& key = static_cast<QKeyEvent&>(*event);
        QueueKey({key.key(), key.modifiers(), key.text()});
        return true;
      }
      default: break;
    }
    Shell* shell = ShellOf(window);
    return shell && FilterShellEvent(*shell, *event);
  }

  // A letter made with a dead key arrives as text, not as a key.
  static bool TakeComposedText(QObject* receiver, QEvent& event) {
    if (!dynamic_cast<Canvas*>(receiver)) return false;
    for (const QChar c : static_cast<QInputMethodEvent&>(event).commitString()) {
      QueueKey({Qt::Key_unknown, Qt::NoModifier, c});
    }
    return true;
  }

  static bool FilterShellEvent(Shell& shell, QEvent& event) {
    QWidget* front = gToolkitWindow ? gToolkitWindow.data() : TopShell();
    const bool covered = &shell != front;
    switch (event.type()) {
      case QEvent::FocusIn:
        shell.hadFocus = true;
        if (covered && !QApplication::activeModalWidget()) front->activateWindow();
        return false;
      case QEvent::Close:
        // A shell does not vanish by itself. The close box of the front one becomes a press of its
        // cancel button or a kClose block, and that of a covered one does nothing.
        event.ignore();
        if (!covered) RequestClose(shell);
        return true;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::ContextMenu: return covered && !QApplication::activePopupWidget();
      default: return false;
    }
  }
};

}  // namespace

void InstallInputFilter() {
  qApp->installEventFilter(new InputFilter(qApp));
  QObject::connect(qApp, &QApplication::focusChanged, [](QWidget*, QWidget* now) {
    auto* shell = now ? dynamic_cast<Shell*>(now->window()) : nullptr;
    // LeaveMenuBar returns the focus to this widget, so the menu bar itself must not be remembered
    // here.
    if (shell && now != shell->menuBar) shell->typingFocus = now;
  });
}

void QueueKey(TypedKey key) {
  gQueue.emplace_back(std::move(key));
  gLastKeyTime = Milliseconds();
}

// Between a menu and the next window the focus is nowhere for a moment.
bool HasKeyboard() { return QApplication::focusWindow() || Milliseconds() - gLastKeyTime < 1000; }

void PostEvent(const EventBlock& event) {
  // An equal block still waiting is replaced by the new one, so repeated redraws of a window do
  // not pile up.
  if (event.code == EventCode::kRedraw || event.code == EventCode::kEndOfSession) {
    ForgetEvents(
        [&](const EventBlock& e) { return e.code == event.code && e.window == event.window; });
  }
  // The queue may have shrunk during the delivery, as ForgetEvents can remove blocks, so the place
  // is held within its size.
  const size_t place = gInsertAt ? std::min((*gInsertAt)++, gQueue.size()) : gQueue.size();
  gQueue.emplace(gQueue.begin() + static_cast<ptrdiff_t>(place), event);
}

void ForgetEventsOf(WindowId window) {
  ForgetEvents([&](const EventBlock& event) { return event.window == window; });
}

void DropStaleEvents() {
  ForgetEvents([](const EventBlock& event) {
    const bool ownRedraw = event.code == EventCode::kRedraw && event.window == TopShell()->id;
    return ownRedraw || event.code == EventCode::kControl || event.code == EventCode::kClose ||
           event.code == EventCode::kMouse || event.code == EventCode::kMouseButton;
  });
}

EventBlock WaitEvent() {
  if (gBeforeWait) gBeforeWait();
  SyncFiles();
  for (bool pumped = false;; pumped = true) {
    if (const auto event = TakeEvent()) return *event;
    if (pumped && gIdleHook) gIdleHook();
    // With an idle hook the pump must not sleep, or the hook would not get its next turn. Without
    // one it sleeps until something happens.
    QCoreApplication::processEvents(gIdleHook ? QEventLoop::AllEvents
                                              : QEventLoop::WaitForMoreEvents);
    // processEvents leaves deferred deletions alone, so without this line closed widgets would
    // pile up while the program stays in its own loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

std::optional<EventBlock> PollEvent() {
  static int64_t nextPump = 0;
  if (Milliseconds() < nextPump) return std::nullopt;
  QCoreApplication::processEvents();
  if (TopShell()) TopShell()->polled = true;
  const auto event = TakeEvent();
  // Only an empty poll sets the pause. After one at 1000 ms, calls before 1016 return nothing at
  // once, while a poll that found a block may be repeated immediately.
  if (!event) nextPump = Milliseconds() + kFrameMilliseconds;
  return event;
}

void ClaimTypedKeys() {
  QCoreApplication::processEvents();
  for (auto key = std::ranges::find_if(gQueue, IsKey); key != gQueue.end();
       key = std::ranges::find_if(gQueue, IsKey)) {
    Deliver(key);
  }
}

void ServeWindows(int milliseconds) {
  QCoreApplication::processEvents();
  QThread::msleep(milliseconds);
}

void RunToolkitWindow(QWidget& window) {
  const auto outer = std::exchange(gToolkitWindow, &window);
  std::exception_ptr failure;
  // Such a dialog may open another in a loop of its own, so keys are handed on from there too.
  auto* dispatcher = QAbstractEventDispatcher::instance();
  const auto serve = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [&] {
    const auto key = std::ranges::find_if(gQueue, IsKey);
    if (key == gQueue.end() && !gIdleHook && window.isVisible()) return;
    // Waking the dispatcher keeps the loop from sleeping, so it looks again for more keys or for a
    // window that has closed.
    dispatcher->wakeUp();
    if (!window.isVisible()) return;
    try {
      if (failure) {
        // An exception must not pass through the toolkit's loop, so it is kept. Each further turn
        // closes the window in front, inner dialogs before this one, until the loop below ends and
        // can throw it again.
        ToolkitTarget()->close();
      } else if (key != gQueue.end()) {
        Deliver(key);
      } else {
        gIdleHook();
      }
    } catch (...) {
      failure = std::current_exception();
    }
  });
  window.show();
  while (window.isVisible()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QObject::disconnect(serve);
  gToolkitWindow = outer;
  if (TopShell()) TopShell()->activateWindow();
  if (failure) std::rethrow_exception(failure);
}

QWidget* TopWidget() { return ToolkitTarget() ? ToolkitTarget() : TopShell(); }

void SetBeforeWait(std::function<void()> action) { gBeforeWait = std::move(action); }
void SetIdleHook(std::function<void()> hook) { gIdleHook = std::move(hook); }
bool IsScripted() { return gIdleHook != nullptr; }
void ForgetPendingInput() { gQueue.clear(); }

}  // namespace kob
