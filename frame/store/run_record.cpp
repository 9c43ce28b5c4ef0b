#include "frame/store/run_record.h"

#include "frame/store/registry.h"
#include "platform/folders.h"

namespace kob {
namespace {

constexpr Channel kRunChannel{31};

}  // namespace

// Written in place rather than replaced, which would cost a sync for every step. A note is written
// whole before the step it describes begins, so a kill while it is written has changed nothing
// else.
void NoteRun(std::string_view name, std::string_view note) {
  OpenFile(kRunChannel, DataFilePath(name), OpenMode::kOwn);
  WriteAt(kRunChannel, 0, note);
  CloseFile(kRunChannel);
}

std::optional<std::string> UnfinishedRun(std::string_view name) {
  const std::string path = DataFilePath(name);
  if (!FileExists(path)) return std::nullopt;
  return ReadWholeFile(path);
}

void EndRun(std::string_view name) { DeleteFile(DataFilePath(name)); }

}  // namespace kob
