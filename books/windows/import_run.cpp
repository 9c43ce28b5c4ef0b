/*
 * Takes an unfinished import back by length: rows are appended, so cutting each file to its length
 * before the import removes them. BeforeImport measures, BeginImportRun notes the result as text,
 * and EndImportRun drops the note after a whole run. TakeBackImport cuts the files, returns the
 * booking numbers and drops the note last; SettleImportRun feeds it the values from a note left
 * behind.
 */
#include "books/windows/import_run.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "frame/base/strings.h"
#include "frame/settings/config.h"
#include "frame/settings/settings.h"
#include "frame/store/registry.h"
#include "frame/store/run_record.h"
#include "platform/alert.h"
#include "platform/folders.h"

namespace kob {
namespace {

// Ties a file to the ImportStart member that holds its length, so that measuring and cutting run
// over the same table.
struct ImportedFile {
  RecordFile file;
  const char* name;
  int64_t ImportStart::*length;
};

constexpr ImportedFile kImportedFiles[] = {
    {kAccountFile, kAccountFileName, &ImportStart::accounts},
    {kBookingFile, kBookingFileName, &ImportStart::bookings},
};

// Differs from 0, an existing empty file: that one is kept when the import is taken back, a
// missing one is deleted again.
constexpr int64_t kMissing = -1;

template <class Value>
std::string Line(Value value) {
  // Enough for the longest int64_t, 20 characters, and the longest shortest-form double, 24. That
  // form reads back as exactly the same double, so the counter survives the note unchanged.
  char text[32];
  return std::string(text, std::to_chars(std::begin(text), std::end(text), value).ptr) + "\r\n";
}

// One line a value, in the order of ImportStart.
std::string NoteBody(const ImportStart& start) {
  return Line(start.accounts) + Line(start.bookings) + Line(start.bookingCounter);
}

// Takes one line off the front of the body. The number must fill the line: "120" gives 120, while
// "12x" fails because reading stops before the x. On failure the body is left as it was.
template <class Value>
std::optional<Value> LineValue(std::string_view& body) {
  const size_t end = body.find("\r\n");
  if (end == body.npos) return std::nullopt;
  Value value{};
  const auto [last, failure] = std::from_chars(body.data(), body.data() + end, value);
  if (failure != std::errc() || last != body.data() + end) return std::nullopt;
  body.remove_prefix(end + 2);
  return value;
}

std::optional<ImportStart> ReadNoteBody(std::string_view body) {
  // The order of these reads is the order of NoteBody's lines, since each call moves the body on.
  // A body of the lines -1, 5120 and 88 means no account file, 5120 bytes of bookings and the
  // counter at 88.
  const auto accounts = LineValue<int64_t>(body), bookings = LineValue<int64_t>(body);
  const auto counter = LineValue<double>(body);
  // Text left over after the third line makes the note unusable, just as a missing line does.
  if (!accounts || !bookings || !counter || !body.empty()) return std::nullopt;
  if (*accounts < kMissing || *bookings < kMissing) return std::nullopt;
  return ImportStart{*accounts, *bookings, *counter};
}

// Answers the rows taken back from the file.
int64_t PutBack(const ImportedFile& imported, int64_t before) {
  const std::string path = DataFilePath(imported.name);
  // Also the case when an earlier try already deleted the file, so taking back can be repeated.
  if (!FileExists(path)) return 0;
  OpenFile(imported.file.channel, path, OpenMode::kOwn);
  // kMissing is -1 and no length to cut to, so such a file is cut to 0.
  const int64_t length = FileLength(imported.file.channel), kept = std::max<int64_t>(before, 0);
  CutFile(imported.file.channel, kept);
  CloseFile(imported.file.channel);  // which syncs
  // A file that the import found missing goes again, left empty by the cut.
  if (before == kMissing) {
    DeleteFile(path);
    SyncDirectoryOf(path);
  }
  // Counts whole records only. With records of 128 bytes, 1280 before and 1600 now, 320 bytes are
  // cut and 2 rows reported; the 64 bytes of an incomplete third go uncounted.
  return std::max<int64_t>(length - kept, 0) / imported.file.recordLength;
}

}  // namespace

ImportStart BeforeImport() {
  ImportStart start{.bookingCounter = gNextBookingNumber};
  for (const ImportedFile& imported : kImportedFiles) {
    const bool there = FileExists(DataFilePath(imported.name));
    start.*imported.length = there ? DataFileLength(imported.file, imported.name) : kMissing;
  }
  return start;
}

bool IsImportNote(std::string_view body) { return ReadNoteBody(body).has_value(); }

void BeginImportRun(const ImportStart& start) { NoteRun(RunKind::kImport, NoteBody(start)); }

void EndImportRun() { EndRun(RunKind::kImport); }

int64_t TakeBackImport(const ImportStart& start) {
  int64_t rows = 0;
  for (const ImportedFile& imported : kImportedFiles) {
    rows += PutBack(imported, start.*imported.length);
  }
  // Reached only when both files are back. An exception while cutting leaves the note in place,
  // and the next start can try again from the same lengths.
  GiveBackBookingNumbers(start.bookingCounter);
  // A note that cannot be used is the user's to keep, also when no import began over it.
  if (ReadRunNote(RunKind::kImport, IsImportNote).state == NoteState::kOwn) {
    EndRun(RunKind::kImport);
  }
  return rows;
}

void SettleImportRun() {
  const std::optional<std::string> body = OwnRunNote(RunKind::kImport, IsImportNote);
  if (!body) return;
  // OwnRunNote was given IsImportNote, which accepts a body only if this same parse succeeds, so
  // there is a value to dereference.
  const int64_t rows = TakeBackImport(*ReadNoteBody(*body));
  // Zero also covers a row that was only partly written: its bytes are cut but make no whole
  // record.
  const std::string what =
      rows == 0 ? "Ein Import wurde zuletzt nicht fertig, bevor er|eine Zeile gespeichert hatte."
                : "Ein Import wurde zuletzt nicht fertig. Ich habe die|Zeilen, die er schon "
                  "gespeichert hatte (" +
                      std::to_string(rows) + "),|wieder entfernt.";
  Alert(AlertIcon::kExclamation,
        what +
            "| |Keine Zeile seiner Datei ist gespeichert.|Bitte importieren Sie die Datei noch "
            "einmal.",
        1, "&OK");
}

}  // namespace kob
