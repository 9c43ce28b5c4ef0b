// A run that changes several files, one step after another, notes in a small file of the client's
// directory what it is about to do. Killed before it has ended, it leaves that note behind, and the
// next run finishes or undoes the step from it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kob {

// Replaces the note of the run named. Throws when it cannot.
void NoteRun(std::string_view name, std::string_view note);

// The note that a run left behind, if one did.
std::optional<std::string> UnfinishedRun(std::string_view name);

// Removes the note: the run has ended, or what it left is put right. Throws when it cannot.
void EndRun(std::string_view name);

}  // namespace kob
