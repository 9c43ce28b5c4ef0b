// The period that a journal or statement covers, and the test of a date against it.
//
// A period travels as its key, which looks like a date: "" for all data, "  .  .1996" for a year,
// "QU.02.1996" for its third quarter, "  .07.1996" for a month, "01.07.1996" for a day.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/system.h"

namespace kob {

enum class PeriodKind { kAll, kYear, kQuarter, kMonth, kDay };

// The reference date chosen last, as dd.mm.yyyy.
inline std::string gPeriodDate;

std::string PeriodKey(PeriodKind kind, Date reference);

class DateFilter {
 public:
  explicit DateFilter(std::string_view periodKey);
  bool Matches(std::string_view dateText) const;

 private:
  Date selection_;  // 0 stands for any
  std::optional<int> quarter_;
};

}  // namespace kob
