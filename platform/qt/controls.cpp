/*
 * Gives the program access to the widgets of the current window by control id. AddControls makes
 * them and records each with its description in the shell's list; the other functions look the id
 * up there, so a control must be added first and is out of reach while another window is current.
 * An id that is not there, or a control of the wrong kind, raises an illegal call. Setting texts,
 * entries or selections blocks the widget's signals, so that the program's own changes don't pass
 * for the user's.
 */
#include "platform/controls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "platform/error.h"
#include "platform/qt/text_area.h"
#include "platform/qt/toolkit.h"
#include "platform/qt/widgets.h"

namespace kob {
namespace {

// Null means a control of another kind. An id that is not there throws in ControlWidget, so a
// chain of these tests never takes it for a mismatch.
template <class Widget>
Widget* If(ControlId id) {
  return qobject_cast<Widget*>(ControlWidget(id));
}

template <class Widget>
Widget& As(ControlId id) {
  if (auto* widget = If<Widget>(id)) return *widget;
  throw RunTimeError(ErrorNumber::kIllegalCall);
}

// The result points into the vector, so it holds only until controls are next added. Of several
// matches the first one counts.
template <class Predicate>
const PlacedControl* FindIn(const std::vector<PlacedControl>& controls, Predicate matches) {
  const auto found = std::ranges::find_if(controls, matches);
  return found == controls.end() ? nullptr : &*found;
}

}  // namespace

const PlacedControl* Shell::Find(ControlId control) const {
  return FindIn(controls, [&](const PlacedControl& p) { return p.control.id == control; });
}

const PlacedControl* Shell::Find(ButtonRole role) const {
  return FindIn(controls, [&](const PlacedControl& p) { return p.control.role == role; });
}

const PlacedControl* Shell::Find(const QWidget* widget) const {
  return FindIn(controls, [&](const PlacedControl& p) { return p.widget == widget; });
}

QWidget* ControlWidget(ControlId id) {
  if (const PlacedControl* placed = CurrentShell().Find(id)) return placed->widget;
  throw RunTimeError(ErrorNumber::kIllegalCall);
}

void AddControls(std::span<const Control> controls) {
  Shell& shell = CurrentShell();
  for (const Control& control : controls) {
    QWidget* widget = NewWidget(shell, control);
    widget->setGeometry(ToQt(control.rect));
    FitCaption(*widget, widget->font());
    const bool takesText =
        control.kind == ControlKind::kEdit || control.kind == ControlKind::kTextArea;
    // Outside dialogs only the text controls take the focus, so a click on a button leaves the
    // keys where they were.
    if (!shell.IsDialog() && !takesText) widget->setFocusPolicy(Qt::NoFocus);
    // A widget added to a window that is already visible stays hidden until it is shown.
    widget->show();
    shell.controls.push_back({control, widget});
  }
}

void MoveControl(ControlId id, Rect rect) { ControlWidget(id)->setGeometry(ToQt(rect)); }
void SetControlFont(ControlId id, const Font& font) { FitCaption(*ControlWidget(id), ToQt(font)); }
void EnableControl(ControlId id, bool enabled) { ControlWidget(id)->setEnabled(enabled); }

void FocusControl(ControlId id) {
  QWidget* widget = ControlWidget(id);
  widget->setFocus();
  // A button given the focus shows it, as one reached by Tab does: Enter and Space press it.
  if (If<QAbstractButton>(id)) widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
  // With everything selected, the first key typed replaces the old content.
  if (auto* edit = If<QLineEdit>(id)) edit->selectAll();
}

void FocusWindow() {
  Shell& shell = CurrentShell();
  // Moves the focus only when one of the listed controls has it.
  if (shell.Find(shell.focusWidget())) shell.canvas->setFocus();
}

// The button swaps pictures while it is held down. Each handler keeps its own copy of the handle,
// so the caller may let go of the bitmaps.
void SetButtonPictures(ControlId id, const Bitmap& plain, const Bitmap& selected) {
  auto* button = &As<QAbstractButton>(id);
  const Size size = BitmapSize(plain);
  button->setIconSize(QSize(size.width, size.height).boundedTo(button->size()));
  const auto showing = [button](const Bitmap& bitmap) {
    // Needs the icon size set above. An icon of 32 on a screen with a pixel ratio of 2 is rendered
    // at 64, which keeps it sharp.
    const QSize pixels = button->iconSize() * button->devicePixelRatio();
    return [=] { button->setIcon(QPixmap::fromImage(RenderBitmap(bitmap, pixels))); };
  };
  QObject::connect(button, &QAbstractButton::pressed, showing(selected));
  QObject::connect(button, &QAbstractButton::released, showing(plain));
  showing(plain)();
}

void SetControlHint(ControlId id, std::string_view hint) {
  ControlWidget(id)->setToolTip(ToQt(hint));
}

// The label is tried last and through As, so a control without a text of its own, such as a list
// box, raises an illegal call.
std::string ControlText(ControlId id) {
  if (auto* edit = If<QLineEdit>(id)) return FromQt(edit->text());
  if (auto* button = If<QAbstractButton>(id)) return FromQt(button->text());
  if (auto* box = If<QComboBox>(id)) return FromQt(box->currentText());
  if (auto* area = If<QPlainTextEdit>(id)) return AreaText(*area);
  return FromQt(As<QLabel>(id).text());
}

void SetControlText(ControlId id, std::string_view text) {
  QWidget* widget = ControlWidget(id);
  const QSignalBlocker quiet(widget);
  // Text areas and edit fields return early: only captions, which can't scroll, go on to be
  // fitted.
  if (auto* area = If<QPlainTextEdit>(id)) return SetAreaText(*area, text);
  if (auto* edit = If<QLineEdit>(id)) return edit->setText(ToQt(text));
  if (auto* button = If<QAbstractButton>(id)) {
    button->setText(ToQt(text));
  } else {
    As<QLabel>(id).setText(ToQt(text));
  }
  FitCaption(*widget, CurrentShell().canvas->font());
}

// The program counts a line end as two characters, the document as one. In "ab\r\ncd" the c is at
// 4 for the program and at 3 in the document. The start is never after the end, whichever way the
// user dragged.
TextRange SelectedRange(ControlId id) {
  const auto& area = As<QPlainTextEdit>(id);
  const QTextCursor cursor = area.textCursor();
  return {WithLineEnds(*area.document(), cursor.selectionStart()),
          WithLineEnds(*area.document(), cursor.selectionEnd())};
}

void SelectRange(ControlId id, TextRange range) {
  auto& area = As<QPlainTextEdit>(id);
  const QSignalBlocker quiet(area);
  QTextCursor cursor = area.textCursor();
  // The first call sets both ends of the selection, the second moves one and leaves the anchor.
  // The cursor is a copy, so nothing shows before it is handed back to the area.
  cursor.setPosition(WithoutLineEnds(*area.document(), range.start));
  cursor.setPosition(WithoutLineEnds(*area.document(), range.end), QTextCursor::KeepAnchor);
  area.setTextCursor(cursor);
}

void ReplaceSelection(ControlId id, std::string_view text) {
  auto& area = As<QPlainTextEdit>(id);
  const QSignalBlocker quiet(area);
  // Without a selection the text goes in at the cursor. Line ends are brought to the document's
  // single character first.
  area.textCursor().insertText(ToQt(text).replace("\r\n", "\n"));
}

void EditText(ControlId id, TextEdit edit) {
  auto& area = As<QPlainTextEdit>(id);
  const QSignalBlocker quiet(area);
  switch (edit) {
    case TextEdit::kUndo: area.undo(); break;
    case TextEdit::kCut: area.cut(); break;
    case TextEdit::kCopy: area.copy(); break;
    case TextEdit::kPaste: area.paste(); break;
    // Unlike a cut, this leaves the clipboard as it was.
    case TextEdit::kClear: area.textCursor().removeSelectedText(); break;
  }
}

bool CanUndo(ControlId id) { return As<QPlainTextEdit>(id).document()->isUndoAvailable(); }
bool HasFocus(ControlId id) { return ControlWidget(id)->hasFocus(); }

bool IsChecked(ControlId id) { return As<QAbstractButton>(id).isChecked(); }
void SetChecked(ControlId id, bool checked) { As<QAbstractButton>(id).setChecked(checked); }

void SetEntries(ControlId id, std::span<const std::string> entries) {
  const QSignalBlocker quiet(ControlWidget(id));
  if (auto* box = If<QComboBox>(id)) {
    QStringList texts;
    for (const std::string& entry : entries) texts += ToQt(entry);
    box->clear();
    box->addItems(texts);
    // Filling an empty combo box makes Qt choose the first entry, which nobody has selected yet.
    return box->setCurrentIndex(kNoSelection);
  }
  auto& list = As<QListWidget>(id);
  list.clear();
  for (const std::string& entry : entries) {
    // The list shows the entry without the blanks around it, while the full text stays with the
    // item: "  12 Kasse" reads "12 Kasse".
    auto* item = new QListWidgetItem(ToQt(entry).trimmed());
    item->setData(kEntryTextRole, ToQt(entry));
    list.addItem(item);
  }
}

int SelectedEntry(ControlId id) {
  if (auto* box = If<QComboBox>(id)) return box->currentIndex();
  const auto& list = As<QListWidget>(id);
  // Asks for the selected item and not for the current row, since a list can have a current row
  // with nothing selected.
  return list.selectedItems().isEmpty() ? kNoSelection : list.row(list.selectedItems().front());
}

void SelectEntry(ControlId id, int index) {
  const QSignalBlocker quiet(ControlWidget(id));
  if (auto* box = If<QComboBox>(id)) return box->setCurrentIndex(index);
  // Moves the current row and the selection together, so that SelectedEntry reports this row.
  As<QListWidget>(id).setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

}  // namespace kob
