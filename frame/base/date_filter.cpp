/*
 * Turns a period into a text key and tests dates against such a key. PeriodKey blanks the parts
 * that do not count, or puts "QU" for the day and the quarter for the month; DateFilter reads the
 * key back, and a selected part of 0 fits every value.
 */
#include "frame/base/date_filter.h"

#include <utility>

#include "frame/base/dates.h"

namespace kob {
namespace {

constexpr const char* kQuarterMark = "QU";

// Quarters count from 0: May gives (5 - 1) / 3 = 1.
int QuarterOf(int month) { return static_cast<int>((int64_t{month} - 1) / 3); }

}  // namespace

std::string PeriodKey(PeriodKind kind, Date reference) {
  if (kind == PeriodKind::kQuarter) reference.month = QuarterOf(reference.month);
  std::string key = DateText(reference);
  switch (kind) {
    case PeriodKind::kAll: return "";
    case PeriodKind::kYear: return key.replace(0, 5, "  .  ");
    case PeriodKind::kQuarter: return key.replace(0, 2, kQuarterMark);
    case PeriodKind::kMonth: return key.replace(0, 2, "  ");
    case PeriodKind::kDay: break;
  }
  return key;
}

DateFilter::DateFilter(std::string_view periodKey) : selection_(SplitDateText(periodKey)) {
  // Moving the quarter out of month leaves 0 there, so the month test passes and quarter_ decides.
  if (periodKey.starts_with(kQuarterMark)) quarter_ = std::exchange(selection_.month, 0);
}

bool DateFilter::Matches(std::string_view dateText) const {
  const Date date = SplitDateText(dateText);
  const auto fits = [](int selected, int value) { return selected == 0 || selected == value; };
  return fits(selection_.year, date.year) && fits(selection_.month, date.month) &&
         fits(selection_.day, date.day) && (!quarter_ || *quarter_ == QuarterOf(date.month));
}

}  // namespace kob
