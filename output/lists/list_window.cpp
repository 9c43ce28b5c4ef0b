/*
 * Runs an event loop of its own over a fixed set of record numbers. ShowRecordList passes the
 * numbers through a scratch file; ListWindow reads them from the channel and alternates Paint and
 * Handle until a result is set. The handlers move the current row and the offset without minding
 * the limits. Paint, which runs before the next event, brings both back into range and works out
 * the row count, the top row and the fitted columns that the mouse handling relies on. Changed
 * columns go into the caller's layout text, which Paint parses afresh.
 */
#include "output/lists/list_window.h"

#include <algorithm>
#include <optional>

#include "frame/base/directories.h"
#include "frame/store/number_list.h"
#include "frame/store/registry.h"
#include "frame/ui/help.h"
#include "frame/ui/main_window.h"
#include "frame/ui/painting.h"
#include "output/lists/list_designer.h"
#include "output/lists/list_output.h"
#include "output/lists/list_view.h"
#include "platform/folders.h"

namespace kob {
namespace {

// Counts rows when paging up and down, characters when paging sideways.
constexpr int kPage = 10;
constexpr int kRowsPerNotch = 3;
// Neighbouring lines are at least one cell of 8 pixels apart, so grips of 3 cannot overlap; grips
// of 4 could.
constexpr int kGripWidth = 3;  // to either side of a column line

// Compared with the id of a menu event, so the numbers must agree with gListMenu.
enum ListCommand {
  kCloseItem = 1,
  kForwardItem = 4,
  kBackItem = 5,
  kFirstItem = 7,
  kLastItem = 8,
  kPrintItem = 11,
  kExportItem = 13,
  kDesignItem = 16,
  kHelpItem = 19,
  kHelpOnHelpItem = 21,
};

// The state at the press. Each movement works the width out from it anew, so that rounding to
// whole characters does not add up.
struct ColumnDrag {
  size_t column;
  int startX, startWidth;
};

struct List {
  RecordNumberList records;
  ListMode mode;
  std::string_view title;
  // The caller's own string, so a dragged width reaches the caller however the window ends.
  std::string& layout;
  ListView view;
  ColumnFit fit = {};
  std::optional<ColumnDrag> drag = {};
  std::optional<int32_t> result = {};  // ends the window

