/*
 * Runs an event loop around one text area and moves its text between the control, an Editor value
 * and a file. FormEditorWindow owns the Editor and hands it to the handlers, which set `done` to
 * end the loop. Loading and saving record the text in `saved`, and comparing that with the control
 * shows whether changes are pending. gEditorFileName outlives the window; it changes here after a
 * successful load or save, or when a new text is begun, and ShowTitle must follow each change.
 */
#include "output/editor/form_editor.h"

#include "frame/base/strings.h"
#include "frame/base/titles.h"
#include "frame/settings/messages.h"
#include "frame/ui/help.h"
#include "frame/ui/main_window.h"
#include "frame/ui/menus.h"
#include "output/editor/search_dialogs.h"
#include "output/forms/print_job.h"
#include "platform/error.h"
#include "platform/file_dialogs.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/paths.h"

namespace kob {
namespace {

constexpr ControlId kText = 200;
constexpr Channel kEditorChannel{10};
// Above 30000 bytes the user gets a warning, and at most 32000 are read. A file of 31000 bytes is
// loaded whole with the warning; one of 40000 loses its end and sets `cut`.
constexpr size_t kLongText = 30000, kLongestText = 32000;

// The values must agree with the item numbers of gEditorMenu: menu events arrive with them in
// event.id, and EnableMenuItem addresses items by them.
enum EditorItem {
  kNewItem = 1,
  kLoadItem = 3,
  kSaveItem = 4,
  kSaveAsItem = 5,
  kPrintItem = 7,
  kEndItem = 9,
  kUndoItem = 12,
  kCutItem = 14,
  kCopyItem = 15,
  kPasteItem = 16,
  kClearItem = 17,
  kSearchItem = 20,
  kReplaceItem = 21,
  kLanguageHelpItem = 24,
  kUsageHelpItem = 25,
  kHelpOnHelpItem = 26,
  kAboutItem = 28,
};

struct Editor {
  std::string saved;  // the text as the file holds it; a difference is unsaved
  bool cut = false;   // the file was longer than the text, so it must not be saved over
  // The selection at the last event that was handled; KeepFocus puts it back.
  TextRange selection{0, 0};
  bool done = false;

