/*
 * Runs the event loops of dialogs and checks what their controls hold. Both loops take their
 * events from NextEvent, so the main window stays painted underneath. The checks reuse the rules
 * and alerts of the input fields, and put the earlier text back when they refuse.
 */
#include "frame/ui/dialog.h"

#include <algorithm>

#include "frame/base/dates.h"
#include "frame/settings/messages.h"
#include "frame/ui/help.h"
#include "frame/ui/main_window.h"

namespace kob {

bool RunDialog(std::string_view helpTopic, const std::function<Then(ControlId)>& handle) {
  for (;;) {
    const EventBlock event = NextEvent();
    // Cancel and help are dealt with before `handle` is asked, so a handler never sees either
    // button.
    if (event.code == EventCode::kClose || event.role == ButtonRole::kCancel) return false;
    if (event.role == ButtonRole::kHelp) {
      if (!helpTopic.empty()) HelpTopic(helpTopic);
    } else if (event.code == EventCode::kControl && handle(event.id) == Then::kClose) {
      return true;
    }
  }
}

bool RunDialog(std::string_view helpTopic, ControlId ok) {
  return RunDialog(helpTopic, [ok](ControlId id) { return id == ok ? Then::kClose : Then::kStay; });
}

void AwaitOk(const char* caption, Size button, std::string_view helpTopic) {
  constexpr ControlId kOk = 100;
  const Size client = ClientSize();
  const Rect place{(client.width - button.width) / 2, client.height - 3 * kLineHeight, button.width,
                   button.height};
  AddControls({{CancelButton(kOk, caption, place)}});
  FocusControl(kOk);
  for (;;) {
    const EventBlock event = NextEvent();
    if (event.role == ButtonRole::kHelp && !helpTopic.empty()) {
      HelpTopic(helpTopic);
    } else if (event.code == EventCode::kControl || event.key == Key::kEnter) {
      return;
    }
  }
}

int CheckedAmong(ControlId first, int count) {
  // The last button is not tested: of three with none checked, the answer is 2.
  int index = 0;
  while (index < count - 1 && !IsChecked(first + index)) ++index;
  return index;
}

bool ControlTakes(ControlId edit, FieldKind kind, std::string_view earlier) {
  // No length is passed on, so an amount is not refused here for its width.
  if (!FieldRefuses(kind, ControlText(edit))) return true;
  SetControlText(edit, earlier);
  FocusControl(edit);
  return false;
}

std::optional<Date> ControlDate(ControlId edit, std::string_view earlier) {
  if (!ControlTakes(edit, FieldKind::kDate, earlier)) return std::nullopt;
  // Blank text passes ControlTakes as nothing entered, so it has to be refused here.
  if (const std::optional<Date> date = TypedDate(ControlText(edit))) return date;
  Tell(Message::kBadDate);
  SetControlText(edit, earlier);
  FocusControl(edit);
  return std::nullopt;
}

int SelectedOrFirst(ControlId list) { return std::max(SelectedEntry(list), 0); }

}  // namespace kob
