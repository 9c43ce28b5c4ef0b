/*
 * Builds the toolkit widget for a control and turns its signals into posted events. NewWidget
 * fills a Notifier with the window, the control's id and its role, then picks the builder that
 * connects it. The widgets are children of the shell's canvas, which therefore must exist first.
 * Controls have to be made in order, because a radio button looks at the one before it to find its
 * group. FitCaption is a separate step that needs the widget's final size.
 */
#include "platform/qt/widgets.h"

#include <qdrawutil.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>

#include "platform/qt/text_area.h"
#include "platform/qt/toolkit.h"

namespace kob {
namespace {

constexpr int kDropDownHeight = 21;
constexpr int kSmallestFontPixels = 9;

// An etched frame with its caption let into the top line.
class EtchedBox : public QLabel {
 public:
  using QLabel::QLabel;

 private:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The frame's top line runs through the middle of the caption: with a font height of 16 it
    // starts at y 8.
    const int top = text().isEmpty() ? 0 : fontMetrics().height() / 2;
    qDrawShadeRect(&painter, rect().adjusted(0, top, 0, 0), palette(), /*sunken=*/true);
    if (text().isEmpty()) return;
    const QRect caption(6, 0, fontMetrics().horizontalAdvance(text()) + 6, fontMetrics().height());
    // Drawn after the frame, to wipe out the line behind the caption.
    painter.fillRect(caption, ToQt(kLightGrey));
    painter.drawText(caption, Qt::AlignCenter, text());
  }
};

class TabbedEntries : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 private:
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    if (selected) painter->fillRect(option.rect, option.palette.highlight());
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(option.font);
    QTextOption layout(Qt::AlignVCenter);
    layout.setWrapMode(QTextOption::NoWrap);
    // Tab stops are seven digits apart, so columns line up from one entry to the next.
    layout.setTabStopDistance(option.fontMetrics.horizontalAdvance("0000000"));
    painter->drawText(option.rect.adjusted(3, 0, 0, 0), index.data(kEntryTextRole).toString(),
                      layout);
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    // Only the height counts: the list has no horizontal scroll bar, and paint does not wrap.
    return {1, option.fontMetrics.height() + 2};
  }
};

// Turning the wheel over a closed list would change an account unnoticed.
class DropDownBox : public QComboBox {
 public:
  using QComboBox::QComboBox;

  void showPopup() override {
    // The popup would otherwise be no wider than the closed box and cut long entries. The width
    // must be set before the base class lays the popup out.
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 24);
    QComboBox::showPopup();
  }

 private:
  void wheelEvent(QWheelEvent*) override {}
};

// Posts the control's event, with the arguments of any signal.
struct Notifier {
  // Taking no arguments lets one functor serve clicked, textEdited and the others, since the
  // toolkit drops the arguments a slot does not accept.
  void operator()() const { PostEvent(event); }
  EventBlock event;
};

template <class Kind>
QWidget* NewButton(Shell& shell, const Control& control, Notifier notify) {
  auto* button = new Kind(ToQt(control.caption), shell.canvas);
  QObject::connect(button, &QAbstractButton::clicked, notify);
  if constexpr (std::is_same_v<Kind, QPushButton>) {
    // With this on, Enter presses a push button that has the focus; without it, only Space does,
    // unless the button is the default one.
    button->setAutoDefault(shell.IsDialog());
    button->setDefault(control.role == ButtonRole::kDefault);
  }
  if constexpr (std::is_same_v<Kind, QRadioButton>) {
    // Radio buttons made one after another share a group, and any other control between them
    // starts a new one. In radio, radio, label, radio, the first two exclude each other and the
    // last stands alone. The group belongs to the first button of its run and goes with it.
    const auto* before = shell.controls.empty() ? nullptr : shell.controls.back().widget;
    const auto* neighbour = qobject_cast<const QRadioButton*>(before);
    (neighbour ? neighbour->group() : new QButtonGroup(button))->addButton(button);
  }
  return button;
}

QWidget* NewEdit(Shell& shell, Notifier notify) {
  auto* edit = new QLineEdit(shell.canvas);
  // Sent for the user's edits only; setting the text from code posts nothing.
  QObject::connect(edit, &QLineEdit::textEdited, notify);
  return edit;
}

QWidget* NewTextArea(Shell& shell, Notifier notify) {
  auto* area = NewTextAreaWidget(shell.canvas);
  area->setFont(ToQt(kFixedFont));
  area->setLineWrapMode(QPlainTextEdit::NoWrap);
  area->setTabStopDistance(8 * kCellWidth);
  // Unlike textEdited on a line edit, this signal also comes when code changes the text.
  QObject::connect(area, &QPlainTextEdit::textChanged, notify);
  return area;
}

