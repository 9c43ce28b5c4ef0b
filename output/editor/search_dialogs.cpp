/*
 * Searches and replaces in the editor's text area through two dialogs that share control ids and
 * helpers. Search reads the dialog's controls, passes a request to FindInText and returns a hit
 * counted from 1, which SelectHit turns into a selection. The term stays in gEditorSearchText,
 * which fills the next dialog and gives SelectHit the length of the hit. Dialog controls are read
 * while the dialog is current, and the editor window is made current before its text is touched.
 */
#include "output/editor/search_dialogs.h"

#include "frame/base/titles.h"
#include "frame/ui/dialog.h"
#include "output/editor/form_editor.h"

namespace kob {
namespace {

// Ids are unique within one dialog only: 108 is the replacement field in one and the help button
// in the other.
enum : ControlId {
  kWanted = 100,
  kMatchCase,
  kUpwards,
  kDownwards,
  kSearch,
  kCancel,
  kReplacement = 108,
  kReplace = 110,
};

constexpr Control kSearchControls[] = {
    Label("Suchen nach :", {5, 25, 95, 15}, Align::kRight),
    Edit(kWanted, {105, 20, 380, 25}),
    CheckBox(kMatchCase, "&Groß / Kleinschreibung"_ansi, {20, 75, 165, 20}),
    GroupBox("Suchrichtung", {265, 55, 120, 75}),
    Radio(kUpwards, "&Aufwärts"_ansi, {280, 75, 80, 15}),
    Radio(kDownwards, "&Abwärts"_ansi, {280, 100, 80, 20}),
    DefaultButton(kSearch, "&Suchen", {25, 165, 95, 30}),
    HelpButton(108, "&Hilfe", {200, 165, 95, 30}),
    CancelButton(kCancel, "&Abbruch", {375, 165, 95, 30}),
};

constexpr Control kReplaceControls[] = {
    Label("Suchen nach :", {25, 25, 95, 15}, Align::kRight),
    Edit(kWanted, {125, 20, 360, 25}),
    Label("Ersetzen durch :", {10, 55, 110, 15}, Align::kRight),
    Edit(kReplacement, {125, 50, 360, 25}),
    CheckBox(kMatchCase, "&Groß / Kleinschreibung"_ansi, {20, 105, 165, 20}),
    GroupBox("Suchrichtung", {300, 100, 120, 75}),
    Radio(kUpwards, "&Aufwärts"_ansi, {305, 125, 105, 20}),
    Radio(kDownwards, "&Abwärts"_ansi, {305, 150, 105, 20}),
    Button(kSearch, "&Suchen", {15, 205, 95, 30}),
    DefaultButton(kReplace, "&Ersetzen", {140, 205, 95, 30}),
    HelpButton(111, "&Hilfe", {270, 205, 85, 30}),
    CancelButton(kCancel, "&Abbruch", {380, 205, 95, 30}),
};

// The hit counted from 1, or 0.
size_t Search(ControlId text, size_t caret) {
  gEditorSearchText = ControlText(kWanted);
  const SearchRequest request{gEditorSearchText, caret, IsChecked(kMatchCase), IsChecked(kUpwards)};
  // Must follow the reading of the dialog's controls, because ControlText looks in the current
  // window.
  const UseWindow editor(WindowId::kEditor);
  return FindInText(ControlText(text), request);
}

void SelectHit(ControlId text, size_t hit) {
  const UseWindow editor(WindowId::kEditor);
  // Hit 5 of a three-letter term selects {4, 7}. The hit must not be 0, and gEditorSearchText must
  // still hold the term that was found.
  SelectRange(text, {hit - 1, hit - 1 + gEditorSearchText.size()});
}

void PrepareSearch() {
  SetControlText(kWanted, gEditorSearchText);
  // Each dialog starts out searching downwards.
  SetChecked(kDownwards);
  FocusControl(kWanted);
}

}  // namespace

void EditorSearchDialog(ControlId text) {
  // Taken before the dialog opens, while the editor's window is still the current one.
  const size_t caret = SelectedRange(text).start;
  size_t hit = 0;
  {
    const Window dialog = OpenDialog({"Suchen", {70, 5, 501, 233}, 13}, kSearchControls);
    PrepareSearch();
    RunDialog("Dia_Suchen", [&](ControlId id) {
      if (id != kSearch) return Then::kStay;
      hit = Search(text, caret);
      // Closes whether or not there was a hit; the selection is made after the dialog is gone.
      return Then::kClose;
    });
  }
  if (hit != 0) SelectHit(text, hit);
}

void EditorReplaceDialog(ControlId text) {
  size_t caret = SelectedRange(text).start, hit = 0;
  {
    const Window dialog = OpenDialog({"Ersetzen", {70, 5, 502, 269}, 13}, kReplaceControls);
    PrepareSearch();
    RunDialog("Dia_Ersetzen", [&](ControlId id) {
      if (id == kSearch) {
        hit = Search(text, caret);
        if (hit != 0) {
          SelectHit(text, hit);
          // The hit counts from 1 but the caret from 0, so this lies one past the hit's first
          // character: after a hit at 4, the next downward search starts at offset 4 and does not
          // find offset 3 again.
          caret = hit;
        }
      } else if (id == kReplace && hit == 0) {
        // Without a found text there is nothing to replace.
        Beep();
      } else if (id == kReplace) {
        // Read before the editor becomes the current window.
        const std::string replacement = ControlText(kReplacement);
        SelectHit(text, hit);
        const UseWindow editor(WindowId::kEditor);
        ReplaceSelection(text, replacement);
        // The hit is used up; another replacement needs a new search first.
        hit = 0;
      }
      return Then::kStay;
    });
  }
  // Zero is kept out because the type is unsigned and caret - 1 would wrap around.
  if (caret != 0) SelectRange(text, {caret - 1, caret - 1});
}

void EditorAboutBox() {
  constexpr ControlId kOk = 100;
  const Control controls[] = {
      ProgramIcon({20, 20, 32, 32}),
      Label(gEditorTitle.c_str(), {70, 20, 280, 20}),
      Label("Der Editor für Formulare, Exportformate und Texte"_ansi, {70, 50, 280, 20}),
      Label("von KOB - E/A für Windows."_ansi, {70, 70, 280, 20}),
      DefaultButton(kOk, "&OK", {140, 110, 90, 32}),
  };
  const Window dialog = OpenDialog({"Über..."_ansi, {70, 5, 380, 190}, 13}, controls);
  RunDialog("Formulareditor", kOk);
}

}  // namespace kob
