/*
 * Holds one conversation at a time: initiating asks the installed switchboard for a server, or
 * without one offers the built-in program manager, executing hands it commands, and terminating
 * drops it.
 */
#include "platform/dde.h"

#include <utility>

#include "platform/error.h"
#include "platform/host/program_manager.h"

namespace kob {
namespace {

DdeSwitchboard gSwitchboard;
std::optional<DdeServer> gServer;
std::optional<std::string> gAnswer;

std::optional<DdeServer> OwnServer(std::string_view application) {
  if (application != kProgramManager) return std::nullopt;
  return DdeServer{std::string(kProgramManager), ProgramManager()};
}

}  // namespace

void DdeInitiate(std::string_view application) {
  gServer = gSwitchboard ? gSwitchboard(application) : OwnServer(application);
  gAnswer = gServer ? std::optional(gServer->name) : std::nullopt;
}

std::optional<std::string> TakeDdeAnswer() { return std::exchange(gAnswer, std::nullopt); }

void DdeExecute(std::string_view command) {
  if (gServer) Succeeds([&] { gServer->execute(command); });
}

void DdeTerminate() { gServer.reset(); }

// A word without any of these characters stays bare. Otherwise quotes enclose it and each quote
// inside is doubled: a"b becomes "a""b".
std::string DdeQuoted(std::string_view word) {
  if (word.find_first_of(" ,()[]\"") == word.npos) return std::string(word);
  std::string quoted = "\"";
  for (const char c : word) quoted.append(c == '"' ? 2 : 1, c);
  return quoted + '"';
}

void SetDdeSwitchboard(DdeSwitchboard switchboard) { gSwitchboard = std::move(switchboard); }

}  // namespace kob
