// The help viewer, a window beside the program.
//
// A help file is UTF-8 text. A line "@keyword" starts a topic, whose body is Markdown; the first
// topic is the contents page, and [text](<keyword>) links to a topic.
#pragma once

#include <string_view>

namespace kob {

// The viewer's help on itself, which it brings along.
inline constexpr std::string_view kHelpOnHelpFile = "WINHELP.HLP";

enum class HelpShown { kShown, kFileMissing, kCannotShow };

// Shows the contents for an empty or unknown keyword. It cannot show a file that it cannot read or
// that holds no topic.
HelpShown ShowHelp(std::string_view file, std::string_view keyword);
void CloseHelp();
void WaitUntilHelpCloses();

}  // namespace kob
