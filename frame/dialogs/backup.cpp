#include "frame/dialogs/backup.h"

#include <array>
#include <vector>

#include "frame/base/directories.h"
#include "frame/settings/config.h"
#include "frame/store/client_record.h"
#include "platform/paths.h"
#include "platform/windows.h"

namespace kob {
namespace {

using RecordCounts = std::array<int32_t, kCountedKinds>;

RecordCounts CountRecords() {
  const auto count = [](void (*open)(), RecordFile file) {
    open();
    const int32_t records = RecordCount(file);
    CloseFile(file.channel);
    return records;
  };
  return {count(OpenBookingFile, kBookingFile), count(OpenDtaBookingFile, kDtaBookingFile),
          count(OpenDepreciationFile, kAssetFile)};
}

// All clients' files have the same names, so a backup there would overwrite somebody's books.
bool HoldsLiveBooks(std::string_view directory) {
  OpenClientFile();
  const bool holds = IsSamePlace(directory, gDataRootDir) || IsClientDirectoryInUse(directory);
  CloseFile(kClientFile.channel);
  return holds;
}

// Throws at the first file that cannot be copied.
void CopyBackupSet() {
  const Hourglass busy;
  if (HoldsLiveBooks(gBackupDir)) throw RunTimeError(ErrorNumber::kAccessDenied);
  for (const std::string& source :
       {JoinPath(gDataRootDir, kClientFileName), DataFilePath(kAccountFileName),
        DataFilePath(kBookingFileName), DataFilePath(kDtaAccountFileName),
        DataFilePath(kDtaBookingFileName), DataFilePath(kAssetFileName), ConfigPath()}) {
    if (CopyFile(source, gBackupDir + std::string(LastPathPart(source))) < 0) {
      throw RunTimeError(ErrorNumber::kDeviceError);
    }
  }
}

void BackupData() {
  gBackupDir = WithTrailingBackslash(gBackupDir);
  const bool complete = Succeeds([] {
    CopyBackupSet();
    const RecordCounts counts = CountRecords();
    for (int kind = 0; kind < kCountedKinds; ++kind) BackupBaseline(kind) = counts[kind];
  });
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
