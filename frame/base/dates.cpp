/*
 * Turns date texts into day, month and year numbers and back. Reading comes in two grades:
 * SplitDateText takes whatever numbers stand at the fixed places, which also suits partly blank
 * dates, while ReadDate checks the text and gives nothing for an unreal day. The helpers for typed
 * text and for today's date build on ReadDate.
 */
#include "frame/base/dates.h"

#include <chrono>

#include "frame/base/numbers.h"
#include "frame/base/strings.h"

namespace kob {
namespace {

constexpr int kFirstYear = 1980, kLastYear = 2099;

// The value of a text that is all digits, and at most four of them.
std::optional<int> Digits(std::string_view text) {
  // Four digits keep the value at 9999 or below, so the sum cannot overflow.
  if (text.empty() || text.size() > 4) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// The statements split every booking's date, so the usual form takes the short way.
int NumberAt(std::string_view text, size_t index, size_t usualLength) {
  text = From(text, index);
  if (text.size() == usualLength || From(text, usualLength).starts_with('.')) {
    if (const auto value = Digits(text.substr(0, usualLength))) return *value;
  }
  // A blank place ends up here: "  .07.1996" is read as .07, which is cut to 0.
  return WholeValue(text);
}

}  // namespace

std::string DateText(Date date) {
  const auto digits = [](int value, size_t count) {
    return AlignRight(std::to_string(value), count, '0');
  };
  return digits(date.day, 2) + '.' + digits(date.month, 2) + '.' + digits(date.year, 4);
}

Date SplitDateText(std::string_view text) {
  return {NumberAt(text, 0, 2), NumberAt(text, 3, 2), NumberAt(text, 6, 4)};
}

std::optional<Date> ReadDate(std::string_view text) {
  const std::string trimmed = Trim(text);
  const auto places = Split(trimmed, '.');
  if (places.size() != 3 || places[0].size() > 2 || places[1].size() > 2) return std::nullopt;
  const auto day = Digits(places[0]), month = Digits(places[1]);
  auto year = Digits(places[2]);
  if (!day || !month || !year) return std::nullopt;
  // "80" to "99" fall in the 1900s and "00" to "79" in the 2000s, so "96" gives 1996 and "05"
  // gives 2005.
  if (places[2].size() == 2) *year += *year >= kFirstYear % 100 ? 1900 : 2000;
  const bool real = (std::chrono::year(*year) / *month / *day).ok();
  if (!real || *year < kFirstYear || *year > kLastYear) return std::nullopt;
  return Date{*day, *month, *year};
}

std::string TodayStrings(std::string_view text) {
  return DateText(ReadDate(text).value_or(Today()));
}

std::string CompleteDate(std::string_view typed, Date today) {
  const auto places = Split(typed, '.');
  if (places.size() > 2) return std::string(typed);
  std::string date;
  for (const std::string_view place : places) date += AlignRight(place, 2, '0') + '.';
  // If today is 17.06.1996, "5.3" makes "05.03." and takes "1996" from index 6; "5" takes
  // "06.1996" from index 3.
  return date + DateText(today).substr(3 * places.size());
}

std::optional<Date> TypedDate(std::string_view typed) {
  return ReadDate(CompleteDate(Trim(typed), Today()));
}

// "5.3.1996" fails because it reads back as "05.03.1996". An unreal day reads back as today's
// date, which differs from it.
bool IsFullDate(std::string_view text) { return TodayStrings(text) == Trim(text); }

int32_t DateSortKey(std::string_view text) {
  const Date date = SplitDateText(text);
  // "01.07.1996" gives 19960701. In doubles an oversized number is clamped by Truncate instead of
  // overflowing an int.
  return Truncate(date.year * 10000.0 + date.month * 100.0 + date.day);
}

}  // namespace kob
