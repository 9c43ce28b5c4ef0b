/*
 * Draws the text, shapes and pictures of a page with a painter and measures text for the layout.
 * PaintPage goes through the marks in order, so later ones cover earlier ones, and picks the Paint
 * overload by the kind of mark. Text is measured and drawn with the same DesignFont and ScaleOf,
 * so PrintedWidth agrees with what is printed.
 */
#include "platform/qt/page_painter.h"

#include <QFontMetricsF>
#include <QPainter>

#include "platform/qt/toolkit.h"

namespace kob {
namespace {

// Every font is made at this size and scaled to its cell, so that no rounding lets columns drift.
constexpr int kDesignPixels = 256;
constexpr double kBaseline = 0.8;      // of the cell's height
constexpr int kShortestDot = 6;        // finer patterns would look solid
constexpr int kLargestPicture = 3600;  // pixels a side; a larger place stretches them

QFont DesignFont(const PrintFont& font) {
  QFont result(ToQt(font.face));
  result.setStyleHint(font.fixedPitch ? QFont::TypeWriter : QFont::SansSerif,
                      QFont::PreferNoShaping);
  result.setPixelSize(kDesignPixels);
  result.setHintingPreference(QFont::PreferNoHinting);
  result.setKerning(false);
  result.setWeight(static_cast<QFont::Weight>(font.weight));
  result.setItalic(font.italic);
  result.setUnderline(font.underline);
  return result;
}

QSizeF ScaleOf(const PrintFont& font, const QFontMetricsF& design) {
  const double vertical = static_cast<double>(font.cell.height) / kDesignPixels;
  // A cell width of 0 asks for the face's natural proportions: a height of 128 gives 128 / 256 =
  // 0.5 both ways.
  if (font.cell.width == 0) return {vertical, vertical};
  // The metrics round the average, which a face of fixed pitch cannot afford.
  const double narrow = design.horizontalAdvance('i');
  // If "i" and "W" are equally wide the face has a fixed pitch, and their exact width is taken.
  const double average =
      narrow == design.horizontalAdvance('W') ? narrow : design.averageCharWidth();
  return {font.cell.width / std::max(average, 1.0), vertical};
}

void Paint(QPainter& painter, const TextMark& mark) {
  const QFont font = DesignFont(mark.font);
  const QSizeF scale = ScaleOf(mark.font, QFontMetricsF(font));
  painter.setFont(font);
  painter.setPen(ToQt(mark.colour));
  // The order matters: the text is stretched first, then turned about the mark's point, then moved
  // there. The escapement counts tenths of a degree against the clock, so 900 makes the text run
  // upwards.
  painter.translate(mark.at.x, mark.at.y);
  painter.rotate(-mark.font.escapement / 10.0);
  painter.scale(scale.width(), scale.height());
  painter.drawText(QPointF(0, kBaseline * kDesignPixels), ToQt(mark.text));
  // The next mark is placed in page units again and must not inherit this one's scale.
  painter.resetTransform();
}

QPen PenOf(const ShapeMark& mark) {
  // The style's number is the index, so the order here must match the enumeration.
  constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                      Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen};
  const int width = std::max(mark.penWidth, 1);
  QPen pen(ToQt(mark.colour), width, kStyles[static_cast<int>(mark.style)], Qt::FlatCap,
           Qt::MiterJoin);
  QList<qreal> pattern = pen.dashPattern();
  // Dash lengths count in pen widths. A pen 2 wide gets the factor 3, so a dot one width long
  // becomes 6 units, and from a width of 6 on the pattern stays as it is.
  for (qreal& length : pattern) length *= std::max(1.0, static_cast<double>(kShortestDot) / width);
  pen.setDashPattern(pattern);
  return pen;
}

void Paint(QPainter& painter, const ShapeMark& mark) {
  const QPointF from(mark.from.x, mark.from.y), to(mark.to.x, mark.to.y);
  painter.setPen(PenOf(mark));
  switch (mark.shape) {
    case Shape::kLine: painter.drawLine(from, to); break;
    // The two corners may come in any order, so the rectangle is put upright first.
    case Shape::kBox: painter.drawRect(QRectF(from, to).normalized()); break;
    case Shape::kEllipse: painter.drawEllipse(QRectF(from, to).normalized()); break;
  }
}

void Paint(QPainter& painter, const PictureMark& mark) {
  const Size source = BitmapSize(mark.bitmap);
  // Each side is limited on its own, so 5000 by 1000 becomes 3600 by 1000. The shape on paper is
  // still right, because the image is stretched to fill the mark's place.
  const QSize pixels =
      QSize(source.width, source.height).boundedTo({kLargestPicture, kLargestPicture});
  painter.drawImage(ToQt(mark.into), RenderBitmap(mark.bitmap, pixels));
}

}  // namespace

bool CanMakeFont(const PrintFont& font) {
  const auto [width, height] = font.cell;
  // A width of 0 is allowed, as ScaleOf then follows the height, but a height of 0 would leave
  // nothing to draw.
  return width >= 0 && width <= kGreatestUnits && height > 0 && height <= kGreatestUnits;
}

int PrintedWidth(std::string_view text, const PrintFont& font) {
  const QFontMetricsF design(DesignFont(font));
  const double width = design.horizontalAdvance(ToQt(text)) * ScaleOf(font, design).width();
  // Limited before rounding, so that a very long text cannot overflow the int.
  return qRound(std::min<double>(width, kGreatestUnits));
}

void PaintPage(QPainter& painter, const Page& page) {
  painter.setRenderHint(QPainter::LosslessImageRendering);
  for (const auto& mark : page) std::visit([&](const auto& m) { Paint(painter, m); }, mark);
}

}  // namespace kob
