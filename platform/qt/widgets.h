// Makes the widget for a control.
#pragma once

#include "platform/qt/shell.h"

namespace kob {

// A list box keeps an entry's exact text under this role; the plain one serves the search by
// typing.
inline constexpr int kEntryTextRole = Qt::UserRole;

// The widget is a child of the shell's canvas and posts the control's events.
QWidget* NewWidget(Shell& shell, const Control& control);

// Sets the widget's font to `font`, or to a smaller one where the caption would be clipped.
void FitCaption(QWidget& widget, QFont font);

}  // namespace kob
