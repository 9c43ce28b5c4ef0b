#include "frame/dialogs/backup.h"

#include <array>
#include <vector>

#include "frame/base/directories.h"
#include "frame/settings/config.h"
#include "frame/settings/messages.h"
#include "frame/store/client_record.h"
#include "platform/alert.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/lz.h"
#include "platform/paths.h"
#include "platform/places.h"
#include "platform/text.h"
#include "platform/windows.h"

namespace kob {
namespace {

using RecordCounts = std::array<int32_t, kCountedKinds>;

// Counting creates no file that the client has not got.
RecordCounts CountRecords() {
  return {CountRecordsIn(kBookingFile, kBookingFileName),
          CountRecordsIn(kDtaBookingFile, kDtaBookingFileName),
          CountRecordsIn(kAssetFile, kAssetFileName)};
}

// Names the client whose set it is, in words and by a place that no other installation shares;
// the line that says the set is whole follows once every file is in place.
constexpr std::string_view kWholeSetLine = "komplett";

// The settings first: a set cut short then holds no counter behind the bookings beside it.
std::vector<std::string> BackupSources() {
  return {ConfigPath(),
          JoinPath(gDataRootDir, kClientFileName),
          DataFilePath(kAccountFileName),
          DataFilePath(kBookingFileName),
          DataFilePath(kDtaAccountFileName),
          DataFilePath(kDtaBookingFileName),
          DataFilePath(kAssetFileName)};
}

std::string BackupPath(std::string_view source) {
  return gBackupDir + std::string(LastPathPart(source));
}

std::string SetMarkPath() { return gBackupDir + std::string(kSetMarkName); }

std::string SetMark(bool whole) {
  std::string mark = gClientDir + "\r\n" + std::string(LastPathPart(gClientDir)) + "\r\n" +
                     PlaceIdentity(gClientDir) + "\r\n";
  return whole ? mark.append(kWholeSetLine).append("\r\n") : mark;
}

void WriteSetMark(bool whole) { ReplaceFile(SetMarkPath(), SetMark(whole), AtLink::kReplace); }

// Its files have the names of the set, and the uninstaller empties the folders below it.
void TellUnfit() {
  Alert(AlertIcon::kStop,
        "In dieses Verzeichnis sichere ich nicht:| |"_ansi + ReadablePath(gBackupDir) +
            "| |Es gehört zu einer Installation des|Programms: Die Sicherung könnte dort|"_ansi
            "Daten ersetzen oder mit ihr gelöscht|werden. Bitte wählen Sie ein anderes|"_ansi
            "Sicherungsverzeichnis."_ansi,
        1, " &OK ");
}

// A client whose folder went missing would leave a set of nothing in the place of the last one.
void TellNoBooks() {
  Alert(AlertIcon::kStop,
        "Es wurde nichts gesichert, denn im|Verzeichnis des Mandanten liegen keine|"_ansi
        "Bücher:| |"_ansi +
            ReadablePath(gClientDir) + "| |Die letzte Sicherung bleibt, wie sie ist."_ansi,
        1, " &OK ");
}

std::vector<std::string> SetMarkLines() {
  const std::string mark = SetMarkPath();
  const std::string text = FileExists(mark) ? ReadWholeFile(mark, 4096) : "";
  std::vector<std::string> lines;
  for (std::string_view line : Split(text, '\n')) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(Trim(line));
  }
  return lines;
}

// A set of the same client is replaced unasked, any other only on the user's yes. The same client
// is the one of the same place, which no other installation shares; the name of its folder may
// be the same on another machine or for another user.
bool MayReplaceSet() {
  const bool set = FileExists(SetMarkPath()) || FileExists(gBackupDir + kClientFileName) ||
                   HoldsClientBooks(gBackupDir);
  if (!set) return true;
  const std::vector<std::string> lines = SetMarkLines();
  if (lines.size() > 2 && lines[2] == PlaceIdentity(gClientDir)) return true;
  const std::string folder = lines.empty() ? "" : lines[0];
  const std::string whose =
      lines.size() < 2 || lines[1].empty()
          ? "eine Sicherung, von der ich nicht weiß,|von welchem Mandanten sie ist."_ansi
          : "die Sicherung des Mandanten "_ansi + lines[1] + "|aus " + ReadablePath(folder) + '.';
  return Alert(AlertIcon::kQuestion,
               "Im Sicherungsverzeichnis| |"_ansi + ReadablePath(gBackupDir) + "| |liegt " + whose +
                   "| |Soll ich sie durch die Sicherung|dieses Mandanten ersetzen?"_ansi,
               2, "&Ja|&Nein") == 1;
}

// Throws at the first file that cannot be copied, and the last set stays as it was. Every copy is
// written beside the set, which it replaces only once all are whole. A file that the client lacks
// is no file in the set, and one of that name from an earlier set gives way to an empty one, which
// is what the program makes of a missing record file.
void CopyBackupSet() {
  const Hourglass busy;
  CopySet copies;
  for (const std::string& source : BackupSources()) {
    if (FileExists(source)) {
      if (copies.Add(source, BackupPath(source)) < 0) throw RunTimeError(ErrorNumber::kDeviceError);
    } else if (FileExists(BackupPath(source))) {
      copies.AddEmpty(BackupPath(source));
    }
  }
  WriteSetMark(false);
  copies.PutInPlace();
  WriteSetMark(true);
}

void BackupData() {
  gBackupDir = WithTrailingBackslash(gBackupDir);
  if (!HoldsClientBooks(gClientDir)) return TellNoBooks();
  if (const Place place = JudgePlace(gBackupDir);
      place.kind != PlaceKind::kUnknown && !place.namable) {
    return static_cast<void>(Alert(AlertIcon::kStop, UnnamableNotice(gBackupDir), 1, " &OK "));
  }
  bool unfit = false, declined = false;
  const bool complete = Succeeds([&] {
    unfit = KeepsBooks(gBackupDir);
    declined = !unfit && !MayReplaceSet();
    if (unfit || declined) return;
    CopyBackupSet();
    const RecordCounts counts = CountRecords();
    for (int kind = 0; kind < kCountedKinds; ++kind) BackupBaseline(kind) = counts[kind];
  });
  if (unfit) return TellUnfit();
  if (!complete) Tell(Message::kBackupFailed);
}

std::vector<int> DueKinds(const RecordCounts& counts) {
  std::vector<int> due;
  for (int kind = 0; kind < kCountedKinds; ++kind) {
    if (BackupBaseline(kind) + BackupInterval(kind) <= counts[kind]) due.push_back(kind);
  }
  return due;
}

// The question comes again only after another interval.
void PostponeBackup(const RecordCounts& counts) {
  const auto before = gBackupCounters;
  for (const int kind : DueKinds(counts)) BackupBaseline(kind) = counts[kind];
  if (Succeeds(WriteConfig)) return;
  gBackupCounters = before;
  Tell(Message::kNotSaved);
}

}  // namespace

void BackupCommand() {
  if (Ask(Message::kBackupNow)) BackupData();
}

void AutoBackupCheck() {
  RecordCounts counts;
  if (!Succeeds([&] { counts = CountRecords(); })) return Beep();
  if (DueKinds(counts).empty()) return;
  if (Ask(Message::kBackupNow)) {
    BackupData();
  } else {
    PostponeBackup(counts);
  }
}

}  // namespace kob
