/*
 * Stands between the program and the screen for one window's picture. What the program paints goes
 * into a backing image, from which paintEvent serves the screen without asking the program again;
 * mouse, wheel and size changes go the other way, as posted events. The caret is laid over the
 * image only while painting, so moving it leaves the picture intact.
 */
#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/shell.h"
#include "platform/qt/toolkit.h"

namespace kob {
namespace {

constexpr int kCaretWidth = 2;

// Holds the buttons still down after the event, so releasing the only one gives kNone. Two at once
// are kOther.
MouseButtons ButtonsOf(const QMouseEvent& event) {
  if (event.buttons() == Qt::NoButton) return MouseButtons::kNone;
  if (event.buttons() == Qt::LeftButton) return MouseButtons::kLeft;
  return event.buttons() == Qt::RightButton ? MouseButtons::kRight : MouseButtons::kOther;
}

QRect CaretRect(Point at) { return {at.x, at.y, kCaretWidth, kLineHeight}; }

}  // namespace

Canvas::Canvas(WindowId window) : window_(window) {
  // Qt no longer clears the background, so paintEvent has to cover the area itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_InputMethodEnabled);
  setMouseTracking(true);
}

// Replaces the image when the size or pixel ratio has changed, keeping the old picture at the top
// left and the rest grey. At a ratio of 1.5 a canvas of 800 by 600 needs 1200 by 900 pixels, while
// coordinates stay those of the widget.
QImage& Canvas::Image() {
  const QSize needed = size() * devicePixelRatio();
  if (image_.devicePixelRatio() != devicePixelRatio() || image_.size() != needed) {
    QImage grown(needed, QImage::Format_RGB32);
    grown.setDevicePixelRatio(devicePixelRatio());
    grown.fill(ToQt(kLightGrey));
    if (!image_.isNull() && !grown.isNull()) QPainter(&grown).drawImage(0, 0, image_);
    image_ = std::move(grown);
  }
  return image_;
}

void Canvas::MoveCaret(std::optional<Point> caret) {
  // The old place is repainted too, or the caret would stay visible there.
  if (caret_) update(CaretRect(*caret_));
  caret_ = caret;
  if (caret_) update(CaretRect(*caret_));
}

void Canvas::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (image_.isNull()) return painter.fillRect(event->rect(), ToQt(kLightGrey));
  painter.drawImage(0, 0, Image());
  if (caret_) painter.fillRect(CaretRect(*caret_), Qt::black);
}

bool Canvas::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Resize:
    case QEvent::ScreenChangeInternal: PostEvent({EventCode::kRedraw, window_}); break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      PostMouse(EventCode::kMouseButton, static_cast<QMouseEvent&>(*event));
      return true;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
      PostMouse(EventCode::kMouse, static_cast<QMouseEvent&>(*event));
      return true;
    case QEvent::Wheel: PostWheel(static_cast<QWheelEvent&>(*event)); return true;
    default: break;
  }
  return QWidget::event(event);
}

void Canvas::PostMouse(EventCode code, const QMouseEvent& event) {
  const QPoint at = event.position().toPoint();
  // What a control left unhandled is not meant for the picture behind it.
  if (code == EventCode::kMouseButton && childAt(at)) return;
  PostEvent(
      {.code = code, .window = window_, .mouse = {at.x(), at.y()}, .buttons = ButtonsOf(event)});
}

void Canvas::PostWheel(const QWheelEvent& event) {
  constexpr int kNotch = QWheelEvent::DefaultDeltasPerStep;
  if (childAt(event.position().toPoint())) return;
  wheelAngle_ += event.angleDelta().y();
  // Fine wheels send parts of a notch. Three turns of 50 post nothing, nothing, then -1 at 150,
  // and 30 is carried over.
  if (const int notches = wheelAngle_ / kNotch) PostEvent({EventCode::kWheel, window_, -notches});
  wheelAngle_ %= kNotch;
}

}  // namespace kob
