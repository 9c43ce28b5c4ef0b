// What the toolkit side of the layer shares among its own files.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <string>
#include <string_view>

#include "platform/drawing.h"

namespace kob {

QString ToQt(std::string_view ansi);
std::string FromQt(const QString& text);
inline QColor ToQt(Colour colour) { return {colour.red, colour.green, colour.blue}; }
inline QRect ToQt(Rect rect) { return {rect.x, rect.y, rect.width, rect.height}; }
QFont ToQt(const Font& font);

// The picture at `size` device pixels.
QImage RenderBitmap(const Bitmap& bitmap, QSize size);
Bitmap ProgramPicture();

// Shows a dialog or popup of the toolkit's own and returns when it has closed. Typed keys keep
// their order on the way in and out.
void RunToolkitWindow(QWidget& window);

// The window that such a dialog should stand over.
QWidget* TopWidget();

}  // namespace kob
