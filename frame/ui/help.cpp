/*
 * Shows a topic of the program's own help file, which lies in gDataRootDir, or the system's help
 * on help. Everything goes through Launch, which turns a failure into an alert.
 */
#include "frame/ui/help.h"

#include "frame/base/directories.h"
#include "platform/alert.h"
#include "platform/help_viewer.h"
#include "platform/text.h"

namespace kob {
namespace {

void Launch(std::string_view file, std::string_view keyword) {
  switch (ShowHelp(file, keyword)) {
    case HelpShown::kShown: return;
    case HelpShown::kFileMissing:
      Alert(AlertIcon::kStop,
            "Ich kann die Hilfe nicht starten!| Die Hilfedatei fehlt:| " + std::string(file), 1,
            "&Weiter");
      return;
    case HelpShown::kCannotShow:
      Alert(AlertIcon::kStop, "Ich kann die Hilfe nicht starten!| Zu wenig Systemressourcen!!", 1,
            "&Weiter");
      return;
  }
}

}  // namespace

void HelpTopic(std::string_view keyword) { Launch(JoinPath(gDataRootDir, "KOB_EA.HLP"), keyword); }
void HelpContents() { HelpTopic(""); }
// This file name is passed on without a directory, because the file is not one of the program's
// own.
void HelpOnHelp() { Launch(kHelpOnHelpFile, ""); }
void HelpWorkingWith() { HelpTopic("arbeiten mit KOB-E/A"); }
void HelpBookingIntro() { HelpTopic("Buchungseinführung"_ansi); }
void HelpDepreciation() { HelpTopic("Abschreiben"); }

}  // namespace kob
