// The diskette run in progress. The writer notes the dated copy it writes and the orders it marks
// executed, each with the flags it held, before it marks the first, and notes again once every mark
// is on the disk, before the diskette is written; it removes the note once a copy on a diskette is
// whole. A note left behind means that the program was killed on its way, or that no copy could be
// written: while it was marking, nothing had gone to the diskette and the run is undone from what
// it noted; once all were marked, the run is never undone and only the diskette may be missing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kob {

enum class DtausStep { kMarking, kDiskette };

struct NotedDtaOrder {
  int32_t n;
  uint16_t flags;  // before the run marked it
};

struct DtausRun {
  std::string copy;  // the dated file in the client's directory
  DtausStep step = DtausStep::kMarking;
  std::vector<NotedDtaOrder> orders;
};

// Whether a note's body is one of a diskette run.
bool IsDtausNote(std::string_view body);

void NoteDtausRun(const DtausRun& run);
// Puts the marks on the disk, then notes that only the diskette is left: no power cut can leave the
// file at the bank and its orders open.
void NoteMarksOnTheDisk(DtausRun& run);
// The run that the client's own whole note describes.
std::optional<DtausRun> UnendedDtausRun();
void EndDtausRun();

// Marks every order of the run executed. Stops at the first that could not be stored, after telling
// the user.
bool MarkAll(const DtausRun& run);

// Each order of the run as executed as it was before the run, and the run's own file gone. What
// other files hold says nothing: a recurring order's C record is the same every month. Where an
// order cannot be put back, the run stays for the next try.
bool UndoDtausRun(const DtausRun& run);

// The file is there and every order of the run is marked.
bool IsWhole(const DtausRun& run);

}  // namespace kob
