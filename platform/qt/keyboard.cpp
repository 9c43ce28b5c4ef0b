#include "platform/qt/keyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>

#include "platform/qt/shell.h"
#include "platform/text.h"
#include "platform/windows.h"

namespace kob {
namespace {

constexpr std::pair<int, Key> kKeys[] = {
    {Qt::Key_Return, Key::kEnter},
    {Qt::Key_Enter, Key::kEnter},
    {Qt::Key_Escape, Key::kEscape},
    {Qt::Key_Tab, Key::kTab},
    {Qt::Key_Backtab, Key::kBackTab},
    {Qt::Key_Backspace, Key::kBackspace},
    {Qt::Key_Delete, Key::kDelete},
    {Qt::Key_Home, Key::kHome},
    {Qt::Key_End, Key::kEnd},
    {Qt::Key_Left, Key::kLeft},
    {Qt::Key_Right, Key::kRight},
    {Qt::Key_Up, Key::kUp},
    {Qt::Key_Down, Key::kDown},
    {Qt::Key_PageUp, Key::kPageUp},
    {Qt::Key_PageDown, Key::kPageDown},
    {Qt::Key_F1, Key::kF1},
    {Qt::Key_F2, Key::kF2},
    {Qt::Key_F3, Key::kF3},
    {Qt::Key_F4, Key::kF4},
    {Qt::Key_F5, Key::kF5},
    {Qt::Key_F6, Key::kF6},
    {Qt::Key_F7, Key::kF7},
    {Qt::Key_F8, Key::kF8},
    {Qt::Key_F9, Key::kF9},
};

Key KeyOf(const TypedKey& typed) {
  for (const auto& [toolkitKey, key] : kKeys) {
    if (toolkitKey == typed.key) return key;
  }
  const bool command = typed.modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  const bool printable = typed.text.size() == 1 && typed.text[0].isPrint();
  return printable && !command ? Key::kCharacter : Key::kNone;
}

void SendToFocus(QWidget& window, const TypedKey& key) {
  // The desktop may not have activated the window yet, and widgets look at that.
  if (window.windowType() != Qt::Popup) QApplication::setActiveWindow(&window);
  const QPointer<QWidget> target = window.focusWidget() ? window.focusWidget() : &window;
  for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent event(type, key.key, key.modifiers, key.text);
    if (target) QApplication::sendEvent(target, &event);
  }
}

bool HasAccessLetter(QString caption, const TypedKey& key) {
  return caption.remove("&&").contains('&' + key.text, Qt::CaseInsensitive);
}

bool Press(const PlacedControl* placed) {
  auto* button = placed ? qobject_cast<QAbstractButton*>(placed->widget) : nullptr;
  if (button) button->click();
  return button != nullptr;
}

void Activate(QWidget* widget) {
  // The toolkit keeps an unchecked radio button out of the tab order, but its letter reaches it.
  if (widget->focusPolicy() != Qt::NoFocus) widget->setFocus(Qt::ShortcutFocusReason);
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->click();
  if (auto* dropDown = qobject_cast<QComboBox*>(widget)) dropDown->showPopup();
}

// A letter that one control holds acts on it. One that several controls share moves the focus on
// to the next of them and acts on none, so that no press starts what the user did not see coming.
// A control that cannot hold the focus in its window, such as a button beside a mask, is passed
// over: with the focus it would take the mask's Enter and blanks for a press.
bool ReachByLetter(std::vector<QWidget*> holders, const QWidget* focused) {
  if (holders.empty()) return false;
  if (holders.size() == 1) {
    Activate(holders.front());
    return true;
  }
  std::erase_if(holders,
                [](const QWidget* holder) { return holder->focusPolicy() == Qt::NoFocus; });
  if (holders.empty()) {
    Beep();
    return true;
  }
  const auto at = std::ranges::find(holders, focused);
  QWidget* next = holders.end() - at > 1 ? *(at + 1) : holders.front();
  next->setFocus(Qt::ShortcutFocusReason);
  return true;
}

bool ActivateControl(Shell& shell, const TypedKey& key) {
  std::vector<QWidget*> holders;
  for (const auto& [control, widget] : shell.controls) {
    const auto* button = qobject_cast<QAbstractButton*>(widget);
    const QString caption = control.accessLetter ? QString('&') + control.accessLetter
                            : button             ? button->text()
                                                 : QString();
    const bool reachable = widget->isEnabled() && !widget->isHidden();
    if (reachable && HasAccessLetter(caption, key)) holders.push_back(widget);
  }
  return ReachByLetter(holders, shell.focusWidget());
}

void OpenMenu(Shell& shell, const TypedKey& key) {
  if (!shell.menuBar) return;
  for (QAction* title : shell.menuBar->actions()) {
    if (key.key != Qt::Key_F10 && !HasAccessLetter(title->text(), key)) continue;
    shell.menuBar->setActiveAction(title);
    if (auto* menu = QApplication::activePopupWidget()) SendToFocus(*menu, TypedKeyFor(Key::kDown));
    return;
  }
}

void PressEnter(Shell& shell, const PlacedControl* focused) {
  if (focused && focused->control.kind == ControlKind::kButton) {
    Press(focused);
  } else if (focused && focused->control.opens != kNoControl) {
    const ControlId opens = focused->control.opens;
    if (!Press(shell.Find(opens))) PostEvent({EventCode::kControl, shell.id, opens});
  } else {
    Press(shell.Find(ButtonRole::kDefault));
  }
}

// F1 presses the help button; a window without one is still asked for its help.
void RequestHelp(Shell& shell) {
  if (Press(shell.Find(ButtonRole::kHelp))) return;
  PostEvent(
      {.code = EventCode::kKey, .window = shell.id, .role = ButtonRole::kHelp, .key = Key::kF1});
}

void DeliverToDialog(Shell& shell, const TypedKey& typed) {
  const PlacedControl* focused = shell.Find(shell.focusWidget());
  const bool onButton = focused && qobject_cast<QAbstractButton*>(focused->widget);
  switch (KeyOf(typed)) {
    case Key::kEnter: return PressEnter(shell, focused);
    case Key::kEscape: return RequestClose(shell);
    case Key::kF1: return RequestHelp(shell);
    case Key::kCharacter:
      if (onButton && ActivateControl(shell, typed)) return;
      [[fallthrough]];
    default: SendToFocus(shell, typed);
  }
}

void DeliverToWindow(Shell& shell, const TypedKey& typed) {
  const Key key = KeyOf(typed);
  if (key == Key::kEscape && Press(shell.Find(ButtonRole::kCancel))) return;
  if (key == Key::kF1) return RequestHelp(shell);

  const PlacedControl* focused = shell.Find(shell.focusWidget());
  if (focused && focused->control.kind == ControlKind::kButton) {
    if (key == Key::kEnter || typed.key == Qt::Key_Space) return PressEnter(shell, focused);
  } else if (focused && key != Key::kEscape && key < Key::kF1) {
    return SendToFocus(shell, typed);
  }
  const char character = key == Key::kCharacter ? UnicodeToAnsi(typed.text[0].unicode()) : '\0';
  if (key == Key::kNone) return;
  PostEvent({.code = EventCode::kKey, .window = shell.id, .key = key, .character = character});
}

}  // namespace

