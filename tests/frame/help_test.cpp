// The shipped help against the program that asks for it.
#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "output/forms/interpreter.h"
#include "platform/text.h"
#include "tests/support/books.h"

namespace kob {
namespace {

namespace fs = std::filesystem;
using Keywords = std::set<std::string>;

// A topic starts where "@" opens a line, and its keyword runs to the end of that line; "x@B"
// within a line gives nothing. Repeated keywords fall together in the set.
Keywords TopicsOf(const std::string& help) {
  Keywords topics;
  // The keyword stops before its line break, which leaves that "\n" for the next match, so two
  // topic lines in a row are both found.
  const std::regex topic(R"((?:^|\n)@([^\r\n]*))");
  for (std::sregex_iterator i(help.begin(), help.end(), topic), end; i != end; ++i) {
    topics.insert((*i)[1]);
  }
  return topics;
}

std::string ShippedHelp() { return HostBytes(fs::path(KOB_DIST) / "KOB_EA.HLP"); }

// From the line after "@keyword" to the next topic.
std::string TopicText(const std::string& help, const std::string& keyword) {
  // The line break after the keyword makes the match exact: a keyword that only begins a longer
  // one is not found.
  const size_t start = help.find("\n@" + keyword + '\n');
  if (start == help.npos) return "";
  // Counted from `start`: one for "\n", one for "@", then the keyword. This lands on the break
  // that ends the keyword line, so a topic with no text finds the next "\n@" right there and comes
  // out empty.
  const size_t body = start + keyword.size() + 2;
  // For the last topic the search gives npos; the count is then larger than what remains, and
  // substr takes everything to the end.
  return help.substr(body, help.find("\n@", body) - body);
}

std::string Sources() {
  std::string code;
  for (const char* folder : {"frame", "books", "output"}) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(KOB_SOURCE) / folder)) {
      if (entry.path().extension() == ".cpp" || entry.path().extension() == ".h") {
        // The added line break keeps the end of one source from running into the start of the
        // next, where the patterns could match across the two.
        code += HostBytes(entry) + '\n';
      }
    }
  }
  return code;
}

// The arguments of the call whose opening parenthesis stands at `open`, split at the commas of
// their own level.
std::vector<std::string> Arguments(const std::string& code, size_t open) {
  // One empty argument is there from the start, so back() is valid at once and a call without
  // arguments yields a single empty string.
  std::vector<std::string> arguments(1);
  int depth = 0;
  bool quoted = false;
  for (size_t i = open + 1; i < code.size(); ++i) {
    const char c = code[i];
    // Inside a string literal neither commas nor brackets count: `F(a, g(b, c), "x,y")` gives
    // three arguments, the later two with their leading space.
    if (quoted) {
      if (c == '\\') arguments.back() += code[i++];
      quoted = c != '"';
    } else if (c == '"') {
      quoted = true;
    } else if (c == '(' || c == '[' || c == '{') {
      ++depth;
    } else if (c == ')' || c == ']' || c == '}') {
      // At depth 0 this bracket closes the call itself and the list is complete; otherwise it
      // closes an inner pair and belongs to the argument.
      if (depth-- == 0) return arguments;
    } else if (c == ',' && depth == 0) {
      arguments.emplace_back();
      continue;
    }
    arguments.back() += c;
  }
  // Reached only when the text ends before the call is closed; what was gathered so far is
  // returned.
  return arguments;
}

