// The host's calendar, clock and environment.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kob {

struct Date {
  int day = 0, month = 0, year = 0;
  bool operator==(const Date&) const = default;
};

Date Today();
int64_t Milliseconds();  // since some moment in the past

// In upper case, the rest of the first environment line that starts with `name` ("TEMP=").
std::string EnvironmentValue(std::string_view name);

}  // namespace kob
