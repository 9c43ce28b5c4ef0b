/*
 * Answers the date, a running clock and environment values, with a date that can be fixed in place
 * of the real one.
 */
#include "platform/system.h"

#include <unistd.h>

#include <chrono>
#include <ctime>

#include "platform/testing.h"
#include "platform/text.h"

namespace kob {
namespace {

std::optional<Date> gFixedToday;

}  // namespace

void FixToday(std::optional<Date> today) { gFixedToday = today; }

Date Today() {
  if (gFixedToday) return *gFixedToday;
  const std::time_t now = std::time(nullptr);
  std::tm local;
  localtime_r(&now, &local);
  // std::tm counts months from 0 and years from 1900.
  return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

int64_t Milliseconds() {
  // Good only for measuring spans: the steady clock does not follow changes of the system time.
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

std::string EnvironmentValue(std::string_view name) {
  const std::string wanted = UpperCase(name);
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string line = UpperCase(Utf8ToAnsi(*entry));
    if (line.starts_with(wanted)) return line.substr(wanted.size());
  }
  return "";
}

}  // namespace kob
