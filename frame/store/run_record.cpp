#include "frame/store/run_record.h"

#include "frame/store/registry.h"
#include "platform/files.h"
#include "platform/folders.h"

namespace kob {
namespace {

constexpr Channel kRunChannel{31};

}  // namespace

void NoteRun(std::string_view name, std::string_view note) {
  ReplaceFile(DataFilePath(name), note);
}

void NoteRunStep(std::string_view name, std::string_view note) {
  OpenFile(kRunChannel, DataFilePath(name), OpenMode::kOwn);
  WriteAt(kRunChannel, 0, note);
  CloseFile(kRunChannel);  // which syncs
}

std::optional<std::string> UnfinishedRun(std::string_view name) {
  const std::string path = DataFilePath(name);
  if (!FileExists(path)) return std::nullopt;
  return ReadWholeFile(path);
}

void EndRun(std::string_view name) {
  SyncFiles();
  DeleteFile(DataFilePath(name));
}

}  // namespace kob
