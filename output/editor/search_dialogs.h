// The editor's dialogs: search, replace, and the about box.
#pragma once

#include "platform/controls.h"

namespace kob {

// Both work on the text area `text`, from its caret, and start from gEditorSearchText.
void EditorSearchDialog(ControlId text);
void EditorReplaceDialog(ControlId text);

void EditorAboutBox();

}  // namespace kob
