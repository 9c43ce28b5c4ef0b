// The diskette run in progress. The writer notes the dated copy it writes and the orders it marks
// executed before it marks the first, and notes again once every mark is on the disk, before the
// diskette is written; it removes the note after the diskette. A note left behind means that the
// program was killed on its way: while it was marking, nothing had gone to the diskette and the
// run is undone; once all were marked, the run is never undone and only the diskette may be
// missing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kob {

enum class DtausStep { kMarking, kDiskette };

struct DtausRun {
  std::string copy;  // the dated file in the client's directory
  DtausStep step = DtausStep::kMarking;
  std::vector<int32_t> orders;
};

void NoteDtausRun(const DtausRun& run);
// Puts the marks on the disk, then notes that only the diskette is left: no power cut can leave the
// file at the bank and its orders open.
void NoteMarksOnTheDisk(DtausRun& run);
// The run that the client's own whole note describes.
std::optional<DtausRun> UnendedDtausRun();
void EndDtausRun();

// Stops at the first order that could not be stored, after telling the user.
bool MarkAll(std::span<const int32_t> orders, bool executed);

// The orders open again and the run's own file gone, but an order whose C record stands in another
// whole file of the client's stays executed: that file may be at the bank. Where an order cannot
// be opened again, the run stays for the next try.
bool UndoDtausRun(const DtausRun& run);

// The file is there and every order of the run is marked.
bool IsWhole(const DtausRun& run);

}  // namespace kob
