// Notes of runs cut short as a program killed or a disk damaged, or another client, leaves them.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/testing.h"

namespace kob {

// A whole note of the current client's, but written in another client's directory.
std::string ForeignRunNote(std::string_view body);

// What a whole note may become: cut, empty, one byte longer, a digit changed, in an older form
// without its end line, or whole and the client's own but of a form no run writes, each with what
// it is.
std::vector<std::pair<std::string, std::string>> DamagedRunNotes(std::string_view body);

// Checks what a run wrote against the order that holds through a power cut: whatever was written
// since the note was last written is synced before the note is written again or removed; the
// note's directory is synced after the note is put there and after it is removed; the note is
// synced before anything else is written; and `synced` is
// synced before the first write to `later`, when given. The run must have noted and ended.
struct SyncedBefore {
  std::filesystem::path synced, later;
};
void ExpectPowerCutSafe(const std::vector<FileEvent>& events, const std::filesystem::path& note,
                        const std::vector<SyncedBefore>& orders = {});

}  // namespace kob