TypedKey TypedKeyFor(Key key) {
  const auto* entry = std::ranges::find(kKeys, key, &std::pair<int, Key>::second);
  return {entry == std::end(kKeys) ? Qt::Key_unknown : entry->first, Qt::NoModifier, {}};
}

// A menu closed by Esc leaves its title lit in the bar, which takes the keys until Esc leaves it
// too.
bool InMenuBar(const Shell& shell) {
  return shell.menuBar && shell.focusWidget() == shell.menuBar && shell.menuBar->activeAction();
}

// The toolkit hands the focus back to the menu that has closed, where the next key would be lost.
void LeaveMenuBar(Shell& shell) {
  if (!shell.menuBar || shell.focusWidget() != shell.menuBar || InMenuBar(shell)) return;
  QWidget* back = shell.typingFocus ? shell.typingFocus.data() : shell.canvas;
  back->setFocus(Qt::MenuBarFocusReason);
}

void DeliverKey(Shell& shell, const TypedKey& key) {
  LeaveMenuBar(shell);
  if (InMenuBar(shell)) {
    SendToFocus(shell, key);
  } else if (key.key == Qt::Key_F10) {
    OpenMenu(shell, key);
  } else if (key.IsAccessLetter()) {
    if (!ActivateControl(shell, key)) OpenMenu(shell, key);
  } else if (shell.IsDialog()) {
    DeliverToDialog(shell, key);
  } else {
    DeliverToWindow(shell, key);
  }
}

void DeliverKeyToToolkit(QWidget& window, const TypedKey& key) {
  if (key.IsAccessLetter()) {
    std::vector<QWidget*> holders;
    for (auto* button : window.findChildren<QAbstractButton*>()) {
      const bool reachable = button->isVisible() && button->isEnabled();
      if (reachable && HasAccessLetter(button->text(), key)) holders.push_back(button);
    }
    for (auto* label : window.findChildren<QLabel*>()) {
      const bool reachable = label->buddy() && label->buddy()->isEnabled() && label->isVisible();
      if (reachable && HasAccessLetter(label->text(), key)) holders.push_back(label->buddy());
    }
    if (ReachByLetter(holders, window.focusWidget())) return;
  }
  SendToFocus(window, key);
}

void RequestClose(Shell& shell) {
  if (!Press(shell.Find(ButtonRole::kCancel))) PostEvent({EventCode::kClose, shell.id});
}

}  // namespace kob
