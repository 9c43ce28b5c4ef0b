// The picture of a list, which the list window and the booking editor share: a heading, rows of one
// line each, and a grid.
#pragma once

#include <span>

#include "output/lists/layout.h"
#include "platform/drawing.h"

namespace kob {

struct ListView {
  ListKind kind;
  ListColumnDefinition columns;
  Colour rowColour;
  int rowCount;     // that there is room for
  int32_t top = 0;  // the first row shown
  int32_t current = 0;
  int offset = 0;  // in characters, to the left
};

// `records` are those of the rows from the top one on. The record buffers of the kind are used up.
void DrawListView(const ListView& view, std::span<const int32_t> records);

// Where the line behind each column is.
std::vector<int> ColumnLines(const ListView& view);

}  // namespace kob
