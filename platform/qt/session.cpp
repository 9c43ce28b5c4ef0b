// The end of the desktop session, announced by a session manager or by SIGTERM.
#include <poll.h>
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

// A session manager drops a client that does not listen, and its request with it.
void AnswerUntilQuiet(SmcConn connection) {
  constexpr int kQuietMilliseconds = 200;
  IceConn transport = SmcGetIceConnection(connection);
  pollfd incoming{IceConnectionNumber(transport), POLLIN, 0};
  while (poll(&incoming, 1, kQuietMilliseconds) > 0) {
    if (IceProcessMessages(transport, nullptr, nullptr) != IceProcessMessagesSuccess) return;
  }
}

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
  SmcCallbacks callbacks{};
  callbacks.save_yourself.callback = [](SmcConn connection, SmPointer, int, Bool, int, Bool) {
    SmcSaveYourselfDone(connection, True);
  };
  callbacks.die.callback = callbacks.save_complete.callback =
      callbacks.shutdown_cancelled.callback = [](SmcConn, SmPointer) {};
  constexpr unsigned long kAllCallbacks = SmcSaveYourselfProcMask | SmcDieProcMask |
                                          SmcSaveCompleteProcMask | SmcShutdownCancelledProcMask;
  char* clientId = nullptr;
  char error[128];
  SmcConn connection =
      SmcOpenConnection(nullptr, nullptr, SmProtoMajor, SmProtoMinor, kAllCallbacks, &callbacks,
                        nullptr, &clientId, sizeof error, error);
  if (!connection) return;
  AnswerUntilQuiet(connection);
  SmcRequestSaveYourself(connection, SmSaveBoth, /*shutdown=*/True, SmInteractStyleAny,
                         /*fast=*/False, /*global=*/True);
  AnswerUntilQuiet(connection);
  SmcCloseConnection(connection, 0, nullptr);
  std::free(clientId);
}

}  // namespace kob
