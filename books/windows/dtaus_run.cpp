#include "books/windows/dtaus_run.h"

#include <algorithm>
#include <ranges>

#include "books/records/dta_records.h"
#include "books/rules/dtaus.h"
#include "frame/base/numbers.h"
#include "frame/store/run_record.h"
#include "platform/folders.h"

namespace kob {
namespace {

// The dated copy's name, then the orders, one a line.
constexpr const char* kDtausRunName = "DTAUS.RUN";

std::string RunPath() { return DataFilePath(kDtausRunName); }

bool SetExecuted(int32_t n, bool executed) {
  if (!ReadDtaBookingRecord(n) || gDtaBookingRec.flags.Has(kDtaExecuted) == executed) return true;
  gDtaBookingRec.flags.Set(kDtaExecuted, executed);
  return SaveDtaBookingRecord(n) == SaveResult::kSaved;
}

}  // namespace

void BeginDtausRun(const DtausRun& run) {
  std::vector<std::string> lines{run.copy};
  for (const int32_t n : run.orders) lines.push_back(std::to_string(n));
  BeginRun(RunPath(), lines);
}

std::optional<DtausRun> UnendedDtausRun() {
  const std::optional<std::vector<std::string>> lines = UnendedRun(RunPath());
  if (!lines) return std::nullopt;
  DtausRun run;
  if (!lines->empty() && IsDatedDtausCopy(lines->front())) run.copy = lines->front();
  for (const std::string& line : *lines | std::views::drop(1)) {
    if (BeginsWithNumber(line)) run.orders.push_back(WholeValue(line));
  }
  return run;
}

void EndDtausRun() { EndRun(RunPath()); }

bool MarkAll(std::span<const int32_t> orders, bool executed) {
  return std::ranges::all_of(orders, [executed](int32_t n) { return SetExecuted(n, executed); });
}

bool UndoDtausRun(const DtausRun& run) {
  if (!MarkAll(run.orders, false)) return false;
  if (!run.copy.empty()) DeleteFile(DataFilePath(run.copy));
  EndDtausRun();
  return true;
}

bool IsWhole(const DtausRun& run) {
  const auto executed = [](int32_t n) {
    return ReadDtaBookingRecord(n) && gDtaBookingRec.flags.Has(kDtaExecuted);
  };
  return !run.copy.empty() && FileExists(DataFilePath(run.copy)) &&
         std::ranges::all_of(run.orders, executed);
}

}  // namespace kob
