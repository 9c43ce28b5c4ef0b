// An import stores every row of its file or none. Before its first row it notes how long the chart
// and the bookings were and where the booking counter stood; until the note is removed, whatever
// stands behind those lengths is the import's own and is taken back whole: when the user stops it,
// when a row cannot be written, and, after a kill, at the next start before any command.
#pragma once

#include <cstdint>
#include <string_view>

namespace kob {

// What the files held before an import, taken before they are opened, for a missing one is
// created by opening it.
struct ImportStart {
  int64_t accounts = 0, bookings = 0;  // lengths; -1 for a file that was not there
  double bookingCounter = 0;
};
ImportStart BeforeImport();

// Whether a note's body is one of an import.
bool IsImportNote(std::string_view body);

// Puts the note on the disk before the first row is stored. Throws when it cannot, and then nothing
// has been stored.
void BeginImportRun(const ImportStart& start);

// Once the stored rows are on the disk and the user has been told of them: removes the note. Throws
// when it cannot; the rows are then still the run's to take back.
void EndImportRun();

// Puts the files back as they were, removes one that the import created, gives back the numbers
// that its rows took, and then removes the note. The files must be closed. Answers how many rows
// were taken back. Throws when it cannot, and the note then stays.
int64_t TakeBackImport(const ImportStart& start);

// At the next start: takes back the rows of an import that did not end, and tells the user.
void SettleImportRun();

}  // namespace kob
