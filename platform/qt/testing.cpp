/*
 * Drives the top window the way a user would and reads back what it shows. Keys are queued and
 * events posted, while buttons and menu items are triggered through their own widgets. Input goes
 * to the top of the window stack, whichever window is current, and most of these calls need one to
 * be open.
 */
#include "platform/testing.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>

#include "platform/qt/keyboard.h"
#include "platform/qt/toolkit.h"
#include "platform/qt/widgets.h"

namespace kob {
namespace {

void InjectCharacter(char c, Qt::KeyboardModifiers modifiers) {
  const QString text = ToQt({&c, 1});
  // The key code comes from the capital and the text keeps the case typed: 'a' gives code 65 with
  // the text "a".
  QueueKey({text[0].toUpper().unicode(), modifiers, text});
}

bool Click(QAbstractButton* button) {
  if (!button || !button->isEnabled()) return false;
  // A click made by code leaves the focus where it was, so it is moved first, as the mouse would
  // do.
  if (button->focusPolicy() & Qt::ClickFocus) button->setFocus();
  button->click();
  return true;
}

QWidget* TopControl(ControlId id) {
  const PlacedControl* placed = TopShell()->Find(id);
  return placed ? placed->widget : nullptr;
}

}  // namespace

void InjectText(std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '\n': InjectKey(Key::kEnter); break;
      case '\t': InjectKey(Key::kTab); break;
      case '\b': InjectKey(Key::kBackspace); break;
      default: InjectCharacter(c, Qt::NoModifier);
    }
  }
}

void InjectKey(Key key) { QueueKey(TypedKeyFor(key)); }
void InjectAccessLetter(char letter) { InjectCharacter(letter, Qt::AltModifier); }

void InjectEvent(EventBlock event) {
  if (event.code == EventCode::kClose) return RequestClose(*TopShell());
  if (event.window == WindowId::kNone) event.window = TopShell()->id;
  PostEvent(event);
}

bool ClickButton(std::string_view caption) {
  for (auto* button : TopWidget()->findChildren<QAbstractButton*>()) {
    const bool named = button->text().remove('&').trimmed() == ToQt(caption);
    // A hidden or disabled button of the same name does not end the search.
    if (named && button->isVisible() && Click(button)) return true;
  }
  return false;
}

bool ClickControl(ControlId id) { return Click(qobject_cast<QAbstractButton*>(TopControl(id))); }

bool ChooseEntry(ControlId id, int index) {
  // A missing control has no entries, so index 0 already fails the first test and the null widget
  // is not reached.
  if (index >= std::ssize(ControlEntries(id)) || !TopControl(id)->isEnabled()) return false;
  const UseWindow top(TopShell()->id);
  SelectEntry(id, index);
  InjectEvent({.code = EventCode::kControl, .id = id});
  return true;
}

bool ChooseMenuItem(int index) {
  const auto& items = TopShell()->menuItems;
  if (!items.contains(index) || !items.at(index)->isEnabled()) return false;
  items.at(index)->trigger();
  return true;
}

std::string TopWindowTitle() { return TopWidget() ? FromQt(TopWidget()->windowTitle()) : ""; }

std::string TopWindowText() {
  std::string text;
  if (!TopWidget()) return text;
  for (const auto* label : TopWidget()->findChildren<QLabel*>()) {
    if (!label->text().isEmpty()) text += FromQt(label->text()) + '\n';
  }
  // A dialog of the toolkit's own has labels but no canvas to read.
  if (TopWidget() != TopShell()) return text;
  std::optional<int> lineY;
  // The map runs by y, then x. "A" and "B" at y 10 and "C" at y 30 give "A B", a new line, then
  // "C".
  for (const auto& [place, drawn] : TopShell()->canvas->drawnTexts) {
    if (lineY) text += place.first == *lineY ? ' ' : '\n';
    text += drawn;
    lineY = place.first;
  }
  return text;
}

std::vector<std::string> ControlEntries(ControlId id) {
  std::vector<std::string> entries;
  if (const auto* box = qobject_cast<QComboBox*>(TopControl(id))) {
    for (int i = 0; i < box->count(); ++i) entries.push_back(FromQt(box->itemText(i)));
  } else if (const auto* list = qobject_cast<QListWidget*>(TopControl(id))) {
    for (int i = 0; i < list->count(); ++i) {
      entries.push_back(FromQt(list->item(i)->data(kEntryTextRole).toString()));
    }
  }
  return entries;
}

void SaveScreenshot(const std::string& hostPath) {
  TopWidget()->grab().save(QString::fromStdString(hostPath));
}

}  // namespace kob
