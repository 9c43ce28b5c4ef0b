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
  if (!ShowHelp(file, "")) {
    Alert(AlertIcon::kExclamation, "Die Hilfedatei ist nicht lesbar:|" + file, 1, "&OK");
    return EXIT_FAILURE;
  }
  WaitUntilHelpCloses();
  return EXIT_SUCCESS;
}
