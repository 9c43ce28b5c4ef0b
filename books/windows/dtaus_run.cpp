/*
 * Keeps the note that tells how far a diskette run has come, and marks or unmarks its orders. A
 * run is noted as kMarking, MarkAll sets its orders executed, NoteMarksOnTheDisk moves it on to
 * kDiskette, and EndDtausRun ends it; UndoDtausRun goes back instead. Marking, undoing and
 * checking read each order into gDtaBookingRec and so overwrite what it held.
 */
#include "books/windows/dtaus_run.h"

#include <algorithm>
#include <charconv>
#include <ranges>

#include "books/records/dta_records.h"
#include "books/rules/dtaus.h"
#include "frame/base/directories.h"
#include "frame/base/strings.h"
#include "frame/store/run_record.h"
#include "platform/folders.h"
#include "platform/text.h"

namespace kob {
namespace {

// The dated copy's name, the step, then the orders, one a line: the record number, a blank and the
// flags it held before the run. A line of the number alone, as earlier versions wrote it, is of an
// order that was open, for the writer has only ever taken open ones.
constexpr const char* kMarking = "MARKIEREN";
constexpr const char* kDiskette = "DISKETTE";

// Answers true without writing when the record cannot be read or already stands as asked, so an
// undo that was cut short can be repeated from the start.
bool SetExecuted(int32_t n, bool executed) {
  if (!ReadDtaBookingRecord(n) || gDtaBookingRec.flags.Has(kDtaExecuted) == executed) return true;
  gDtaBookingRec.flags.Set(kDtaExecuted, executed);
  return SaveDtaBookingRecord(n) == SaveResult::kSaved;
}

// The views point into the text, which must outlive them. "A\r\nB" gives no lines at all, so a
// note cut off in mid-line is not taken for a shorter one.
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

template <class Number>
std::optional<Number> Whole(std::string_view text) {
  Number value{};
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The conversion stops at the first character that does not fit, so "12x" is caught by comparing
  // the end; empty text and 70000 for a uint16_t are caught by the error code.
  if (failure != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<NotedDtaOrder> NotedOrder(std::string_view line) {
  // Without a blank, find answers npos, which min turns into the line's length. "17 4" gives order
  // 17 with flags 4, "17" gives flags 0, and "17 " is refused.
  const size_t blank = std::min(line.find(' '), line.size());
  const auto n = Whole<int32_t>(line.substr(0, blank));
  const auto flags =
      blank == line.size() ? std::optional<uint16_t>(0) : Whole<uint16_t>(line.substr(blank + 1));
  if (!n || *n < 0 || !flags) return std::nullopt;
  return NotedDtaOrder{*n, *flags};
}

std::optional<DtausRun> ParsedRun(std::string_view text) {
  const std::vector<std::string_view> lines = Lines(text);
  if (lines.size() < 2 || !IsDatedDtausCopy(lines[0])) return std::nullopt;
  if (lines[1] != kMarking && lines[1] != kDiskette) return std::nullopt;
  DtausRun run{std::string(lines[0]),
               lines[1] == kDiskette ? DtausStep::kDiskette : DtausStep::kMarking,
               {}};
  for (const std::string_view line : lines | std::views::drop(2)) {
    const std::optional<NotedDtaOrder> order = NotedOrder(line);
    if (!order) return std::nullopt;
    run.orders.push_back(*order);
  }
  return run;
}

}  // namespace

bool IsDtausNote(std::string_view body) { return ParsedRun(body).has_value(); }

void NoteDtausRun(const DtausRun& run) {
  std::string text =
      run.copy + kLineEnd + (run.step == DtausStep::kDiskette ? kDiskette : kMarking) + kLineEnd;
  for (const auto [n, flags] : run.orders) {
    text += std::to_string(n) + ' ' + std::to_string(flags) + kLineEnd;
  }
  NoteRun(RunKind::kDiskette, text);
}

void NoteMarksOnTheDisk(DtausRun& run) {
  // The marks must be on the disk before the note says so; otherwise a crash could leave a note of
  // finished marking with marks missing.
  SyncFiles();
  run.step = DtausStep::kDiskette;
  NoteDtausRun(run);
}

std::optional<DtausRun> UnendedDtausRun() {
  const std::optional<std::string> text = OwnRunNote(RunKind::kDiskette, IsDtausNote);
  return text ? ParsedRun(*text) : std::nullopt;
}

void EndDtausRun() { EndRun(RunKind::kDiskette); }

// Stops at the first order that cannot be saved and leaves the earlier ones marked, so the caller
// has to undo the run.
bool MarkAll(const DtausRun& run) {
  return std::ranges::all_of(run.orders,
                             [](const NotedDtaOrder& order) { return SetExecuted(order.n, true); });
}

bool UndoDtausRun(const DtausRun& run) {
  const auto putBack = [](const NotedDtaOrder& order) {
    return SetExecuted(order.n, (order.flags & kDtaExecuted) != 0);
  };
  // File and note go only after every flag is back; until then they stay, and the undo can be
  // tried again. Only the executed flag is restored, the others keep their present state.
  if (!std::ranges::all_of(run.orders, putBack)) return false;
  DeleteFile(DataFilePath(run.copy));
  EndDtausRun();
  return true;
}

// An order that cannot be read counts as not marked here, unlike in SetExecuted.
bool IsWhole(const DtausRun& run) {
  const auto executed = [](const NotedDtaOrder& order) {
    return ReadDtaBookingRecord(order.n) && gDtaBookingRec.flags.Has(kDtaExecuted);
  };
  return FileExists(DataFilePath(run.copy)) && std::ranges::all_of(run.orders, executed);
}

}  // namespace kob
