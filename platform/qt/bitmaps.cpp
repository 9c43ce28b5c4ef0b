// Bitmap files, and the built-in pictures, which are vector drawings and so sharp at any size.
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/qt/toolkit.h"

namespace kob {

struct BitmapData {
  QImage pixels;
  QByteArray drawing;
  QSize size;
  bool selected = false;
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
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillRect(image.rect(), QColor(0, 64, 160, 70));
  }
  return image;
}

}  // namespace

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
  if (!bytes.starts_with("BM")) return {};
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
