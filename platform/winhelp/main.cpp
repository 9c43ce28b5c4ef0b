// WINHELP.EXE: the help viewer by itself, for the help item of the program group.
#include <cstdlib>

#include "platform/alert.h"
#include "platform/help_viewer.h"
#include "platform/paths.h"
#include "platform/windows.h"

int main(int count, char** arguments) {
  using namespace kob;
  const WindowLayer layer("KOB-E/A Hilfe");
  const std::string file = count > 1 ? ProgramPath(arguments[1]) : std::string(kHelpOnHelpFile);
  if (const HelpShown shown = ShowHelp(file, ""); shown != HelpShown::kShown) {
    const char* what = shown == HelpShown::kFileMissing ? "fehlt" : "ist nicht lesbar";
    Alert(AlertIcon::kExclamation, "Die Hilfedatei " + std::string(what) + ":|" + file, 1, "&OK");
    return EXIT_FAILURE;
  }
  WaitUntilHelpCloses();
  return EXIT_SUCCESS;
}
