/*
 * Turns the group and its items into bracketed command texts and sends them to the program manager
 * in one DDE conversation. The conversation is opened, a bounded wait looks for an answer, the
 * commands go out in order, and it is closed. Without the right answer no command is sent, and the
 * caller learns nothing of it.
 */
#include "setup/program_group.h"

#include <string>
#include <vector>

#include "platform/dde.h"
#include "platform/events.h"
#include "platform/paths.h"
#include "platform/system.h"
#include "platform/text.h"

namespace kob {
namespace {

constexpr const char* kInstallGroupName = "KOB - Büro - Anwendungen"_ansi;
constexpr int kInstallerTimeOut = 2000, kUninstallerTimeOut = 5000;  // milliseconds
constexpr int kPollInterval = 10;

struct ProgramItem {
  const char* title;
  const char* viewer;  // what opens a file that is no program
  const char* file;
};

// The blank that ends "WINHELP.EXE " separates it from the file path added behind it.
constexpr ProgramItem kProgramItems[] = {
    {"KOB-E/A für Windows"_ansi, "", "KOB_EA.EXE"},
    {"KOB-E/A wieder löschen"_ansi, "", "TILGER.EXE"},
    {"KOB-E/A Hilfe", "WINHELP.EXE ", "KOB_EA.HLP"},
};

enum class ReplyState { kAcknowledged, kOtherServer, kTimedOut };

// The name may stand anywhere in the answer.
ReplyState DdeReplyHandler(std::string_view server) {
  return server.find(kProgramManager) != server.npos ? ReplyState::kAcknowledged
                                                     : ReplyState::kOtherServer;
}

ReplyState WaitForDdeReply(int timeOut) {
  for (const int64_t start = Milliseconds(); Milliseconds() - start <= timeOut;) {
    // The first answer decides, so one from another server ends the wait before the time is up.
    if (const auto server = TakeDdeAnswer()) return DdeReplyHandler(*server);
    ServeWindows(kPollInterval);
  }
  return ReplyState::kTimedOut;
}

void Converse(const std::vector<std::string>& commands, int timeOut) {
  DdeInitiate(kProgramManager);
  if (WaitForDdeReply(timeOut) != ReplyState::kAcknowledged) return;
  for (const std::string& command : commands) DdeExecute(command);
  DdeTerminate();
}

std::string Command(const std::string& verb, const std::string& arguments) {
  return '[' + verb + '(' + arguments + ")]";
}

}  // namespace

void CreateProgramGroup(std::string_view target) {
  std::vector<std::string> commands = {
      Command("CreateGroup", kInstallGroupName + (',' + DdeQuoted(target)))};
  // Deleting each item first keeps a repeated installation from listing it twice.
  for (const auto& [title, viewer, file] : kProgramItems) {
    commands.push_back(Command("DeleteItem", title));
    commands.push_back(
        Command("AddItem", viewer + DdeQuoted(JoinPath(target, file)) + ',' + title));
  }
  Converse(commands, kInstallerTimeOut);
}

void DeleteProgramGroup() {
  Converse({Command("DeleteGroup", kInstallGroupName)}, kUninstallerTimeOut);
}

}  // namespace kob
