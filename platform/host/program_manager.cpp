/*
 * Carries out textual menu commands. Parse splits a command into verb and arguments, each a list
 * of words, and the call operator picks the action by verb and argument count. The group made by
 * CreateGroup is kept between calls, so item commands are refused until there is one.
 */
#include "platform/host/program_manager.h"

#include <vector>

#include "platform/error.h"
#include "platform/paths.h"

namespace kob {
namespace {

using Words = std::vector<std::string>;

// The verb is a view into the command text, which must outlive it; the words are copies.
struct Command {
  std::string_view verb;
  std::vector<Words> arguments;

  bool Is(std::string_view name, size_t count) const {
    return verb == name && arguments.size() == count;
  }
};

[[noreturn]] void Refuse() { throw RunTimeError(ErrorNumber::kIllegalCall); }

// Commas part arguments and spaces part words, unless quoted: a "b c",d gives the words "a" and "b
// c", then the argument "d". Every argument has at least one word, if only an empty one.
std::vector<Words> ParseArguments(std::string_view text) {
  std::vector<Words> arguments = {{""}};
  bool quoted = false;
  for (size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    // Only within quotes does a pair stand for one quote; outside, it opens and closes an empty
    // quotation. The increment skips the second of the pair.
    if (quoted && text.substr(at).starts_with("\"\"")) {
      arguments.back().back() += text[++at];
    } else if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && c == ',') {
      arguments.push_back({""});
    } else if (!quoted && c == ' ') {
      arguments.back().emplace_back();
    } else {
      arguments.back().back() += c;
    }
  }
  if (quoted) Refuse();
  return arguments;
}

Command Parse(std::string_view text) {
  const size_t bracket = text.find('(');
  if (!text.starts_with('[') || !text.ends_with(")]") || bracket == text.npos) Refuse();
  // Cuts off the closing ")]". The opening bracket lies before it, so its position stays valid.
  text.remove_suffix(2);
  return {text.substr(1, bracket - 1), ParseArguments(text.substr(bracket + 1))};
}

std::string Joined(const Words& words) {
  std::string text;
  for (const std::string& word : words) text += word + ' ';
  // Drops the last space; this relies on there being at least one word.
  text.pop_back();
  return text;
}

CommandLine OnTheHost(const Words& words, std::string_view directory) {
  CommandLine line;
  for (const std::string& word : words) {
    // A bare name is looked for in the group's directory. This goes for the files as well as for
    // the program.
    line.push_back(HostPath(LastPathPart(word) == word ? JoinPath(directory, word) : word));
  }
  return line;
}

}  // namespace

void ProgramManager::operator()(std::string_view commandText) {
  const Command command = Parse(commandText);
  const std::vector<Words>& arguments = command.arguments;
  if (command.Is("CreateGroup", 2)) {
    group_.emplace(Joined(arguments[0])).Create();
    groupDirectory_ = Joined(arguments[1]);
  } else if (command.Is("AddItem", 2) && group_) {
    group_->AddItem(Joined(arguments[1]), OnTheHost(arguments[0], groupDirectory_));
  } else if (command.Is("DeleteItem", 1) && group_) {
    group_->DeleteItem(Joined(arguments[0]));
  } else if (command.Is("DeleteGroup", 1)) {
    // Works from the name alone, so the group need not have been created in this session.
    MenuGroup(Joined(arguments[0])).Delete();
  } else {
    Refuse();
  }
}

}  // namespace kob
