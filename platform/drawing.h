// Drawing into the current window. A window keeps what was drawn and repaints itself from it, so
// the program draws again only when it has something new to show or the window changed its size.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kob {

struct Point {
  int x = 0, y = 0;
};

struct Size {
  int width = 0, height = 0;
};

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
};

struct Colour {
  uint8_t red = 0, green = 0, blue = 0;
};

inline constexpr Colour kBlack{0, 0, 0};
inline constexpr Colour kGrey{150, 150, 150};
inline constexpr Colour kLightGrey{192, 192, 192};
inline constexpr Colour kWhite{255, 255, 255};
inline constexpr Colour kRed{255, 0, 0};
inline constexpr Colour kBlue{0, 0, 255};

// The cell of the fixed font, in which masks and lists are laid out.
inline constexpr int kCellWidth = 8;
inline constexpr int kLineHeight = 16;

enum class Face { kFixed, kArial, kRoman, kModern };

struct Font {
  Face face = Face::kArial;
  int height = 16;  // of a line; when negative, of the characters alone
  int width = 0;    // of an average character; 0 is the face's own
  bool bold = false;
  bool italic = false;
};

inline constexpr Font kFixedFont{Face::kFixed, kLineHeight};
inline constexpr Font kSystemFont{.face = Face::kArial, .height = -13, .bold = true};

void FillRect(Rect rect, Colour colour);
void FillChequered(Rect rect, Colour even, Colour odd);
void InvertRect(Rect rect);
void DrawLine(Point from, Point to, Colour colour);  // level or upright, without its end point
void DrawOutline(Rect rect, Colour colour);

// `at` is the top left corner of the line; the background shows through.
void DrawText(Point at, std::string_view text, Colour colour, const Font& font = kFixedFont);
Size TextSize(std::string_view text, const Font& font = kFixedFont);

void ShowCaret(Point at);
void HideCaret();

// A picture; the empty one draws nothing.
struct BitmapData;
using Bitmap = std::shared_ptr<const BitmapData>;

// One of the pictures built into the layer, by name in any case. With "Sel" appended it is the
// picture in its selected state.
Bitmap LoadPicture(std::string_view name);
std::string ProgramIconAsSvg();
Bitmap LoadBitmapFile(std::string_view path);  // empty unless it is a sound "BM" file
Size BitmapSize(const Bitmap& bitmap);
void DrawBitmap(Rect into, const Bitmap& bitmap);

}  // namespace kob
