// The diskette run in progress. The writer notes the dated copy it writes and the orders it marks
// executed before it marks the first, and removes the note once the diskette is written. A note
// left behind means that the program was killed on its way: until every order was marked nothing
// had gone to the diskette, and the run is undone; after that only the diskette may be missing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kob {

struct DtausRun {
  std::string copy;  // empty when the note names no file that the writer could have written
  std::vector<int32_t> orders;
};

void BeginDtausRun(const DtausRun& run);
std::optional<DtausRun> UnendedDtausRun();
void EndDtausRun();

// Stops at the first order that could not be stored, after telling the user.
bool MarkAll(std::span<const int32_t> orders, bool executed);

// The orders open again and their file gone. Where an order cannot be opened again, the run stays
// for the next try.
bool UndoDtausRun(const DtausRun& run);

// The file is there and every order of the run is marked.
bool IsWhole(const DtausRun& run);

}  // namespace kob
