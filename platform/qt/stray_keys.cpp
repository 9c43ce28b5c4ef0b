// A menu that closes destroys its X window, and the toolkit drops the keys that were already on
// their way to it. They are meant for whatever comes next, so they get the top window's address.
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWindow>

#include "platform/qt/shell.h"

namespace kob {
namespace {

bool IsLiveWindow(xcb_window_t id) {
  return std::ranges::any_of(QGuiApplication::allWindows(), [id](const QWindow* window) {
    return window->handle() && window->winId() == id;
  });
}

class StrayKeyFilter : public QAbstractNativeEventFilter {
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t" || !TopShell()) return false;
    auto* key = static_cast<xcb_key_press_event_t*>(message);
    if (key->response_type == XCB_KEY_PRESS && !IsLiveWindow(key->event)) {
      key->event = static_cast<xcb_window_t>(TopShell()->winId());
    }
    return false;
  }
};

}  // namespace

void RescueStrayKeys() {
  static StrayKeyFilter filter;
  qApp->installNativeEventFilter(&filter);
}

}  // namespace kob
