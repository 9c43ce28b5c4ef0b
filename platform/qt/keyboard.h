// Hands a typed key to whatever is on top: a popup, a dialog's controls, or the program.
#pragma once

#include <QString>
#include <Qt>

#include "platform/events.h"

class QWidget;

namespace kob {

struct Shell;

struct TypedKey {
  int key;
  Qt::KeyboardModifiers modifiers;
  QString text;

  bool IsAccessLetter() const { return modifiers.testFlag(Qt::AltModifier) && text.size() == 1; }
};

TypedKey TypedKeyFor(Key key);
void QueueKey(TypedKey key);

void DeliverKey(Shell& shell, const TypedKey& key);
void DeliverKeyToToolkit(QWidget& window, const TypedKey& key);

// What the close box does: presses the cancel button, if there is one.
void RequestClose(Shell& shell);

}  // namespace kob
