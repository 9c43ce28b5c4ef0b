// The end of the desktop session, announced by a session manager or by SIGTERM.
#include <sys/eventfd.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <csignal>

#include "platform/qt/shell.h"

// Last, because it defines macros that the toolkit uses as names.
#include <X11/SM/SMlib.h>

namespace kob {
namespace {

int gTerminateRequests = -1;
bool gSessionManagerRefused = false;

void PostEndOfSession() { PostEvent({EventCode::kEndOfSession, WindowId::kMain}); }

}  // namespace

void AnswerEndOfSession() {
  if (gTerminateRequests >= 0) return;
  QObject::connect(qApp, &QGuiApplication::commitDataRequest, [](QSessionManager& manager) {
    if (!manager.allowsInteraction()) return;
    manager.cancel();
    gSessionManagerRefused = true;
    PostEndOfSession();
  });

  gTerminateRequests = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  auto* notifier = new QSocketNotifier(gTerminateRequests, QSocketNotifier::Read, qApp);
  QObject::connect(notifier, &QSocketNotifier::activated, [] {
    if (eventfd_t count; eventfd_read(gTerminateRequests, &count) == 0) PostEndOfSession();
  });
  std::signal(SIGTERM, [](int) { eventfd_write(gTerminateRequests, 1); });
}

void ResumeEndOfSession() {
  if (!std::exchange(gSessionManagerRefused, false)) return;
  // The toolkit cannot ask for a logout, so this takes a connection of its own.
  SmcCallbacks noCallbacks{};
  char* clientId = nullptr;
  char error[128];
  SmcConn connection = SmcOpenConnection(nullptr, nullptr, SmProtoMajor, SmProtoMinor, 0,
                                         &noCallbacks, nullptr, &clientId, sizeof error, error);
  if (!connection) return;
  SmcRequestSaveYourself(connection, SmSaveBoth, /*shutdown=*/True, SmInteractStyleAny,
                         /*fast=*/False, /*global=*/True);
  SmcCloseConnection(connection, 0, nullptr);
  std::free(clientId);
}

}  // namespace kob
