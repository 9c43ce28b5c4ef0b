// Controls, described as rows of a table and addressed by id in the current window. A change that
// the program makes raises no event. Captions mark their access letter with "&".
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/drawing.h"

namespace kob {

using ControlId = int;
inline constexpr ControlId kNoControl = 0;

enum class ControlKind {
  kButton,
  kRadio,  // radio buttons that follow one another in a table form a group
  kCheckBox,
  kEdit,
  kTextArea,
  kListBox,
  kDropDown,
  kLabel,
  kGroupBox,
  kFrame,
  kIcon,
};

// The keys that press a button wherever the focus is: Enter, Esc (and the close box), F1.
enum class ButtonRole { kPlain, kDefault, kCancel, kHelp };
enum class Align { kLeft, kCentre, kRight };

struct Control {
  ControlKind kind;
  ControlId id;
  const char* caption;
  Rect rect;
  ButtonRole role = ButtonRole::kPlain;
  Align align = Align::kLeft;
  ControlId opens = kNoControl;  // the button or command of Enter or a double click in a list
  char accessLetter = 0;         // for a control whose caption cannot show one
};

constexpr Control Button(ControlId id, const char* caption, Rect rect) {
  return {ControlKind::kButton, id, caption, rect};
}
constexpr Control DefaultButton(ControlId id, const char* caption, Rect rect) {
  return {ControlKind::kButton, id, caption, rect, ButtonRole::kDefault};
}
constexpr Control CancelButton(ControlId id, const char* caption, Rect rect) {
  return {ControlKind::kButton, id, caption, rect, ButtonRole::kCancel};
}
constexpr Control HelpButton(ControlId id, const char* caption, Rect rect) {
  return {ControlKind::kButton, id, caption, rect, ButtonRole::kHelp};
}
constexpr Control Radio(ControlId id, const char* caption, Rect rect) {
  return {ControlKind::kRadio, id, caption, rect};
}
constexpr Control CheckBox(ControlId id, const char* caption, Rect rect) {
  return {ControlKind::kCheckBox, id, caption, rect};
}
constexpr Control Edit(ControlId id, Rect rect) { return {ControlKind::kEdit, id, "", rect}; }
constexpr Control TextArea(ControlId id, Rect rect) {
  return {ControlKind::kTextArea, id, "", rect};
}
constexpr Control ListBox(ControlId id, Rect rect, ControlId opens = kNoControl) {
  return {.kind = ControlKind::kListBox, .id = id, .caption = "", .rect = rect, .opens = opens};
}
// The height is of no account: the box is one line high and its list as long as it needs.
constexpr Control DropDown(ControlId id, Rect rect) {
  return {ControlKind::kDropDown, id, "", rect};
}
constexpr Control Label(ControlId id, const char* caption, Rect rect, Align align = Align::kLeft) {
  return {.kind = ControlKind::kLabel, .id = id, .caption = caption, .rect = rect, .align = align};
}
constexpr Control Label(const char* caption, Rect rect, Align align = Align::kLeft) {
  return Label(kNoControl, caption, rect, align);
}
constexpr Control GroupBox(const char* caption, Rect rect) {
  return {ControlKind::kGroupBox, kNoControl, caption, rect};
}
constexpr Control Frame(Rect rect) { return {ControlKind::kFrame, kNoControl, "", rect}; }
constexpr Control ProgramIcon(Rect rect) { return {ControlKind::kIcon, kNoControl, "", rect}; }

constexpr Control WithAccessLetter(char letter, Control control) {
  control.accessLetter = letter;
  return control;
}

// The table's order is the tab order. In a window, as against a dialog, only text controls take
// the focus from a click; the other keys go to the program.
void AddControls(std::span<const Control> controls);
void MoveControl(ControlId id, Rect rect);
void SetControlFont(ControlId id, const Font& font);
void SetButtonPictures(ControlId id, const Bitmap& plain, const Bitmap& selected);
// A text that the control shows while the mouse rests on it.
void SetControlHint(ControlId id, std::string_view hint);
void EnableControl(ControlId id, bool enabled);
void FocusControl(ControlId id);
// Takes the focus from the current window's controls back to the window, which then has the keys
// that a control would have taken: Enter and blanks press no button any more.
void FocusWindow();

// The caption or content. A text area gives its text back as it was set, each line with its own
// line end; a line broken anew ends as the first line does (CR LF in a text without line ends).
std::string ControlText(ControlId id);
void SetControlText(ControlId id, std::string_view text);

// Text areas. Positions count the characters of the text with its line ends, from 0.
struct TextRange {
  size_t start, end;
};
TextRange SelectedRange(ControlId id);
void SelectRange(ControlId id, TextRange range);
void ReplaceSelection(ControlId id, std::string_view text);
enum class TextEdit { kUndo, kCut, kCopy, kPaste, kClear };
void EditText(ControlId id, TextEdit edit);
bool CanUndo(ControlId id);
bool HasFocus(ControlId id);

// Checking a radio button clears the others of its group.
bool IsChecked(ControlId id);
void SetChecked(ControlId id, bool checked = true);

// List boxes and drop-down lists. A TAB in a list box's entry moves on to the next tab stop.
inline constexpr int kNoSelection = -1;
void SetEntries(ControlId id, std::span<const std::string> entries);
int SelectedEntry(ControlId id);
void SelectEntry(ControlId id, int index);

}  // namespace kob
