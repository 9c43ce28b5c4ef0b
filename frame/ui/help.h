// Opens the help viewer, and says so when it cannot.
#pragma once

#include <string_view>

namespace kob {

void HelpTopic(std::string_view keyword);
void HelpContents();
void HelpOnHelp();
void HelpWorkingWith();
void HelpBookingIntro();
void HelpDepreciation();

}  // namespace kob
