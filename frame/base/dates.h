// Dates are texts dd.mm.yyyy, in the files as on the screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/system.h"

namespace kob {

std::string DateText(Date date);
inline std::string TodayText() { return DateText(Today()); }

// The numbers at the places of dd.mm.yyyy, unchecked; a blank place is 0.
Date SplitDateText(std::string_view text);

// A real day from 1980 to 2099, written with one or two digits for day and month and two or four
// for the year.
std::optional<Date> ReadDate(std::string_view text);

// The text as the calendar reads it, as dd.mm.yyyy; today's date when it names no real day.
std::string TodayStrings(std::string_view text);

// "5" and "5.3" become a day of today's month and year; anything else stays as it is.
std::string CompleteDate(std::string_view typed, Date today);

// The day that a date field reads from what was typed, blanks aside and completed as above; nothing
// for a text that names no real day.
std::optional<Date> TypedDate(std::string_view typed);

// Whether the text, blanks aside, is a real day written in full.
bool IsFullDate(std::string_view text);

// Ascends in calendar order.
int32_t DateSortKey(std::string_view text);

}  // namespace kob
