/*
 * Paints a screenful of a list in text cells: the grid, then the titles and rows over it, and last
 * the bar of the current row.
 */
#include "output/lists/list_view.h"

#include "frame/ui/painting.h"
#include "output/forms/placeholders.h"

namespace kob {
namespace {

void DrawRowColumns(const ListView& view) {
  for (const int x : ColumnLines(view)) {
    DrawEtchedVLine({x, 0}, kLineHeight, kBlack);
    DrawEtchedVLine({x, kLineHeight + 1}, view.rowCount * kLineHeight);
  }
}

}  // namespace

void DrawListView(const ListView& view, std::span<const int32_t> records) {
  const int width = ClientSize().width;
  // The grid comes first, so that it never strikes through an amount too wide for its column.
  DrawEtchedHLine(Cell(0, 1), width, kBlack);
  for (int k = 0; k < view.rowCount; ++k) DrawEtchedHLine(Cell(0, k + 2), width);
  DrawRowColumns(view);

  DrawText(Cell(-view.offset, 0), PadRowColumns(view.columns, " "), kHeadingColour);
  for (int k = 0; k < view.rowCount && k < std::ssize(records); ++k) {
    gListRow = view.top + k;
    DrawText(Cell(-view.offset, k + 1), ListFieldSource(view.columns, view.kind, records[k]),
             view.rowColour);
  }
  // The bar inverts what is already drawn, so it must come after the text. A current row outside
  // the shown ones gets none.
  const int32_t marked = view.current - view.top;
  if (marked >= 0 && marked < view.rowCount)
    InvertRect({0, Cell(0, marked + 1).y, width, kLineHeight});
}

std::vector<int> ColumnLines(const ListView& view) {
  std::vector<int> lines;
  int characters = -view.offset;
  for (const ListColumn& column : view.columns) {
    // One blank character parts the columns, hence the increment after each line. With offset 0
    // and widths 5 and -3 the lines are at 40 and 72.
    characters += std::abs(column.width);
    lines.push_back(characters++ * kCellWidth);
  }
  return lines;
}

}  // namespace kob