  // Compares contents instead of tracking edits, so typing a letter and deleting it again counts
  // as unmodified.
  bool Modified() const { return ControlText(kText) != saved; }
};

void ShowTitle() {
  SetWindowTitle(gEditorTitle + " [" + std::string(LastPathPart(gEditorFileName)) + "]");
}

FileRequest EditorFileRequest(std::string_view title, std::string_view defaultExtension) {
  return {title,
          {{"Formulare (*.FOR)", "*.FOR"},
           {"Texte (*.TXT)", "*.TXT"},
           {"Anleitungen (*.DOC)", "*.DOC"},
           {"Export (*.EXP)", "*.EXP"},
           {"alle Dateien", "*.*"}},
          LastPathPart(gEditorFileName),
          defaultExtension};
}

// Answers whether the text was loaded.
bool LoadEditorText(Editor& editor, const std::string& path) {
  // A missing file is passed over without a message, and the text on screen stays.
  if (!FileExists(path)) return false;
  std::string text;
  size_t length = 0;
  const bool read = Succeeds([&] {
    OpenFile(kEditorChannel, path, OpenMode::kInput);
    // The length of the whole file, not of the part read, so that the two can be compared below.
    length = static_cast<size_t>(FileLength(kEditorChannel));
    text = ReadBytes(kEditorChannel, kLongestText);
  });
  // Runs after a failed read too, so that the channel is free for the next load.
  CloseFile(kEditorChannel);
  if (!read) {
    Tell(Message::kSevereError);
    return false;
  }
  if (length > kLongText) Tell(Message::kTextTooLong);
  // The text ends at the first zero byte; without one, find gives npos and min picks the full
  // size. This must precede the test for `cut`: "AB", a zero and "CD" make 5 bytes but a text of
  // 2, which counts as cut.
  text.resize(std::min(text.find('\0'), text.size()));
  SetControlText(kText, text);
  editor.saved = text;
  editor.cut = length > text.size();
  return true;
}

bool SaveEditorText(Editor& editor, const std::string& path) {
  // Read once, so that what is written and what is remembered as saved are the same text.
  const std::string text = ControlText(kText);
  if (!Succeeds([&] { ReplaceFile(path, text); })) {
    Tell(Message::kNotSaved);
    return false;
  }
  // Reached only after the write succeeded; a failure leaves the text marked as unsaved. The file
  // now holds exactly this text, so it is no longer cut.
  editor.saved = text;
  editor.cut = false;
  return true;
}

bool EditorSaveAsDialog(Editor& editor) {
  const std::string path = SaveFileDialog(EditorFileRequest("Text speichern", "ACS"));
  // An empty path means that no file was chosen. The editor takes the new name only once the text
  // is in the file.
  if (path.empty() || !SaveEditorText(editor, path)) return false;
  gEditorFileName = path;
  ShowTitle();
  return true;
}

// A text that was cut short on loading would lose its end over the file it came from.
bool Save(Editor& editor) {
  if (IsBlank(gEditorFileName) || editor.cut) return EditorSaveAsDialog(editor);
  return SaveEditorText(editor, gEditorFileName);
}

// The question appears only when there is something to lose.
bool MayDiscard(const Editor& editor) {
  return !editor.Modified() ||
         ShowMessage(MessageButtons::kYesNo, Message::kDiscardText) == kAnswerYes;
}

void EditorOpenDialog(Editor& editor) {
  // Asked before the file dialog, because LoadEditorText replaces the text at once.
  if (!MayDiscard(editor)) return;
  const std::string path = OpenFileDialog(EditorFileRequest("Text laden", ""));
  if (path.empty() || !LoadEditorText(editor, path)) return;
  gEditorFileName = path;
  ShowTitle();
}

void EditorNewText(Editor& editor) {
  if (ShowMessage(MessageButtons::kYesNo, Message::kDiscardText) != kAnswerYes) return;
  SetControlText(kText, "");
  // `saved` is emptied together with the control, or the empty text would count as modified.
  editor.saved.clear();
  editor.cut = false;
  gEditorFileName.clear();
  ShowTitle();
}

// Sets `done` only when the user agrees to leave; otherwise the loop in FormEditorWindow goes on.
void ConfirmEditorClose(Editor& editor) {
  if (!editor.Modified()) {
    editor.done = ShowMessage(MessageButtons::kYesNo, Message::kLeaveEditor) == kAnswerYes;
    return;
  }
  switch (ShowMessage(MessageButtons::kYesNoCancel, Message::kSaveBeforeLeaving)) {
    // A failed save or a dismissed file dialog answers false and keeps the editor open with its
    // text.
    case kAnswerYes: editor.done = Save(editor); break;
    case kAnswerNo: editor.done = true; break;
    default: break;
  }
}

void FormLanguageHelp() { HelpTopic("Formularsprache"); }
void EditorUsageHelp() { HelpTopic("Formulareditor"); }

void EditorMenuHandler(Editor& editor, int item) {
  switch (item) {
    case kNewItem: EditorNewText(editor); break;
    case kLoadItem: EditorOpenDialog(editor); break;
    case kSaveItem: Save(editor); break;
    case kSaveAsItem: EditorSaveAsDialog(editor); break;
    case kPrintItem: PrintEditorText(ControlText(kText)); break;
    case kEndItem: ConfirmEditorClose(editor); break;
    case kUndoItem: EditText(kText, TextEdit::kUndo); break;
    case kCutItem: EditText(kText, TextEdit::kCut); break;
    case kCopyItem: EditText(kText, TextEdit::kCopy); break;
    case kPasteItem: EditText(kText, TextEdit::kPaste); break;
    case kClearItem: EditText(kText, TextEdit::kClear); break;
    case kSearchItem: EditorSearchDialog(kText); break;
    case kReplaceItem: EditorReplaceDialog(kText); break;
    case kLanguageHelpItem: FormLanguageHelp(); break;
    case kUsageHelpItem: EditorUsageHelp(); break;
    case kHelpOnHelpItem: HelpOnHelp(); break;
    case kAboutItem: EditorAboutBox(); break;
    default: break;
  }
}

void ShowMenuStates() {
  const TextRange selection = SelectedRange(kText);
  // Equal ends mean a bare caret, which leaves nothing to cut, copy or clear.
  const bool selected = selection.start != selection.end;
  EnableMenuItem(kUndoItem, CanUndo(kText));
  for (const int item : {kCutItem, kCopyItem, kClearItem}) EnableMenuItem(item, selected);
}

// Taking the focus selects the whole text, which the user did not ask for.
void KeepFocus(const Editor& editor) {
  // While the text area has the focus, the user's own selection must not be touched.
  if (HasFocus(kText)) return;
  FocusControl(kText);
  const TextRange now = SelectedRange(kText);
  // Only a selection of the whole text is undone: with 500 characters, {0, 500} is replaced by the
  // remembered range, and any other range stays.
  if (now.start == 0 && now.end == ControlText(kText).size()) SelectRange(kText, editor.selection);
}

Rect EditorRect() {
  // Makes the main window current, so that ClientSize measures that one.
  const UseWindow main(WindowId::kMain);
  const Size client = ClientSize();
  return {10, 0, client.width, client.height};
}

}  // namespace

void FormEditorWindow() {
  const Window window = OpenWindow({.id = WindowId::kEditor,
                                    .title = "",
                                    .rect = EditorRect(),
                                    .shape = WindowShape::kSizable,
                                    .menu = gEditorMenu});
  ShowTitle();
  const Size client = ClientSize();
  AddControls({{TextArea(kText, {0, 0, client.width, client.height})}});
  Editor editor;
  if (!IsBlank(gEditorFileName)) LoadEditorText(editor, Trim(gEditorFileName));
  while (!editor.done) {
    // Comes before ShowMenuStates, since it can change the selection that the menu states depend
    // on.
    KeepFocus(editor);
    ShowMenuStates();
    const EventBlock event = NextEvent();
    // Menu events are let through whatever window they carry. Events of other windows are dropped
    // before they can overwrite the remembered selection.
    if (event.window != WindowId::kEditor && event.code != EventCode::kMenu) continue;
    editor.selection = SelectedRange(kText);
    if (event.code == EventCode::kClose) ConfirmEditorClose(editor);
    if (event.code == EventCode::kRedraw) {
      const Size size = ClientSize();
      // The client area may have a new size, so the text area is stretched to fill it again.
      MoveControl(kText, {0, 0, size.width, size.height});
    }
    if (event.code == EventCode::kMenu) EditorMenuHandler(editor, event.id);
    if (event.role == ButtonRole::kHelp) EditorUsageHelp();
  }
}

size_t FindInText(std::string_view text, const SearchRequest& request) {
  // Without matchCase both sides are put in upper case. The offset found is used on the original
  // text, so UpperCase has to keep the length.
  const std::string haystack = request.matchCase ? std::string(text) : UpperCase(text);
  const std::string wanted =
      request.matchCase ? std::string(request.wanted) : UpperCase(request.wanted);
  // An empty term would match at the caret; it counts as not found.
  if (wanted.empty()) return 0;
  size_t found = std::string::npos;
  if (!request.upwards) {
    // A hit that starts right at the caret counts: in "abcabc", "abc" is found at 1 from caret 0
    // and at 4 from caret 1.
    found = haystack.find(wanted, request.caret);
  } else if (request.caret == 0) {
    // Upwards from the very start, the search takes in the whole text from its end.
    found = haystack.rfind(wanted);
  } else if (request.caret > 2) {
    // A hit that ends in the two characters before the caret is passed over.
    const std::string_view before = std::string_view(haystack).substr(0, request.caret - 2);
    // In "ab ab ab" with the caret at 5, only the first 3 characters are searched for "ab", which
    // gives offset 0 and the answer 1.
    found = before.rfind(wanted);
  }
  return found == std::string::npos ? 0 : found + 1;
}

}  // namespace kob
