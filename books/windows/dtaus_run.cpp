#include "books/windows/dtaus_run.h"

#include <algorithm>
#include <ranges>

#include "books/records/dta_records.h"
#include "books/rules/dtaus.h"
#include "frame/base/numbers.h"
#include "frame/base/strings.h"
#include "frame/store/run_record.h"
#include "platform/folders.h"
#include "platform/text.h"

namespace kob {
namespace {

// The dated copy's name, then the orders, one a line.
constexpr const char* kDtausRunName = "DTAUS.RUN";

bool SetExecuted(int32_t n, bool executed) {
  if (!ReadDtaBookingRecord(n) || gDtaBookingRec.flags.Has(kDtaExecuted) == executed) return true;
  gDtaBookingRec.flags.Set(kDtaExecuted, executed);
  return SaveDtaBookingRecord(n) == SaveResult::kSaved;
}

}  // namespace

void BeginDtausRun(const DtausRun& run) {
  std::string text = run.copy + kLineEnd;
  for (const int32_t n : run.orders) text += std::to_string(n) + kLineEnd;
  NoteRun(kDtausRunName, text);
}

std::optional<DtausRun> UnendedDtausRun() {
  const std::optional<std::string> text = UnfinishedRun(kDtausRunName);
  if (!text) return std::nullopt;
  DtausRun run;
  std::vector<std::string_view> lines = Split(*text, '\n');
  for (std::string_view& line : lines) {
    if (line.ends_with('\r')) line.remove_suffix(1);
  }
  if (IsDatedDtausCopy(lines.front())) run.copy = lines.front();
  for (const std::string_view line : lines | std::views::drop(1)) {
    if (BeginsWithNumber(line)) run.orders.push_back(WholeValue(line));
  }
  return run;
}

void EndDtausRun() { EndRun(kDtausRunName); }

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
