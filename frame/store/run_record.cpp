/*
 * Writes, reads and judges the notes that let an interrupted run be finished or undone. NoteRun
 * puts the body and an end line under the kind's name, and EndRun removes the note once the
 * changes are on the disk. On reading, Parse takes the end line apart from its last byte backwards
 * and sorts the note into own, foreign or damaged. The telling functions share gToldOf, so that
 * the same note is not announced twice in a program run. MayBeginRun asks the user before a new
 * run displaces a note that cannot be used.
 */
#include "frame/store/run_record.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <set>

#include "frame/base/strings.h"
#include "frame/settings/settings_file.h"
#include "frame/store/client_record.h"
#include "frame/store/registry.h"
#include "platform/alert.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/paths.h"

namespace kob {
namespace {

constexpr std::string_view kEndWord = "ENDE ";
// Eight hexadecimal digits hold every 32-bit checksum. Parse finds the fields by their distance
// from the end, so with other widths the notes already on a disk would count as damaged.
constexpr int kLengthDigits = 10, kSumDigits = 8;
// Blank, length, blank, checksum, CR LF.
constexpr size_t kTailLength = 1 + kLengthDigits + 1 + kSumDigits + 2;

// Whose note it is: the client's record number and the abbreviation the user knows it by.
std::string ClientMark() {
  return std::to_string(gClientNumber) + ' ' + ClientAbbreviation(gClientRec);
}

// This is 32-bit FNV-1a, whose product is meant to wrap. The bar keeps body "ab" with client "c"
// apart from body "a" with client "bc". Without the cast, letters above 127 would be sign-extended
// where char is signed and give another sum.
uint32_t Checksum(std::string_view body, std::string_view client) {
  uint32_t sum = 2166136261u;
  for (const std::string_view part : {body, std::string_view("|"), client}) {
    for (const char c : part) sum = (sum ^ static_cast<unsigned char>(c)) * 16777619u;
  }
  return sum;
}

// Pads with zeros but never cuts: 7 in three digits gives "007", and 1000 stays "1000". The min
// keeps the unsigned subtraction from wrapping for such a longer text. The buffer just holds the
// 20 decimal digits of the largest uint64_t.
std::string Fixed(uint64_t value, int digits, int base) {
  std::array<char, 20> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, base).ptr;
  const std::string text(buffer.data(), end);
  return std::string(digits - std::min<size_t>(digits, text.size()), '0') + text;
}

// The whole text must be digits of the base; a blank, a sign or a trailing character gives no
// value.
std::optional<uint64_t> FixedValue(std::string_view text, int base) {
  uint64_t value = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (failure != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string EndLine(std::string_view body, std::string_view client) {
  return std::string(kEndWord) + std::string(client) + ' ' + Fixed(body.size(), kLengthDigits, 10) +
         ' ' + Fixed(Checksum(body, client), kSumDigits, 16) + "\r\n";
}

// Works from the end because the body may hold line breaks or the end word itself, and the
// client's abbreviation may hold blanks. Body "abc" for client "3 XY" makes 34 bytes: the last 22
// are the tail, its length field says 3, and the 9 bytes between are "ENDE 3 XY".
RunNote Parse(std::string_view bytes) {
  const RunNote damaged{NoteState::kDamaged, {}, {}};
  if (bytes.size() < kTailLength || !bytes.ends_with("\r\n")) return damaged;
  const std::string_view tail = bytes.substr(bytes.size() - kTailLength);
  const auto length = FixedValue(tail.substr(1, kLengthDigits), 10);
  const auto sum = FixedValue(tail.substr(2 + kLengthDigits, kSumDigits), 16);
  if (tail[0] != ' ' || tail[1 + kLengthDigits] != ' ' || !length || !sum) return damaged;
  // Must come before the cuts below, where a length that is too large would make the unsigned
  // count wrap.
  if (*length > bytes.size() - kTailLength) return damaged;
  const std::string_view body = bytes.substr(0, *length);
  const std::string_view head = bytes.substr(*length, bytes.size() - kTailLength - *length);
  if (!head.starts_with(kEndWord)) return damaged;
  const std::string_view client = head.substr(kEndWord.size());
  if (Checksum(body, client) != *sum) return damaged;
  // Compared only after the checksum has matched, so a garbled client name counts as damage and
  // not as another client's note.
  if (client != ClientMark()) return {NoteState::kForeign, {}, {}};
  return {NoteState::kOwn, std::string(body), {}};
}

std::string NotePath(RunKind kind) { return DataFilePath(InfoOf(kind).noteName); }

// Something stands under the note's name: a file, or anything else that is in a note's way.
bool NoteStands(const std::string& path) {
  return FileExists(path) || DirectoryExists(path) || IsLink(path);
}

std::set<std::string> gToldOf;

// Once a program run for each note as it stands.
bool FirstToldOf(RunKind kind, std::string_view bytes) {
  // The bytes are part of the entry, so a note that has changed since is told of again.
  return gToldOf.insert(NotePath(kind) + '\0' + std::string(bytes)).second;
}

std::string Described(RunKind kind, NoteState state) {
  const RunKindInfo& info = InfoOf(kind);
  const std::string which = "Die Notiz " + std::string(info.noteName) + " über "_ansi + info.run +
                            ",|die zuletzt nicht fertig wurde, ";
  return which +
         (state == NoteState::kForeign ? "gehört zu einem anderen Mandanten."_ansi
                                       : "kann ich nicht vollständig lesen."_ansi) +
         "| |" + info.mayMean + "| |";
}

// A name of its own beside the note: the note's with the extension 001, 002 and so on.
std::string AsideName(RunKind kind) {
  // DTAUS.RUN is set aside as DTAUS.001, or as DTAUS.002 when that name is taken.
  const std::string name = InfoOf(kind).noteName;
  const std::string stem = name.substr(0, name.find('.'));
  for (int n = 1;; ++n) {
    std::string path = DataFilePath(stem + '.' + Fixed(n, 3, 10));
    if (!NoteStands(path)) return path;
  }
}

}  // namespace

RunNote ReadRunNote(RunKind kind, NoteForm form) {
  const std::string path = NotePath(kind);
  if (!NoteStands(path)) return {};
  std::optional<std::string> bytes;
  // A failure leaves bytes empty, which is reported as damaged and not as missing, since something
  // does stand under the name.
  Succeeds([&] { bytes = ReadWholeFile(path); });
  // Told of once, however it reads.
  if (!bytes) return {NoteState::kDamaged, {}, "\xff"};
  RunNote note = Parse(*bytes);
  note.bytes = std::move(*bytes);
  if (note.state == NoteState::kOwn && form && !form(note.body)) {
    note.state = NoteState::kDamaged;
    note.body.clear();
  }
  return note;
}

std::optional<std::string> OwnRunNote(RunKind kind, NoteForm form) {
  // Read without the form, so that a whole note in another form can be told of here, while a
  // damaged or foreign one gives nothing without a message.
  RunNote note = ReadRunNote(kind);
  if (note.state != NoteState::kOwn) return std::nullopt;
  if (form && !form(note.body)) {
    TellOfUnusableNote(kind, {NoteState::kDamaged, {}, std::move(note.bytes)});
    return std::nullopt;
  }
  return std::move(note.body);
}

std::string RunNoteBytes(std::string_view body) {
  return std::string(body) + EndLine(body, ClientMark());
}

void NoteRun(RunKind kind, std::string_view body) {
  ReplaceFile(NotePath(kind), RunNoteBytes(body));
}

void NoteRunStep(RunKind kind, std::string_view body) { NoteRun(kind, body); }

void EndRun(RunKind kind) {
  // Were the note removed first, a power cut could lose record writes with nothing left to tell of
  // them. If this throws, the note stays.
  SyncFiles();
  const std::string path = NotePath(kind);
  DeleteFile(path);
  SyncDirectoryOf(path);
}

void TellOfUnusableNote(RunKind kind, const RunNote& note) {
  if (!FirstToldOf(kind, note.bytes)) return;
  Alert(AlertIcon::kExclamation,
        Described(kind, note.state) +
            "Ich lasse sie stehen und ändere ihretwegen nichts.|"_ansi
            "Bitte prüfen Sie die Daten, bevor Sie wieder|"_ansi +
            InfoOf(kind).run + " beginnen.",
        1, "&OK");
}

void TellOfWaitingNote(RunKind kind, std::string_view why) {
  const RunNote note = ReadRunNote(kind);
  if (note.state != NoteState::kOwn || !FirstToldOf(kind, note.bytes)) return;
  const RunKindInfo& info = InfoOf(kind);
  Alert(AlertIcon::kInformation,
        "Die Notiz " + std::string(info.noteName) + " über "_ansi + info.run +
            ",|die zuletzt nicht fertig wurde, wartet.| |" + std::string(why),
        1, "&OK");
}

bool MayBeginRun(RunKind kind, NoteForm form) {
  const RunNote note = ReadRunNote(kind, form);
  // A usable note of the client's own also gives true, and the next NoteRun replaces it. Whoever
  // begins a run must settle such a note beforehand.
  if (note.state != NoteState::kDamaged && note.state != NoteState::kForeign) return true;
  // Chosen before the question, because its text names the file that the note will become.
  const std::string aside = AsideName(kind);
  const bool begin =
      Alert(AlertIcon::kQuestion,
            Described(kind, note.state) + "Soll ich trotzdem beginnen? Die Notiz|bleibt dann als " +
                std::string(LastPathPart(aside)) + " erhalten.",
            2, " &Ja | &Nein ") == 1;
  if (begin) RenameFile(NotePath(kind), aside);
  return begin;
}

}  // namespace kob
