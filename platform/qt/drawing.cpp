/*
 * Paints on the backing image of the current window's canvas. Each operation opens a short-lived
 * Painter, which also marks the area to refresh, so the screen follows when Qt next handles paint
 * events. Text in the fixed face goes onto a grid of cells, whereas other faces are left to Qt's
 * own layout. In a scripted run the canvas also remembers which text stands where, and filling an
 * area forgets what it covers.
 */
#include "platform/drawing.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>

#include "platform/qt/shell.h"
#include "platform/qt/toolkit.h"
#include "platform/text.h"

namespace kob {
namespace {

constexpr int kFixedPixelSize = 14;
constexpr int kFixedBaseline = 12;
constexpr double kLineToCharacterHeight = 0.87;  // of the Liberation faces

// Paints on the current window's backing image, and has the screen show the area afterwards.
class Painter : public QPainter {
 public:
  // The area does not clip. Paint outside it reaches the image but shows only when that part is
  // next refreshed.
  explicit Painter(const QRect& area) : QPainter(&CurrentShell().canvas->Image()) {
    CurrentShell().canvas->update(area);
  }
};

const char* FamilyOf(Face face) {
  if (face == Face::kFixed) return "Liberation Mono";
  return face == Face::kRoman ? "Liberation Serif" : "Liberation Sans";
}

// Each character is put into its cell, so that no hinting or pixel ratio can make a line drift.
void DrawInCells(QPainter& painter, Point at, std::string_view text) {
  // Made on first use and never deleted, so it can't be destroyed after the application object.
  static const QRawFont* const font = new QRawFont(QRawFont::fromFont(ToQt(kFixedFont)));
  QString characters;
  QList<QPointF> cells;
  for (qsizetype i = 0; i < std::ssize(text); ++i) {
    // Blanks are not drawn, but `i` still counts them: in "A B" the B lands two cells from the
    // start. Without the cast, letters above 127 could count as negative and vanish.
    if (static_cast<unsigned char>(text[i]) <= ' ') continue;
    characters += QChar(AnsiToUnicode(text[i]));
    cells += QPointF(at.x + static_cast<double>(i) * kCellWidth, at.y + kFixedBaseline);
  }
  QGlyphRun run;
  run.setRawFont(*font);
  run.setGlyphIndexes(font->glyphIndexesForString(characters));
  run.setPositions(cells);
  painter.drawGlyphRun({}, run);
}

}  // namespace

QFont ToQt(const Font& font) {
  QFont result(FamilyOf(font.face));
  // A negative height is that of the characters, a positive one that of the line: -13 gives 13
  // pixels, 20 gives 17. The fixed face ignores both.
  const int pixels = font.height < 0 ? -font.height : qRound(font.height * kLineToCharacterHeight);
  result.setPixelSize(font.face == Face::kFixed ? kFixedPixelSize : std::max(pixels, 1));
  result.setBold(font.bold);
  result.setItalic(font.italic);
  if (font.face == Face::kFixed) {
    result.setHintingPreference(QFont::PreferFullHinting);
    const double advance = QFontMetricsF(result).horizontalAdvance('0');
    // Makes up the difference between the letter and its cell: an advance of 8.4 in a cell of 8
    // would need -0.4.
    result.setLetterSpacing(QFont::AbsoluteSpacing, kCellWidth - advance);
  } else if (font.width > 0) {
    // Letters are narrowed to fit, but never widened: a wide screen would smear them.
    const double natural = std::max(QFontMetricsF(result).horizontalAdvance('x'), 1.0);
    // A width of 5 against a natural 7 gives 71 percent; a width of 9 would give 129 and is held
    // at 100.
    result.setStretch(std::clamp(qRound(100 * font.width / natural), 1, 100));
  }
  return result;
}

void FillRect(Rect rect, Colour colour) {
  Painter(ToQt(rect)).fillRect(ToQt(rect), ToQt(colour));
  std::erase_if(CurrentShell().canvas->drawnTexts, [&](const auto& text) {
    // The key is y before x. A text counts as covered when its left end, at half a line's height,
    // lies in the area.
    return ToQt(rect).contains(text.first.second, text.first.first + kLineHeight / 2);
  });
}

void FillChequered(Rect rect, Colour even, Colour odd) {
  FillRect(rect, even);
  // The pattern paints only part of the pixels, so the even colour shows through between them.
  Painter(ToQt(rect)).fillRect(ToQt(rect), QBrush(ToQt(odd), Qt::Dense4Pattern));
}

void InvertRect(Rect rect) {
  Painter painter(ToQt(rect));
  // Flips the pixels whatever the brush colour, so inverting the same area again restores it.
  painter.setCompositionMode(QPainter::RasterOp_NotDestination);
  painter.fillRect(ToQt(rect), Qt::white);
}

// For level or upright lines, one pixel thick. The greater end is left out: from 10 to 15 covers
// 10 to 14, in either direction.
void DrawLine(Point from, Point to, Colour colour) {
  const QRect line(std::min(from.x, to.x), std::min(from.y, to.y),
                   std::max(std::abs(to.x - from.x), 1), std::max(std::abs(to.y - from.y), 1));
  Painter(line).fillRect(line, ToQt(colour));
}

void DrawOutline(Rect rect, Colour colour) {
  const int right = rect.x + rect.width - 1, bottom = rect.y + rect.height - 1;
  // Because DrawLine leaves out the far end, the level lines run to right + 1 to fill the corners.
  for (const int y : {rect.y, bottom}) DrawLine({rect.x, y}, {right + 1, y}, colour);
  for (const int x : {rect.x, right}) DrawLine({x, rect.y}, {x, bottom}, colour);
}

void DrawText(Point at, std::string_view text, Colour colour, const Font& font) {
  const Size size = TextSize(text, font);
  // Slanted or overhanging letters pass the measured width, so the refreshed area reaches a line's
  // height further right.
  Painter painter(QRect(at.x, at.y, size.width, size.height) + QMargins(2, 2, size.height, 2));
  painter.setPen(ToQt(colour));
  if (font.face == Face::kFixed) {
    DrawInCells(painter, at, text);
  } else {
    painter.setFont(ToQt(font));
    // Qt places text by its baseline, whereas `at` is the top left corner.
    painter.drawText(at.x, at.y + painter.fontMetrics().ascent(), ToQt(text));
  }
  if (IsScripted()) CurrentShell().canvas->drawnTexts[{at.y, at.x}] = text;
}

Size TextSize(std::string_view text, const Font& font) {
  if (font.face == Face::kFixed) return {static_cast<int>(text.size()) * kCellWidth, kLineHeight};
  const QFontMetrics metrics(ToQt(font));
  return {metrics.horizontalAdvance(ToQt(text)), metrics.lineSpacing()};
}

void DrawBitmap(Rect into, const Bitmap& bitmap) {
  if (!bitmap) return;
  Painter painter(ToQt(into));
  // Rendered in device pixels: an area of 100 by 50 at a ratio of 2 asks for 200 by 100.
  const QSize pixels = ToQt(into).size() * painter.device()->devicePixelRatio();
  painter.drawImage(ToQt(into), RenderBitmap(bitmap, pixels));
}

void ShowCaret(Point at) { CurrentShell().canvas->MoveCaret(at); }
void HideCaret() { CurrentShell().canvas->MoveCaret(std::nullopt); }

}  // namespace kob
