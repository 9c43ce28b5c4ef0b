// The look that the windows draw for themselves: frames, etched lines, panels, and text on the grid
// of the fixed font. All of it goes into the current window.
#pragma once

#include <string_view>
#include <vector>

#include "platform/windows.h"

namespace kob {

// The colours by what they are for.
inline constexpr Colour kBackgroundColour = kLightGrey;
inline constexpr Colour kHeadingColour{200, 0, 0};
inline constexpr Colour kLabelColour = kBlue;
inline constexpr Colour kFieldTextColour = kBlack;
inline constexpr Colour kFieldColour = kWhite;

inline constexpr Font gMainFont{.height = 16};
inline constexpr Font gMainFont2{.height = kLineHeight * 9 / 10};

// From columns and rows of the fixed font to pixels.
constexpr Point Cell(double column, double row) {
  return {static_cast<int>(column * kCellWidth), static_cast<int>(row * kLineHeight)};
}
constexpr Rect Cells(double column, double row, double columns, double rows) {
  const Point corner = Cell(column, row), extent = Cell(columns, rows);
  return {corner.x, corner.y, extent.x, extent.y};
}

void PaintWindowBackground();
void DrawSunkenFrame(Point topLeft, Point bottomRight);
void DrawRaisedFrame(Point topLeft, Point bottomRight);
void DrawDoubleFrame(Point topLeft, Point bottomRight, int gap);
void DrawEtchedHLine(Point from, int length, Colour colour = kGrey);
void DrawEtchedVLine(Point from, int length, Colour colour = kGrey);

void DrawCentredTextAt(std::string_view text, int y, Colour colour, const Font& font = kFixedFont);
inline void DrawCentredText(std::string_view text, double row, Colour colour) {
  DrawCentredTextAt(text, Cell(0, row).y, colour);
}

// "&" in the text underlines the access letter behind it.
struct MaskLabel {
  int column, row;
  const char* text;
};
void DrawLabels(std::span<const MaskLabel> labels, Colour colour = kLabelColour);

// A white area of whole lines in a sunken frame.
void DrawPanels(int column, int row, int width, int lines);

// The places of the current mask's fields, in field order, against which clicks are tested.
inline std::vector<Rect> gPanels;
inline void ResetPanels() { gPanels.clear(); }

}  // namespace kob
