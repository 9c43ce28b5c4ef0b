/*
 * Carries the program from start to exit: it sets the globals, opens the main window, starts up,
 * handles events until gQuitRequested is set, and then saves. Commands from the menu, the keyboard
 * and the mouse all go through Run, which reports a failure and lets the loop go on. An error in
 * StartUp ends the program without ShutDown, so the saving done there does not happen.
 */
#include "frame/app/program.h"

#include <cstdlib>

#include "books/records/asset_record.h"
#include "frame/app/commands.h"
#include "frame/base/directories.h"
#include "frame/dialogs/clients.h"
#include "frame/settings/config.h"
#include "frame/settings/settings.h"
#include "frame/settings/settings_file.h"
#include "frame/store/record_file.h"
#include "frame/ui/main_window.h"
#include "platform/alert.h"
#include "platform/help_viewer.h"
#include "platform/places.h"

namespace kob {
namespace {

void InitGlobals(std::string_view programDir) {
  FindDirectories(programDir);
  gQuitRequested = false;
  gClientNumber = kNoRecord;
  gStatusText.clear();
  gBackgroundBitmap = {};
  FindHighestNumbersWith({HighestBookingNumber, HighestAssetNumber});
  SetDefaults();
}

void StartUp() {
  AnswerEndOfSession();
  SetBeforeWait(SaveCountersOrTell);
  ReadSettingsFile();
  // When the switch fails, the user gets the client dialog first, because FinishInterruptedRuns
  // settles the notes of the client then open.
  if (!SwitchToClient()) {
    gClientNumber = kNoRecord;
    ClientDialog();
  }
  FinishInterruptedRuns();
  gStatusText = kReadyText;
  RepaintMainWindow();
}

void Run(MenuIndex command) {
  if (!CommandDispatcher(command)) Tell(Message::kSevereError);
}

// Answers whether the user has agreed to the end of the desktop session.
bool MainWindowEvents(const EventBlock& event) {
  const ToolbarButton* button = nullptr;
  switch (event.code) {
    case EventCode::kEndOfSession: ConfirmQuit(); return gQuitRequested;
    case EventCode::kClose: ConfirmQuit(); break;
    case EventCode::kMenu: Run(static_cast<MenuIndex>(event.id)); break;
    case EventCode::kKey:
      if (event.key == Key::kEscape) ConfirmQuit();
      button = ToolbarButtonFor(event.key);
      break;
    case EventCode::kMouse:
    case EventCode::kMouseButton: {
      const ToolbarButton* under = ToolbarButtonAt(event.mouse);
      ShowStatus(under ? under->hoverText : kReadyText);
      // Moving over a button only shows its hover text; the left mouse button picks it, and it
      // runs after the switch, as a key's button does.
      if (event.buttons == MouseButtons::kLeft) button = under;
      break;
    }
    default: break;
  }
  if (button) Run(button->command);
  return false;
}

void ShutDown() {
  const bool configWritten = Succeeds([] {
    AdoptStoredCounters();
    WriteConfig();
  });
  // WriteSettingsFile stands first so that it runs even when the configuration could not be
  // written.
  if (!WriteSettingsFile() || !configWritten) Tell(Message::kNotSaved);
  CloseHelp();
}

}  // namespace

int ProgramMain(std::string_view programDir) {
  // Another program directory of a look-alike name would answer to this one's.
  if (!IsNamable(programDir)) {
    Alert(AlertIcon::kStop, UnnamableNotice(programDir), 1, " &OK ");
    return EXIT_FAILURE;
  }
  InitGlobals(programDir);
  const Window mainWindow = OpenMainWindow();
  if (!Succeeds(StartUp)) {
    Tell(Message::kSevereError);
    return EXIT_FAILURE;
  }
  // Holds the answer to the last event alone, so it ends up true just when an agreed end of
  // session closed the loop.
  bool sessionEnds = false;
  while (!gQuitRequested) sessionEnds = MainWindowEvents(NextEvent());
  ShutDown();
  if (sessionEnds) ResumeEndOfSession();
  return EXIT_SUCCESS;
}

}  // namespace kob