QWidget* NewListBox(Shell& shell, const Control& control, Notifier notify) {
  auto* list = new QListWidget(shell.canvas);
  list->setItemDelegate(new TabbedEntries(list));
  list->setUniformItemSizes(true);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QObject::connect(list, &QListWidget::itemSelectionChanged, notify);
  // The selection signal stays silent when the selected entry is clicked again, so the click is
  // connected too. A click that changes the selection sets off both.
  QObject::connect(list, &QListWidget::itemClicked, notify);
  if (control.opens != kNoControl) {
    // A double click acts for another control, the one named by `opens`, as if that had been used.
    QObject::connect(list, &QListWidget::itemDoubleClicked,
                     Notifier{{EventCode::kControl, shell.id, control.opens}});
  }
  return list;
}

QWidget* NewDropDown(Shell& shell, Notifier notify) {
  auto* box = new DropDownBox(shell.canvas);
  box->setMaxVisibleItems(16);
  box->setFixedHeight(kDropDownHeight);
  // Comes when the user picks an entry, even the same one again, but not when code sets the index.
  QObject::connect(box, &QComboBox::activated, notify);
  return box;
}

QWidget* NewLabel(Shell& shell, const Control& control) {
  constexpr Qt::AlignmentFlag kAlignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
  const bool boxed = control.kind == ControlKind::kGroupBox || control.kind == ControlKind::kFrame;
  QLabel* label = boxed ? new EtchedBox(shell.canvas) : new QLabel(shell.canvas);
  label->setTextFormat(Qt::PlainText);
  label->setText(ToQt(control.caption));
  label->setWordWrap(!boxed);
  // The table is indexed by the control's alignment, so its order must follow that enum.
  label->setAlignment(kAlignments[static_cast<int>(control.align)] | Qt::AlignTop);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Keeps the box behind the controls that stand inside it, whatever the order they were made in.
  if (boxed) label->lower();
  if (control.kind == ControlKind::kIcon) {
    // Rendered in device pixels to stay sharp: a 32 by 32 rectangle at a ratio of 2 gets a 64 by
    // 64 image, which the label scales back.
    const QSize size = ToQt(control.rect).size() * label->devicePixelRatio();
    label->setPixmap(QPixmap::fromImage(RenderBitmap(ProgramPicture(), size)));
    label->setScaledContents(true);
  }
  return label;
}

bool CaptionFits(const QWidget& widget, const QFontMetrics& metrics) {
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
    // A checkable button loses room to its indicator: at a width of 100 its caption may take 79
    // pixels, on a push button 94.
    const int room = widget.width() - (button->isCheckable() ? 21 : 6);
    // The flag leaves the ampersand of an access letter out of the measured width.
    return metrics.size(Qt::TextShowMnemonic, button->text().trimmed()).width() <= room;
  }
  const auto* label = qobject_cast<const QLabel*>(&widget);
  if (!label) return true;
  if (!label->wordWrap()) return metrics.horizontalAdvance(label->text()) <= widget.width() - 14;
  const QRect needed = metrics.boundingRect(widget.rect(), Qt::TextWordWrap, label->text());
  // The width is tested as well, because a single word too long to wrap makes the needed rectangle
  // wider than the label.
  return needed.width() <= widget.width() && needed.height() <= widget.height() + 1;
}

}  // namespace

QWidget* NewWidget(Shell& shell, const Control& control) {
  const Notifier notify{{EventCode::kControl, shell.id, control.id, control.role}};
  switch (control.kind) {
    case ControlKind::kButton: return NewButton<QPushButton>(shell, control, notify);
    case ControlKind::kRadio: return NewButton<QRadioButton>(shell, control, notify);
    case ControlKind::kCheckBox: return NewButton<QCheckBox>(shell, control, notify);
    case ControlKind::kEdit: return NewEdit(shell, notify);
    case ControlKind::kTextArea: return NewTextArea(shell, notify);
    case ControlKind::kListBox: return NewListBox(shell, control, notify);
    case ControlKind::kDropDown: return NewDropDown(shell, notify);
    default: return NewLabel(shell, control);
  }
}

void FitCaption(QWidget& widget, QFont font) {
  // Steps down one pixel at a time and stops at the smallest size even if the caption is still too
  // wide. The font must have a pixel size: one set in points reports -1 and is used unchanged.
  while (font.pixelSize() > kSmallestFontPixels && !CaptionFits(widget, QFontMetrics(font))) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  widget.setFont(font);
}

}  // namespace kob
