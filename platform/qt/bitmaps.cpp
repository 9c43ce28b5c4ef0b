// Bitmap files, and the built-in pictures, which are vector drawings and so sharp at any size.
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/qt/toolkit.h"

namespace kob {

// A picture from a file fills `pixels`, a built-in one `drawing`; null pixels are what makes
// RenderBitmap draw the vector instead.
struct BitmapData {
  QImage pixels;
  QByteArray drawing;
  QSize size;
  bool selected = false;
  // Holds one size only, in device pixels, so asking for two sizes in turn renders each time.
  mutable QImage lastRendered = {};
};

namespace {

constexpr size_t kLargestBitmapFile = 128 << 20;

QImage RenderDrawing(const BitmapData& bitmap, QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  QSvgRenderer(bitmap.drawing).render(&painter);
  if (bitmap.selected) {
    // Tints only where the drawing has left paint, so the transparent surroundings stay
    // transparent.
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillRect(image.rect(), QColor(0, 64, 160, 70));
  }
  return image;
}

// Puts the lowest byte last in the sum: 2C 01 gives 1 * 256 + 44 = 300. The caller must have made
// sure that the bytes are there; at most four fit.
uint32_t Little(std::string_view bytes, size_t at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Whether the header of a bitmap file agrees with the file: the toolkit's reader would trust a
// size or an offset that lies beyond it.
bool IsSoundBitmapFile(std::string_view bytes) {
  constexpr size_t kCoreHeader = 12, kInfoHeader = 40, kFileHeader = 14;
  if (bytes.size() < kFileHeader + kCoreHeader || !bytes.starts_with("BM")) return false;
  // In 64 bits, so that adding the file header to a huge header size can't wrap round.
  const uint64_t offset = Little(bytes, 10, 4), header = Little(bytes, 14, 4);
  const bool core = header == kCoreHeader;
  // This also keeps the reads below inside the file: a long header ends at byte 54 or later, no
  // later than the offset, which itself lies within the bytes.
  if ((!core && header < kInfoHeader) || kFileHeader + header > offset || offset >= bytes.size()) {
    return false;
  }
  // The short header has unsigned sides of 16 bits, the long one signed sides of 32. A negative
  // height is valid there and means that the top row comes first.
  const int64_t width = core ? Little(bytes, 18, 2) : static_cast<int32_t>(Little(bytes, 18, 4));
  const int64_t height = core ? Little(bytes, 20, 2) : static_cast<int32_t>(Little(bytes, 22, 4));
  const uint32_t depth = Little(bytes, core ? 24 : 28, 2);
  const uint32_t compression = core ? 0 : Little(bytes, 30, 4);
  if (width <= 0 || height == 0 || height == INT32_MIN) return false;
  if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32) {
    return false;
  }
  // Run-length coded bits have no fixed size.
  const bool packed = compression == 1 || compression == 2;
  // Rows are padded to four bytes: 10 pixels of 24 bits are 240 bits, which take 8 words or 32
  // bytes. The product with the height stays below 2^64 even for the greatest sides.
  const uint64_t row = (static_cast<uint64_t>(width) * depth + 31) / 32 * 4;
  return packed || row * static_cast<uint64_t>(std::abs(height)) <= bytes.size() - offset;
}

}  // namespace

// An ending "sel" in any case is cut off and becomes the tint, so "OKSEL" would load ok.svg as
// selected. A name without a drawing gives a null handle.
Bitmap LoadPicture(std::string_view name) {
  QString file = ToQt(name).toLower();
  const bool selected = file.endsWith("sel");
  if (selected) file.chop(3);
  QFile resource(":/pictures/" + file + ".svg");
  if (!resource.open(QFile::ReadOnly)) return {};
  const QByteArray drawing = resource.readAll();
  return std::make_shared<BitmapData>(
      BitmapData{{}, drawing, QSvgRenderer(drawing).defaultSize(), selected});
}

Bitmap ProgramPicture() { return LoadPicture("KOB_EA"); }

std::string ProgramIconAsSvg() { return ProgramPicture()->drawing.toStdString(); }

Bitmap LoadBitmapFile(std::string_view path) {
  std::string bytes;
  Succeeds([&] { bytes = ReadWholeFile(path, kLargestBitmapFile); });
  // Bytes left empty by the read fail here too, so such a file ends in a null handle just as a
  // damaged one does.
  if (!IsSoundBitmapFile(bytes)) return {};
  const QImage pixels = QImage::fromData(QByteArrayView(bytes), "BMP");
  if (pixels.isNull()) return {};
  return std::make_shared<BitmapData>(BitmapData{pixels, {}, pixels.size()});
}

Size BitmapSize(const Bitmap& bitmap) {
  return bitmap ? Size{bitmap->size.width(), bitmap->size.height()} : Size{};
}

QImage RenderBitmap(const Bitmap& bitmap, QSize size) {
  if (!bitmap || size.isEmpty()) return {};
  if (bitmap->lastRendered.size() != size) {
    bitmap->lastRendered =
        bitmap->pixels.isNull()
            ? RenderDrawing(*bitmap, size)
            : bitmap->pixels.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  return bitmap->lastRendered;
}

}  // namespace kob
