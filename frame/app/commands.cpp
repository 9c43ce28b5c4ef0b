#include "frame/app/commands.h"

#include "books/records/booking_record.h"
#include "books/rules/order_transfer.h"
#include "books/windows/asset_booking.h"
#include "books/windows/dta_diskette.h"
#include "frame/app/command_table.h"
#include "frame/base/directories.h"
#include "frame/base/strings.h"
#include "frame/dialogs/backup.h"
#include "frame/settings/config.h"
#include "frame/ui/main_window.h"

namespace kob {
namespace {

bool AcquireNetworkLock() {
  return LockFile(JoinPath(gProgramDir, "CONTROLL.NET"), gProgramDir + kLineEnd);
}

void ReleaseNetworkLock() { UnlockFile(); }

void EnableMainMenu(bool enabled) {
  const UseWindow main(WindowId::kMain);
  for (int index = 0; index < std::ssize(gMainMenu); ++index) EnableMenuItem(index, enabled);
}

// What a killed program left half-stored is finished before anybody can change the books, which
// might hide what the run had stored. What cannot be finished now is tried again next time.
void FinishHalfStoredRuns() {
  Succeeds(FinishAssetPosting);
  Succeeds(FinishInterruptedTransfer);
  CloseAllFiles();
}

void RunCommand(MenuIndex command) {
  gDefaultAccount = gDefaultMoneyAccount = kNoRecord;
  gOrderKind = OrderKind::kOrders;
  AdoptStoredCounters();
  FinishHalfStoredRuns();
  if (const Command run = FindCommand(command)) run();
  SaveCountersOrTell();
  CloseAllFiles();
}

}  // namespace

void FinishInterruptedRuns() {
  if (!AcquireNetworkLock()) return;
  Succeeds(FinishDtausRun);
  Succeeds(CloseAllFiles);
  ReleaseNetworkLock();
}

void ConfirmQuit() {
  if (Ask(Message::kConfirmQuit)) gQuitRequested = true;
}

bool CommandDispatcher(MenuIndex command) {
  // Only a command that has run says "Bereit" again; otherwise the next mouse movement does.
  ShowStatus("...");
  if (command == MenuIndex::kQuit) {
    ConfirmQuit();
    return true;
  }
  if (!AcquireNetworkLock()) {
    Tell(Message::kNetworkBusy);
    return true;
  }
  EnableMainMenu(false);
  bool succeeded = true;
  try {
    RunCommand(command);
  } catch (const std::exception& error) {
    // Its windows have closed on the way here. The counters must be saved while the lock is held.
    Succeeds(SaveMovedCounters);
    Succeeds(CloseAllFiles);
    NoteError(error);
    Beep();
    succeeded = false;
  }
  gOrderKind = OrderKind::kOrders;
  DrainEvents();
  EnableMainMenu(true);
  RepaintMainWindow();
  if (succeeded) {
    if (gAutoBackupOn) AutoBackupCheck();
    ShowStatus(kReadyText);
  }
  ReleaseNetworkLock();
  return succeeded;
}

}  // namespace kob
