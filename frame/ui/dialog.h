// The loop of every dialog. A dialog is a table of controls, OpenDialog, and a handler for this.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "frame/ui/input_field.h"
#include "platform/system.h"
#include "platform/windows.h"

namespace kob {

enum class Then { kStay, kClose };

// Serves the dialog on top. Its help button and F1 open `helpTopic`, its cancel button ends the
// loop with false, and every other control goes to `handle`, which may end it with true.
bool RunDialog(std::string_view helpTopic, const std::function<Then(ControlId)>& handle);

// For a dialog in which nothing happens until `ok` is pressed.
bool RunDialog(std::string_view helpTopic, ControlId ok);

// Serves a window that only shows something, until its one button, Enter or Esc is pressed. F1
// opens `helpTopic`.
void AwaitOk(const char* caption, Size button, std::string_view helpTopic = "");

// Which of the `count` buttons from `first` on is checked, counted from 0; the last when none is.
int CheckedAmong(ControlId first, int count);

// Whether the edit control holds what a field of the kind takes. If not, the user has been told,
// and the control shows `earlier` again and has the focus, so that nothing goes ahead with it.
bool ControlTakes(ControlId edit, FieldKind kind, std::string_view earlier);

// The day in a date control. A text that names none, an empty one too, is refused as above.
std::optional<Date> ControlDate(ControlId edit, std::string_view earlier);

// The selected entry of a list; without a selection, the first.
int SelectedOrFirst(ControlId list);

}  // namespace kob
