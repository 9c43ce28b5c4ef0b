#include "books/windows/dtaus_run.h"

#include <algorithm>
#include <charconv>
#include <ranges>
#include <set>

#include "books/records/dta_records.h"
#include "books/rules/dtaus.h"
#include "frame/base/directories.h"
#include "frame/base/strings.h"
#include "frame/store/run_record.h"
#include "platform/folders.h"
#include "platform/text.h"

namespace kob {
namespace {

// The dated copy's name, the step, then the orders, one a line.
constexpr const char* kMarking = "MARKIEREN";
constexpr const char* kDiskette = "DISKETTE";

bool SetExecuted(int32_t n, bool executed) {
  if (!ReadDtaBookingRecord(n) || gDtaBookingRec.flags.Has(kDtaExecuted) == executed) return true;
  gDtaBookingRec.flags.Set(kDtaExecuted, executed);
  return SaveDtaBookingRecord(n) == SaveResult::kSaved;
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find("\r\n");
    if (end == text.npos) return {};  // every line ends
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 2);
  }
  return lines;
}

std::optional<int32_t> RecordNumber(std::string_view line) {
  int32_t n = -1;
  const auto [end, failure] = std::from_chars(line.data(), line.data() + line.size(), n);
  if (failure != std::errc() || end != line.data() + line.size() || n < 0) return std::nullopt;
  return n;
}

std::optional<DtausRun> ParsedRun(std::string_view text) {
  const std::vector<std::string_view> lines = Lines(text);
  if (lines.size() < 2 || !IsDatedDtausCopy(lines[0])) return std::nullopt;
  if (lines[1] != kMarking && lines[1] != kDiskette) return std::nullopt;
  DtausRun run{std::string(lines[0]),
               lines[1] == kDiskette ? DtausStep::kDiskette : DtausStep::kMarking,
               {}};
  for (const std::string_view line : lines | std::views::drop(2)) {
    const std::optional<int32_t> n = RecordNumber(line);
    if (!n) return std::nullopt;
    run.orders.push_back(*n);
  }
  return run;
}

// The C records of every whole file of the day but the run's own, as the client keeps them.
std::set<std::string> RecordsOfOtherFiles(std::string_view own) {
  std::set<std::string> records;
  for (const DirectoryEntry& entry : ListDirectory(gClientDir)) {
    const std::string name = UpperCase(entry.name);
    if (entry.kind != EntryKind::kFile || !IsDatedDtausCopy(name) || name == UpperCase(own)) {
      continue;
    }
    std::optional<std::string> bytes;
    if (!Succeeds([&] { bytes = ReadWholeFile(DataFilePath(entry.name)); })) continue;
    if (const auto cs = DtausCRecords(*bytes)) records.insert(cs->begin(), cs->end());
  }
  return records;
}

}  // namespace

void NoteDtausRun(const DtausRun& run) {
  std::string text =
      run.copy + kLineEnd + (run.step == DtausStep::kDiskette ? kDiskette : kMarking) + kLineEnd;
  for (const int32_t n : run.orders) text += std::to_string(n) + kLineEnd;
  NoteRun(RunKind::kDiskette, text);
}

void NoteMarksOnTheDisk(DtausRun& run) {
  SyncFiles();
  run.step = DtausStep::kDiskette;
  NoteDtausRun(run);
}

std::optional<DtausRun> UnendedDtausRun() {
  const std::optional<std::string> text = OwnRunNote(RunKind::kDiskette);
  if (!text) return std::nullopt;
  std::optional<DtausRun> run = ParsedRun(*text);
  // Whole and checked, it can only be of another version of the program.
  if (!run) TellOfUnusableNote(RunKind::kDiskette, {NoteState::kDamaged, {}, *text});
  return run;
}

void EndDtausRun() { EndRun(RunKind::kDiskette); }

bool MarkAll(std::span<const int32_t> orders, bool executed) {
  return std::ranges::all_of(orders, [executed](int32_t n) { return SetExecuted(n, executed); });
}

bool UndoDtausRun(const DtausRun& run) {
  const std::set<std::string> elsewhere = RecordsOfOtherFiles(run.copy);
  std::vector<int32_t> reopened;
  for (const int32_t n : run.orders) {
    if (!ReadDtaBookingRecord(n)) continue;
    if (!gDtaBookingRec.flags.Has(kDtaExecuted)) continue;
    if (!elsewhere.contains(DtausCRecordOf(gDtaBookingRec))) reopened.push_back(n);
  }
  if (!MarkAll(reopened, false)) return false;
  DeleteFile(DataFilePath(run.copy));
  EndDtausRun();
  return true;
}

bool IsWhole(const DtausRun& run) {
  const auto executed = [](int32_t n) {
    return ReadDtaBookingRecord(n) && gDtaBookingRec.flags.Has(kDtaExecuted);
  };
  return FileExists(DataFilePath(run.copy)) && std::ranges::all_of(run.orders, executed);
}

}  // namespace kob
