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
#include "platform/paths.h"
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

// Names the client whose set it is, before the first copy; the line that says the set is whole
// follows after the last.
constexpr const char* kSetMarkName = "KOB_EA.SIC";
constexpr const char* kWholeSetLine = "komplett";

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

std::string SetMark(bool whole) {
  return gClientDir + "\r\n" + std::string(LastPathPart(gClientDir)) + "\r\n" +
         (whole ? kWholeSetLine + std::string("\r\n") : "");
}

// Its files have the names of the set, and the uninstaller empties the folders below it.
void TellUnfit() {
  Alert(AlertIcon::kStop,
        "In dieses Verzeichnis sichere ich nicht:| |"_ansi + ReadablePath(gBackupDir) +
            "| |Es gehört zu einer Installation des|Programms: Die Sicherung könnte dort|"_ansi
            "Daten ersetzen oder mit ihr gelöscht|werden. Bitte wählen Sie ein anderes|"_ansi
            "Sicherungsverzeichnis."_ansi,
        1, " &OK ");
}

// A set of the same client is replaced unasked, any other only on the user's yes.
bool MayReplaceSet() {
  const std::string mark = gBackupDir + kSetMarkName;
  const bool set =
      FileExists(mark) || FileExists(gBackupDir + kClientFileName) || HoldsClientBooks(gBackupDir);
  if (!set) return true;
  const std::string text = FileExists(mark) ? ReadWholeFile(mark, 1024) : "";
  std::vector<std::string> lines;
  for (std::string_view line : Split(text, '\n')) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(Trim(line));
  }
  const std::string folder = lines.empty() ? "" : lines[0];
  if (!folder.empty() &&
      (UpperCase(folder) == UpperCase(gClientDir) || IsSamePlace(folder, gClientDir))) {
    return true;
  }
  const std::string whose =
      lines.size() < 2 || lines[1].empty()
          ? "eine Sicherung, von der ich nicht weiß,|von welchem Mandanten sie ist."_ansi
          : "die Sicherung des Mandanten "_ansi + lines[1] + "|aus " + ReadablePath(folder) + '.';
  return Alert(AlertIcon::kQuestion,
               "Im Sicherungsverzeichnis| |"_ansi + ReadablePath(gBackupDir) + "| |liegt " + whose +
                   "| |Soll ich sie durch die Sicherung|dieses Mandanten ersetzen?"_ansi,
               2, "&Ja|&Nein") == 1;
}

// Throws at the first file that cannot be copied. What the client has not got goes from the set
// too, so that no file of an earlier set stays beside it.
void CopyBackupSet() {
  const Hourglass busy;
  ReplaceFile(gBackupDir + kSetMarkName, SetMark(false));
  for (const std::string& source : BackupSources()) {
    if (!FileExists(source)) {
      DeleteFile(BackupPath(source));
    } else if (CopyFile(source, BackupPath(source)) < 0) {
      throw RunTimeError(ErrorNumber::kDeviceError);
    }
  }
  ReplaceFile(gBackupDir + kSetMarkName, SetMark(true));
}

void BackupData() {
  gBackupDir = WithTrailingBackslash(gBackupDir);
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