// A keyword reaches the help through a parameter or a field named `helpTopic`, or through
// HelpTopic itself; the literals handed to them are what the program asks for.
Keywords AskedKeywords(const std::string& code) {
  // Maps a function's name to the zero-based position of the argument that carries the keyword.
  std::map<std::string, size_t> takers = {{"HelpTopic", 0}};
  const std::regex declaration(R"((\w+)\(([^()]*)\bhelpTopic\b)");
  for (std::sregex_iterator i(code.begin(), code.end(), declaration), end; i != end; ++i) {
    const std::string before = (*i)[2];
    // The commas before the parameter are its position: with `int a, const std::string& ` in front
    // of `helpTopic` there is one, so the literal is looked for in argument 1.
    takers[(*i)[1]] = std::ranges::count(before, ',');
  }
  // The argument must be one literal and nothing else. Variables and expressions drop out here, as
  // do the parameter lists of the declarations, which the search for calls finds too.
  const std::regex literal(R"re(^\s*"([^"]*)"(?:_ansi)?\s*$)re");
  Keywords asked;
  const auto take = [&](const std::string& argument) {
    if (std::smatch match; std::regex_match(argument, match, literal)) asked.insert(match[1]);
  };
  for (const auto& [name, position] : takers) {
    const std::regex call("\\b" + name + R"(\()");
    for (std::sregex_iterator i(code.begin(), code.end(), call), end; i != end; ++i) {
      // The match ends with the opening parenthesis, so position plus length minus one is its
      // index.
      const auto arguments = Arguments(code, i->position() + i->length() - 1);
      if (position < arguments.size()) take(arguments[position]);
    }
  }
  const std::regex field(R"re(helpTopic\s*=\s*("[^"]*"(?:_ansi)?))re");
  for (std::sregex_iterator i(code.begin(), code.end(), field), end; i != end; ++i) take((*i)[1]);
  asked.erase("");  // the contents
  return asked;
}

TEST(Help, EveryKeywordThatTheProgramAsksForHasItsTopic) {
  const Keywords topics = TopicsOf(ShippedHelp());
  const Keywords asked = AskedKeywords(Sources());
  // With nothing found, the loop below would pass without checking anything; the lower bound
  // prevents that.
  EXPECT_GE(asked.size(), 20u) << "The search for help calls has gone blind.";
  for (const std::string& keyword : asked) EXPECT_TRUE(topics.contains(keyword)) << keyword;
}

TEST(Help, EveryLinkLeadsToATopic) {
  const std::string help = ShippedHelp();
  const Keywords topics = TopicsOf(help);
  // A link's target stands between "](<" and ">)" and must equal a topic's keyword exactly.
  const std::regex link(R"(\]\(<([^>]*)>\))");
  for (std::sregex_iterator i(help.begin(), help.end(), link), end; i != end; ++i) {
    EXPECT_TRUE(topics.contains((*i)[1])) << (*i)[1];
  }
}

using HelpOnForms = BooksTest;

// F1 opens a window's topic whether or not the window has a help button.
TEST_F(HelpOnForms, F1OpensTheTopicOfTheWindowInFront) {
  PutHostBytes(programDir / "KOB_EA.HLP", ShippedHelp());
  struct Case {
    MenuIndex command;
    std::vector<Step> open;
    // Compared with the start of the help text. A closing line break, as in "Buchen\n", demands
    // that this be the whole first line.
    std::string heading;
    std::vector<Step> close;
  };
  const Case cases[] = {
      {MenuIndex::kDataOverview, {}, "Info: Datenmengen", {Type("\n")}},
      {MenuIndex::kBookings,
       {Alt('k'), ExpectTitle("Kontenliste")},
       "Buchen\n",
       {Press(Key::kEscape), Press(Key::kEscape)}},
      {MenuIndex::kFormEditor,
       {Type("Text")},
       "Formulareditor\n",
       {Send({.code = EventCode::kClose, .window = WindowId::kEditor}), Click("Nein")}},
  };
  for (const auto& [command, open, heading, close] : cases) {
    std::vector<Step> steps = open;
    steps.push_back(Press(Key::kF1));
    steps.push_back([&] { EXPECT_THAT(HelpText(), testing::StartsWith(heading)) << heading; });
    steps.insert(steps.end(), close.begin(), close.end());
    Play(FromMenu(command), steps);
  }
}

// Every whole name that the reference gives a placeholder is filled in by a form: an export keeps
// what it does not know as it stands.
TEST_F(HelpOnForms, TheReferenceNamesOnlyPlaceholdersThatExist) {
  const std::string reference = TopicText(ShippedHelp(), "Formularsprache");
  const size_t from = reference.find("## Platzhalter"), to = reference.find("## Der Listenteil");
  // A missing "## Platzhalter" gives npos, which is less than nothing, so the test stops here
  // before substr could throw.
  ASSERT_LT(from, to);
  const std::string placeholders = reference.substr(from, to - from);
  const std::regex name(R"re(`(\{?[A-Z][A-Z0-9_.%+\-]*\}?)`)re");
  int named = 0;
  for (std::sregex_iterator i(placeholders.begin(), placeholders.end(), name), end; i != end; ++i) {
    std::string token = (*i)[1];
    // The reference may give a name with or without braces; `ABC` is tried as `{ABC}`.
    if (!token.starts_with('{')) token = '{' + token + '}';
    std::string filled;
    FormInterpreter(OutputMode::kExport, Utf8ToAnsi(token), std::nullopt,
                    [&](std::string_view pass) { filled = pass; });
    // Only a token that comes back unchanged counts as unknown; a placeholder that is filled with
    // an empty text passes.
    EXPECT_NE(filled, Utf8ToAnsi(token)) << token;
    ++named;
  }
  // Guards against a pattern that no longer matches the way the reference is written.
  EXPECT_GE(named, 60);
}

}  // namespace
}  // namespace kob