  // Also 0 for an empty list, which keeps the limits of the current row in order. The cast comes
  // before the subtraction because an unsigned 0 less 1 would wrap.
  int32_t LastRow() const { return std::max(static_cast<int32_t>(records.size()) - 1, 0); }
  int Width() const { return static_cast<int>(PadRowColumns(view.columns, " ").size()); }
};

// Carries a position from one range over to another and drops the fraction: 5 of 20 becomes 25 of
// 100. A list of one row has the range 0, hence the test.
int32_t Scaled(int64_t value, int64_t to, int64_t from) {
  return from == 0 ? 0 : static_cast<int32_t>(value * to / from);
}

void Paint(List& list) {
  ListView& view = list.view;
  // The heading takes one line, so 400 pixels give 24 rows. Below one row the limits for the top
  // row, two lines down, would cross.
  view.rowCount = std::max(ClientSize().height / kLineHeight - 1, 1);
  view.current = std::clamp(view.current, 0, list.LastRow());
  // Scrolls no further than the current row needs: with 10 rows, top 3 and current 25, the top
  // becomes 16.
  view.top = std::clamp(view.top, view.current - view.rowCount + 1, view.current);
  const auto shown = std::span(list.records)
                         .subspan(view.top)
                         .first(std::min<size_t>(view.rowCount, list.records.size() - view.top));
  // Whatever has changed the layout since, a dragged column or the designer, shows at once. The
  // columns widen to the widest value shown since the window opened, and keep that width.
  const ListColumnDefinition columns = ParseLayout(list.layout);
  MeasureColumns(columns, view.kind, shown, static_cast<int32_t>(list.records.size()), list.fit);
  view.columns = FittedColumns(columns, list.fit);
  // Width() counts the fitted columns, so these must be set first.
  view.offset = std::clamp(view.offset, 0, list.Width());
  PaintWindowBackground();
  DrawListView(view, shown);
  SetVerticalScroll(Scaled(view.current, kScrollRange, list.LastRow()));
  SetHorizontalScroll(Scaled(view.offset, kScrollRange, list.Width()));
}

// In view mode Enter and a second click thus do nothing. The index is valid because Paint has
// clamped the current row since the last event.
void Pick(List& list) {
  if (list.mode != ListMode::kPick) return;
  list.result = list.records.empty() ? kNoRecord : list.records[list.view.current];
}

void RunCommand(List& list, int item) {
  switch (item) {
    case kCloseItem: list.result = kNoRecord; break;
    case kForwardItem: ++list.view.current; break;
    case kBackItem: --list.view.current; break;
    case kFirstItem: list.view.current = 0; break;
    case kLastItem: list.view.current = list.LastRow(); break;
    case kPrintItem: ListPrintDialog(list.view.kind, list.layout, list.records, list.title); break;
    case kExportItem: ListExportDialog(list.view.kind, list.layout, list.records); break;
    case kDesignItem: ListDesigner(list.view.kind, list.layout); break;
    case kHelpItem: HelpTopic("Liste"); break;
    case kHelpOnHelpItem: HelpOnHelp(); break;
    default: break;
  }
}

void ListWindowPopup(List& list, Point at) {
  constexpr const char* kEntries[] = {"-Objektmanager",        "-", "Liste &drucken...",  "-",
                                      "Liste &exportieren...", "-", "Liste &anpassen...", "-",
                                      "&zurück"_ansi};
  // Entries go by their place in kEntries, counted from 0 with the dividers, so a line put in
  // between shifts these numbers. The last entry, 8, has no pair and just closes the menu.
  constexpr std::pair<int, ListCommand> kCommands[] = {
      {2, kPrintItem}, {4, kExportItem}, {6, kDesignItem}};
  const int chosen = ShowPopupMenu(at, kEntries);
  for (const auto& [entry, command] : kCommands) {
    if (chosen == entry) RunCommand(list, command);
  }
}

void HandleKey(List& list, Key key) {
  switch (key) {
    case Key::kEnter: Pick(list); break;
    case Key::kEscape: RunCommand(list, kCloseItem); break;
    case Key::kHome: RunCommand(list, kFirstItem); break;
    case Key::kEnd: RunCommand(list, kLastItem); break;
    case Key::kF1: RunCommand(list, kHelpItem); break;
    case Key::kUp: --list.view.current; break;
    case Key::kDown: ++list.view.current; break;
    case Key::kPageUp: list.view.current -= kPage; break;
    case Key::kPageDown: list.view.current += kPage; break;
    case Key::kLeft: --list.view.offset; break;
    case Key::kRight: ++list.view.offset; break;
    default: break;
  }
}

std::optional<ColumnDrag> GripAt(const ListView& view, Point at) {
  const std::vector<int> lines = ColumnLines(view);
  for (size_t i = 0; at.y < kLineHeight && i < lines.size(); ++i) {
    // Keeps the width as fitted on the screen, sign included, since the drag starts from what the
    // user sees.
    if (std::abs(at.x - lines[i]) <= kGripWidth) return ColumnDrag{i, at.x, view.columns[i].width};
  }
  return std::nullopt;
}

void DragColumn(List& list, int x) {
  const auto [column, startX, startWidth] = *list.drag;
  // A column of -10 dragged 20 pixels to the right gives (80 + 20) / 8 = 12 and is stored as -12.
  // The lower limit of 1 also keeps the sign from getting lost in a 0.
  const int width =
      std::clamp((std::abs(startWidth) * kCellWidth + x - startX) / kCellWidth, 1, kWidestColumn);
  list.view.columns[column].width = startWidth < 0 ? -width : width;
  // The other columns keep the widths that the user gave them.
  ListColumnDefinition columns = ParseLayout(list.layout);
  if (column < columns.size()) columns[column].width = list.view.columns[column].width;
  list.layout = LayoutText(columns);
}

// With the left button down. Held beyond the first or the last row, it scrolls.
void HandleLeftButton(List& list, const EventBlock& event) {
  const bool press = event.code == EventCode::kMouseButton;
  // Each press decides anew whether a column is dragged or a row marked, and the movements after
  // it follow that choice.
  if (press) list.drag = GripAt(list.view, event.mouse);
  if (list.drag) return DragColumn(list, event.mouse.x);
  // With 10 rows, y = 40 is row 1, the second one. The limits -1 and 10 lie one row outside the
  // view, so Paint then scrolls by a single row.
  const int line = std::clamp(event.mouse.y / kLineHeight - 1, -1, list.view.rowCount);
  if (press && line < 0) return;
  // The first click on a row only marks it; a press on the marked row picks it.
  if (press && list.view.top + line == list.view.current) Pick(list);
  list.view.current = list.view.top + line;
}

void Handle(List& list, const EventBlock& event) {
  ListView& view = list.view;
  switch (event.code) {
    case EventCode::kKey: HandleKey(list, event.key); break;
    case EventCode::kMenu: RunCommand(list, event.id); break;
    case EventCode::kClose: RunCommand(list, kCloseItem); break;
    case EventCode::kMouseButton:
      if (event.buttons == MouseButtons::kRight) ListWindowPopup(list, event.mouse);
      // A right press fails the test for the left button below, so nothing more happens to it.
      [[fallthrough]];
    case EventCode::kMouse:
      if (event.buttons == MouseButtons::kLeft) HandleLeftButton(list, event);
      break;
    case EventCode::kWheel: view.current += event.id * kRowsPerNotch; break;
    case EventCode::kLineUp: --view.current; break;
    case EventCode::kLineDown: ++view.current; break;
    case EventCode::kPageUp: view.current -= kPage; break;
    case EventCode::kPageDown: view.current += kPage; break;
    case EventCode::kLineLeft: --view.offset; break;
    case EventCode::kLineRight: ++view.offset; break;
    case EventCode::kPageLeft: view.offset -= kPage; break;
    case EventCode::kPageRight: view.offset += kPage; break;
    case EventCode::kVerticalThumb:
      view.current = Scaled(event.id, list.LastRow(), kScrollRange);
      break;
    case EventCode::kHorizontalThumb:
      view.offset = Scaled(event.id, list.Width(), kScrollRange);
      break;
    default: break;
  }
}

// Hovering changes the pointer and nothing else, so it needs no repaint.
EventBlock NextActingEvent(const ListView& view) {
  for (;;) {
    const EventBlock event = NextEvent();
    if (event.code != EventCode::kMouse || event.buttons == MouseButtons::kLeft) return event;
    SetPointer(GripAt(view, event.mouse) ? Pointer::kSizing : Pointer::kArrow);
  }
}

}  // namespace

int32_t ListWindow(ListKind kind, ListMode mode, std::string_view title, std::string& layout) {
  // The row count of 0 and the empty columns last only until the first Paint, which precedes any
  // event.
  List list{ReadRecordNumberList(kListChannel), mode, title, layout, {kind, {}, kHeadingColour, 0}};
  const Window window = OpenWindow({.id = WindowId::kList,
                                    .title = title,
                                    .shape = WindowShape::kMaximised,
                                    .scrollBars = ScrollBars::kBoth,
                                    .menu = gListMenu});
  while (!list.result) {
    Paint(list);
    Handle(list, NextActingEvent(list.view));
  }
  return *list.result;
}

int32_t ShowRecordList(std::span<const int32_t> records, std::string_view fileName, ListKind kind,
                       ListMode mode, std::string_view title, std::string& layout) {
  if (records.empty()) return kNoRecord;
  WriteRecordNumberList(kListChannel, fileName, records);
  OpenFile(kListChannel, TempFilePath(fileName), OpenMode::kInput);
  const int32_t picked = ListWindow(kind, mode, title, layout);
  CloseFile(kListChannel);
  DeleteFile(TempFilePath(fileName));
  return picked;
}

int32_t PickSearchHit(std::span<const int32_t> hits, ListKind kind, std::string_view title,
                      std::string& layout) {
  // An empty set passes on to ShowRecordList, which opens no window and answers kNoRecord.
  if (hits.empty()) Beep();
  if (hits.size() == 1) return hits.front();
  return ShowRecordList(hits, "Liste.TMP", kind, ListMode::kPick, title, layout);
}

}  // namespace kob
