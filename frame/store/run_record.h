// A run that changes several files one step after another first notes in a small file of the
// client's directory what it is about to do, and removes the note after its last change. Killed on
// its way, it leaves the note behind, and whoever finds it knows what to finish or undo.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kob {

// Puts the note of the run named on the disk: written beside the old one and renamed over it, so
// that whatever moment the program dies at, one of the two is there whole. Throws when it cannot,
// and then the run has not begun.
void NoteRun(std::string_view name, std::string_view note);

// For a run of many steps that notes each of them: overwrites the note in place and syncs it, which
// spares a new file and a rename a step. A note is written whole before its step begins, so a kill
// while it is written has changed nothing else; the notes of one run must all be of one length.
// Throws when it cannot.
void NoteRunStep(std::string_view name, std::string_view note);

// The note that a run left behind, if one did.
std::optional<std::string> UnfinishedRun(std::string_view name);

// Puts the run's record writes on the disk, then removes the note: a run never ends before its
// changes. Throws when it cannot.
void EndRun(std::string_view name);

}  // namespace kob
