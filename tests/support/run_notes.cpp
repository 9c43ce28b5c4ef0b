/*
 * Makes run notes that are foreign or damaged, and checks the order in which a run wrote and
 * synced its files. The damaged ones are derived from a whole note for the same body. The check
 * replays the recorded events once, in order, and keeps track of which syncs are still owed.
 */
#include "tests/support/run_notes.h"

#include <gtest/gtest.h>

#include <set>

#include "frame/base/restore.h"
#include "frame/settings/settings_file.h"
#include "frame/store/client_record.h"
#include "frame/store/run_record.h"

namespace kob {

std::string ForeignRunNote(std::string_view body) {
  const Restore number(gClientNumber);
  const Restore client(gClientRec);
  gClientNumber = 1;
  gClientRec.directory = "C:\\KOB_EA\\ANDERE";
  return RunNoteBytes(body);
}

std::vector<std::pair<std::string, std::string>> DamagedRunNotes(std::string_view body) {
  const std::string whole = RunNoteBytes(body);
  std::string changed = whole;
  const size_t digit = changed.find_first_of("123456789");
  // Flipping the lowest bit turns a digit into its neighbour, '8' into '9' or '3' into '2', so the
  // note keeps its length and still holds a digit there. Without such a digit the first byte is
  // changed.
  changed[digit == changed.npos ? 0 : digit] ^= 1;
  return {{"cut", whole.substr(0, whole.size() / 2)},
          {"empty", ""},
          {"one byte longer", whole + '\0'},
          {"a byte changed", changed},
          {"without its end line", std::string(body)},
          {"whole, but of another form", RunNoteBytes("Eine Notiz anderer Form\r\n")}};
}

void ExpectPowerCutSafe(const std::vector<FileEvent>& events, const std::filesystem::path& note,
                        const std::vector<SyncedBefore>& orders) {
  using enum FileOperation;
  // Events are matched by their path as text, so the paths given are normalized first.
  const std::string notePath = note.lexically_normal().native();
  const std::string folder = note.parent_path().lexically_normal().native();
  std::set<std::string> unsynced;
  // `folderDue` holds from the note's rename or removal until its directory is synced, `noteDue`
  // from a write of the note until the note is synced. This order passes: write A, sync A, write
  // note, sync note, rename note, sync folder, write B, sync B, remove note, sync folder. Without
  // "sync B" the removal fails.
  bool folderDue = false, noteDue = false, noted = false, removed = false;
  for (size_t i = 0; i < events.size(); ++i) {
    const auto& [operation, path] = events[i];
    // The network lock's file only names who holds the lock, which dies with its holder, and the
    // scratch lists are made afresh by whoever needs them.
    const std::filesystem::path file(path);
    if (file.filename() == "CONTROLL.NET" || file.extension() == ".TMP") continue;
    SCOPED_TRACE(std::to_string(i) + ": " + path);
    const bool isNote = path == notePath;
    if (operation == kSyncDirectory && path == folder) folderDue = false;
    if (operation == kWrite || operation == kRemove) {
      EXPECT_FALSE(folderDue) << "the note's directory is not synced after its rename or removal";
    }
    if ((operation == kWrite && isNote) || (operation == kRemove && isNote)) {
      // The message is built only when the check fails, so begin() is not read from an empty set.
      EXPECT_TRUE(unsynced.empty()) << "not synced before the note moves on: " << *unsynced.begin();
    }
    if (operation == kSync && isNote) noteDue = false;
    if (operation == kWrite && !isNote) {
      EXPECT_FALSE(noteDue) << "the note is not synced before its step begins";
      for (const auto& [synced, later] : orders) {
        if (path == later.lexically_normal().native()) {
          EXPECT_FALSE(unsynced.contains(synced.lexically_normal().native()))
              << synced << " is not synced before " << later;
        }
      }
      // Added after the checks, so that they see only what earlier events left unsynced.
      unsynced.insert(path);
    }
    if (operation == kSync) unsynced.erase(path);
    // Set after the check above, so that a removal is not held against itself.
    if ((operation == kRename || operation == kRemove) && isNote) folderDue = true;
    noteDue |= operation == kWrite && isNote;
    noted |= operation == kWrite && isNote;
    removed |= operation == kRemove && isNote;
  }
  EXPECT_TRUE(noted && removed) << "the run was not noted, or did not end";
  // No event follows the last one to reveal a directory sync still owed, so it is checked here.
  EXPECT_FALSE(folderDue);
}

}  // namespace kob
