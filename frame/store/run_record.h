// A run that changes several files one step after another first notes in a small file of the
// client's directory what it is about to do, and removes the note after its last change. Killed on
// its way, it leaves the note behind, and whoever finds it knows what to finish or undo.
//
// Every note has one form: what its run wrote, then an end line with the client it belongs to, the
// length of what stands before it and a checksum. A note that is cut, torn by a power cut or
// changed by hand, and one that was copied from another client's directory, is of no use: it is
// kept, the user is told, and nothing is finished or undone on its account.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace kob {

enum class RunKind { kDiskette, kTransfer, kAssetPosting, kImport };

struct RunKindInfo {
  RunKind kind;
  const char* noteName;  // in the client's directory
  const char* run;       // what the user knows it by
  const char* mayMean;   // what a note that cannot be used may leave behind
};

// Every kind of run, so that whatever settles notes settles every one of them. In the order of
// RunKind.
inline constexpr RunKindInfo kRunKinds[] = {
    {RunKind::kDiskette, "DTAUS.RUN", "eine DTA-Diskette",
     "Vielleicht sind Aufträge als ausgeführt markiert, deren|"_ansi
     "Datei nicht auf die Diskette kam, oder eine Datei ist|"_ansi
     "schon bei der Bank, deren Aufträge wieder offen sind."_ansi},
    {RunKind::kTransfer, "UEBERNAH.RUN", "eine Übernahme von Aufträgen"_ansi,
     "Vielleicht ist ein Auftrag als übernommen markiert,|"_ansi
     "ohne gebucht zu sein, oder gebucht, ohne markiert zu sein."_ansi},
    {RunKind::kAssetPosting, "AfABuch.LOG", "eine AfA-Buchung",
     "Vielleicht ist eine Buchung für ein Anlagegut gespeichert,|"_ansi
     "ohne dass das Anlagegut sie als gebucht markiert."_ansi},
    {RunKind::kImport, "IMPORT.RUN", "eine Übernahme von Importdaten"_ansi,
     "Vielleicht ist nur ein Teil der Zeilen einer Datei|gespeichert, die importiert wurde."},
};

constexpr const RunKindInfo& InfoOf(RunKind kind) { return kRunKinds[static_cast<size_t>(kind)]; }

enum class NoteState { kNone, kOwn, kDamaged, kForeign };

// Whether the body of a whole note of the client's own is of the form that this program writes for
// its kind. One that is not can only be of another version of the program, and is of no more use
// than a damaged one.
using NoteForm = bool (*)(std::string_view body);

struct RunNote {
  NoteState state = NoteState::kNone;
  std::string body;   // of a note of the client's own only
  std::string bytes;  // all that the file holds
};

// Given the kind's form, a note of the client's own that is not of it counts as damaged.
RunNote ReadRunNote(RunKind kind, NoteForm form = nullptr);

// What the run noted, when the note is there whole, of the current client and of the form given.
// A note of the client's own in another form is told of.
std::optional<std::string> OwnRunNote(RunKind kind, NoteForm form = nullptr);

// The whole note as it stands in the file.
std::string RunNoteBytes(std::string_view body);

// Puts the note of the run on the disk: written beside the old one and renamed over it, so that
// whatever moment the program dies at, one of the two is there whole. Throws when it cannot, and
// then the run has not begun.
void NoteRun(RunKind kind, std::string_view body);

// For a run of many steps that notes each of them. Each note replaces the one before whole, as
// NoteRun does: a note written into in place would be torn by a kill between two of its pages.
void NoteRunStep(RunKind kind, std::string_view body);

// Puts the run's record writes on the disk, then removes the note, and makes the removal itself
// durable: a run never ends before its changes. Throws when it cannot.
void EndRun(RunKind kind);

// Tells the user of a note that cannot be used, once a program run for each note as it stands.
void TellOfUnusableNote(RunKind kind, const RunNote& note);

// Tells the user, once a program run for each note as it stands, that the note of the client's own
// waits, and why: what it is about cannot be settled yet.
void TellOfWaitingNote(RunKind kind, std::string_view why);

// Before a run of the kind begins: true when no note that cannot be used stands in its way, or when
// the user says to begin all the same; the note is then kept under a name of its own. Throws when
// it cannot be moved aside.
bool MayBeginRun(RunKind kind, NoteForm form = nullptr);

}  // namespace kob
