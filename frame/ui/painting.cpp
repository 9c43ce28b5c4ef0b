/*
 * Builds frames, etched lines, labels and panels from plain lines and filled rectangles in the
 * current window. The frames get their depth from DrawEdges, which takes one colour for the upper
 * and left sides and one for the lower and right, as if light fell from the top left. Nothing
 * drawn is remembered, so a repaint has to draw it all again, background first.
 */
#include "frame/ui/painting.h"

#include "frame/base/strings.h"

namespace kob {
namespace {

// The lower pair is drawn last, so its colour stays wherever it covers the upper pair.
void DrawEdges(Point topLeft, Point bottomRight, Colour upper, Colour lower) {
  const Point topRight{bottomRight.x, topLeft.y}, bottomLeft{topLeft.x, bottomRight.y};
  DrawLine(topLeft, topRight, upper);
  DrawLine(topLeft, bottomLeft, upper);
  DrawLine(bottomLeft, bottomRight, lower);
  DrawLine(topRight, bottomRight, lower);
}

}  // namespace

void PaintWindowBackground() {
  const Size client = ClientSize();
  FillRect({0, 0, client.width, client.height}, kBackgroundColour);
}

void DrawSunkenFrame(Point topLeft, Point bottomRight) {
  DrawEdges(topLeft, bottomRight, kGrey, kWhite);
}
void DrawRaisedFrame(Point topLeft, Point bottomRight) {
  DrawEdges(topLeft, bottomRight, kWhite, kGrey);
}

// The second frame lies `gap` pixels outside the given corners, so the caller must leave that much
// room around them.
void DrawDoubleFrame(Point topLeft, Point bottomRight, int gap) {
  DrawEdges(topLeft, bottomRight, kGrey, kGrey);
  DrawEdges({topLeft.x - gap, topLeft.y - gap}, {bottomRight.x + gap, bottomRight.y + gap}, kWhite,
            kWhite);
}

void DrawEtchedHLine(Point from, int length, Colour colour) {
  DrawLine({from.x, from.y + 1}, {from.x + length, from.y + 1}, kWhite);
  DrawLine(from, {from.x + length, from.y}, colour);
}

void DrawEtchedVLine(Point from, int length, Colour colour) {
  DrawLine({from.x + 1, from.y}, {from.x + 1, from.y + length}, kWhite);
  DrawLine(from, {from.x, from.y + length}, colour);
}

// A text wider than the window gets a negative start and loses both its ends.
void DrawCentredTextAt(std::string_view text, int y, Colour colour, const Font& font) {
  DrawText({(ClientSize().width - TextSize(text, font).width) / 2, y}, text, colour, font);
}

void DrawLabels(std::span<const MaskLabel> labels, Colour colour) {
  for (const auto& [column, row, text] : labels) {
    DrawText(Cell(column, row), ReplaceAll(text, "&", ""), colour);
    // The index of "&" is also the column of the letter behind it once the "&" is gone: "Na&me" at
    // column 10 is underlined at 12. Of several, only the first gets a line.
    const size_t letter = std::string_view(text).find('&');
    if (letter == std::string_view::npos) continue;
    const Point under = Cell(column + static_cast<int>(letter), row + 1);
    DrawLine({under.x, under.y - 3}, {under.x + kCellWidth, under.y - 3}, colour);
  }
}

// The frame's lines run up to two pixels outside the cells, so the cells stay whole for text and
// neighbours must leave that room. This only draws; it adds nothing to gPanels.
void DrawPanels(int column, int row, int width, int lines) {
  const auto [left, top] = Cell(column, row);
  const auto [right, bottom] = Cell(column + width, row + lines);
  FillRect(Cells(column, row, width, lines), kFieldColour);
  DrawLine({left - 2, top - 2}, {right + 2, top - 2}, kGrey);
  DrawLine({left - 2, top - 2}, {left - 2, bottom + 2}, kGrey);
  DrawLine({left - 1, top - 1}, {right, top - 1}, kFieldTextColour);
  DrawLine({left - 1, top - 1}, {left - 1, bottom - 1}, kFieldTextColour);
  DrawLine({left - 1, bottom + 1}, {right + 1, bottom + 1}, kFieldColour);
  DrawLine({right + 1, top - 1}, {right + 1, bottom + 1}, kFieldColour);
}

}  // namespace kob
