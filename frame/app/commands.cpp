#include "frame/app/commands.h"

#include "books/records/booking_record.h"
#include "books/rules/order_transfer.h"
#include "books/windows/asset_booking.h"
#include "books/windows/dta_diskette.h"
#include "books/windows/import_run.h"
#include "frame/app/command_table.h"
#include "frame/base/directories.h"
#include "frame/base/strings.h"
#include "frame/dialogs/backup.h"
#include "frame/settings/config.h"
#include "frame/store/run_record.h"
#include "frame/ui/main_window.h"
#include "platform/alert.h"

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

// What settles each kind of run that a killed program may have left half done. A run that waits
// (a diskette to be written, orders that cannot be reached) stays for later.
struct RunSettler {
  RunKind kind;
  void (*settle)(bool mayAsk);
};

constexpr RunSettler kRunSettlers[] = {
    {RunKind::kDiskette, SettleDtausRun},
    {RunKind::kTransfer, [](bool) { FinishInterruptedTransfer(); }},
    {RunKind::kAssetPosting, [](bool) { FinishAssetPosting(); }},
    {RunKind::kImport, [](bool) { SettleImportRun(); }},
};

consteval bool SettlesEveryKind() {
  if (std::size(kRunSettlers) != std::size(kRunKinds)) return false;
  for (size_t n = 0; n < std::size(kRunSettlers); ++n) {
    if (kRunSettlers[n].kind != kRunKinds[n].kind) return false;
  }
  return true;
}
static_assert(SettlesEveryKind());

// What a killed program left half-stored is finished before anybody can change the books, which
// might hide what the run had stored. A note that cannot be used is only told of. When a run cannot
// be settled, the user is told which, and the error ends the command before it begins.
void SettleRuns(bool mayAsk) {
  for (const auto& [kind, settle] : kRunSettlers) {
    const RunNote note = ReadRunNote(kind);
    if (note.state == NoteState::kDamaged || note.state == NoteState::kForeign) {
      TellOfUnusableNote(kind, note);
    } else if (note.state == NoteState::kOwn) {
      try {
        settle(mayAsk);
      } catch (const RunTimeError&) {
        CloseAllFiles();
        Alert(AlertIcon::kStop,
              std::string("Ich kann ") + InfoOf(kind).run +
                  ", die zuletzt nicht fertig wurde,|nicht abschließen. Die Notiz "_ansi +
                  InfoOf(kind).noteName + " bleibt,|und der Befehl unterbleibt.",
              1, "&OK");
        throw;
      }
    }
  }
  CloseAllFiles();
}

void RunCommand(MenuIndex command) {
  // A message of this command names an error of its own, never one left from an earlier command.
  NoteError(ErrorNumber::kNone);
  gDefaultAccount = gDefaultMoneyAccount = kNoRecord;
  gOrderKind = OrderKind::kOrders;
  AdoptStoredCounters();
  SettleRuns(false);
  const std::string client = gClientDir;
  if (const Command run = FindCommand(command)) run();
  SaveCountersOrTell();
  CloseAllFiles();
  // The notes of the client switched to wait no longer.
  if (gClientDir != client) SettleRuns(true);
}

}  // namespace

void FinishInterruptedRuns() {
  if (!AcquireNetworkLock()) return;
  Succeeds([] { SettleRuns(true); });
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
