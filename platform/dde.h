// Conversations with a server that carries out command strings. The layer has one such server, the
// program manager of platform/host/program_manager.h.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kob {

inline constexpr std::string_view kProgramManager = "PROGMAN";

// Calls for a server; one that answers leaves its name for TakeDdeAnswer.
void DdeInitiate(std::string_view application);
std::optional<std::string> TakeDdeAnswer();

// Commands are carried out in their order. One that the server refuses has no effect.
void DdeExecute(std::string_view command);
void DdeTerminate();

// A word of a command, in quotes when it would otherwise be taken apart.
std::string DdeQuoted(std::string_view word);

struct DdeServer {
  std::string name;
  std::function<void(std::string_view command)> execute;
};

// Who answers a call, if anybody. Tests put a server of their own here.
using DdeSwitchboard = std::function<std::optional<DdeServer>(std::string_view application)>;
void SetDdeSwitchboard(DdeSwitchboard switchboard);  // null is the layer's own

}  // namespace kob
