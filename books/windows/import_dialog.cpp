#include "books/windows/import_dialog.h"

#include "books/rules/import_readers.h"
#include "books/rules/import_records.h"
#include "books/windows/field_mapping.h"
#include "books/windows/import_run.h"
#include "frame/base/strings.h"
#include "frame/settings/config.h"
#include "frame/store/run_record.h"
#include "frame/ui/choosers.h"
#include "frame/ui/dialog.h"
#include "frame/ui/input_field.h"
#include "frame/ui/painting.h"
#include "frame/ui/progress.h"
#include "platform/alert.h"

namespace kob {
namespace {

constexpr Channel kImportChannel{14};

enum : ControlId { kFirstKind = 100, kFirstFormat = 107, kImport = 113, kHelp, kCancel, kOem };
constexpr int kImportKinds = 2;

constexpr Control kImportControls[] = {
    GroupBox("welche Daten importieren", {20, 5, 180, 185}),
    Radio(kFirstKind, "&Kontenrahmen", {45, 30, 140, 20}),
    Radio(kFirstKind + 1, "&Buchungen", {45, 55, 140, 20}),
    GroupBox("welches Format", {240, 5, 180, 185}),
    Radio(kFirstFormat, "ASC mit Trennung", {260, 30, 140, 19}),
    Radio(kFirstFormat + 1, "Ami&Pro", {260, 55, 140, 19}),
    Radio(kFirstFormat + 2, "ASC II mit &Komma", {260, 80, 140, 19}),
    Radio(kFirstFormat + 3, "&DBase III + IV", {260, 125, 140, 20}),
    CheckBox(kOem, "Texte umwandeln vom OEM-Format", {105, 200, 230, 25}),
    DefaultButton(kImport, "&Importieren", {20, 240, 120, 40}),
    HelpButton(kHelp, "&Hilfe", {160, 240, 120, 40}),
    CancelButton(kCancel, "&Abbruch", {305, 240, 120, 40}),
};

// However the field is left, what stands in it counts.
char SeparatorDialog(char usual) {
  const Point extent = Cell(20, 7);
  const Window window =
      OpenWindow({WindowId::kModule, "Trennzeichen", {50, 50, extent.x, extent.y}});
  std::string text(1, usual);
  do {
    PaintWindowBackground();
    DrawLabels({{{2, 2, "Trennzeichen:"}}});
    DrawPanels(16, 2, 1, 1);
  } while (InputField(Cell(16, 2), 1, text).code == InputExitCode::kRedraw);
  return IsBlank(text) ? usual : text.front();
}

struct ImportFormat {
  const char *title, *description, *patterns;
  ImportSource (*readHeader)(Channel, char separator);
  bool asksSeparator;
  bool endsWhenDeclined;  // by the question about a booking without a text
  bool isText = true;     // rather than a table of binary fields
};

template <ImportSource (*read)(Channel)>
ImportSource WithoutSeparator(Channel file, char) {
  return read(file);
}

// In the order of the radio buttons.
constexpr ImportFormat kFormats[] = {
    {"Word Steuerdatei importieren", "WORD (*.DOC)", "*.DOC", ReadWordMergeHeader, true, true},
    {"Ami Pro Steuerdatei importieren", "AmiPro (*.SAM)", "*.SAM",
     WithoutSeparator<ReadAmiProHeader>, false, true},
    {"Profi-Data Datenbank importieren", "Profi-Data", "*.K;*.A",
     WithoutSeparator<ReadProfiDataHeader>, false, false},
    {"DBasedatei importieren", "DBase (*.DBF)", "*.DBF", WithoutSeparator<ReadDbaseHeader>, false,
     false, false},
};

// The character set of the file's texts: the program's own, OEM when the user says so, or UTF-8
// when the text reads as such.
enum class TextCoding { kAnsi, kOem, kUtf8 };

struct ImportChoice {
  ImportKind kind;
  ImportFormat format;
  TextCoding coding;
};

std::optional<ImportChoice> AskImportChoice() {
  const Window dialog = OpenDialog({"Import", {70, 5, 450, 320}, -13}, kImportControls);
  SetChecked(kFirstKind);
  SetChecked(kFirstFormat);
  FocusControl(kImport);
  if (!RunDialog("Importieren", kImport)) return std::nullopt;
  return ImportChoice{ImportKind{CheckedAmong(kFirstKind, kImportKinds)},
                      kFormats[CheckedAmong(kFirstFormat, std::size(kFormats))],
                      IsChecked(kOem) ? TextCoding::kOem : TextCoding::kAnsi};
}

void Convert(TextCoding coding, std::vector<std::string>& texts) {
  if (coding == TextCoding::kAnsi) return;
  for (std::string& text : texts) {
    text = coding == TextCoding::kOem ? OemToAnsiText(text) : Utf8ToAnsi(text);
  }
}

// What the whole file holds, read before anything is stored.
struct ImportReview {
  bool cancelled = false;
  std::optional<int64_t> unreadableAt;  // the place from which on the file cannot be read
  int64_t faultyRows = 0;
  std::vector<std::pair<ImportRow, ImportFault>> firstFaults;
  bool numbersShort = false;  // the counter cannot give every booking that needs one its number
};

constexpr int kFaultsNamed = 5;
constexpr size_t kLongestTextNamed = 24;

// Moves `counter` as storing a booking with `number` will; false when it has none left to give.
bool CounterGives(double& counter, int32_t number) {
  if (!IsNumberInRange(number)) {
    if (!(counter <= kLastNumber)) return false;
    number = std::max(Truncate(counter), kFirstNumber);
  }
  counter = std::max(counter, number + 1.0);
  return true;
}

ImportReview ReviewRows(const ImportChoice& choice, const ImportSource& source,
                        const FieldMapping& mapping, ImportBooks books) {
  ImportReview review;
  ImportRow row;
  double counter = gNextBookingNumber;
  const bool read = Succeeds([&] {
    while (!(review.cancelled = ProgressCancelled()) && source.nextRow(row)) {
      Convert(choice.coding, row.values);
      if (const auto fault = FirstFault(choice.kind, mapping, row.values, row.given, books)) {
        if (review.faultyRows++ < kFaultsNamed) review.firstFaults.emplace_back(row, *fault);
      } else if (choice.kind == ImportKind::kBookings &&
                 !CounterGives(counter, ImportedBookingNumber(mapping, row.values))) {
        review.numbersShort = true;
      }
      ProgressBar(row.done, row.total);
    }
  });
  if (!read) review.unreadableAt = row.line;
  return review;
}

std::string PlaceText(const RowPlaces& places, int64_t line) {
  return (places.counted ? "Satz " : "Zeile ") + std::to_string(line);
}

// A bar would break the line of the alert.
std::string Quoted(std::string_view text) {
  std::string shown(text.substr(0, kLongestTextNamed));
  if (text.size() > kLongestTextNamed) shown += "...";
  std::ranges::replace(shown, '|', '!');
  std::ranges::replace(shown, '\0', '?');
  return "\"" + shown + "\"";
}

std::string FaultText(ImportKind kind, const RowPlaces& places, const ImportRow& row,
                      const ImportFault& fault) {
  const std::string field = ImportTargetTitles(kind)[fault.target];
  if (fault.column < 0) return "Vorgabe zu " + field + ": " + Quoted(fault.text);
  const int64_t line = row.line + int64_t{places.valueStep} * fault.column;
  return PlaceText(places, line) + ", " + field + ": " +
         (fault.missing ? std::string("fehlt") : Quoted(fault.text));
}

bool ConfirmedDespite(const ImportChoice& choice, const ImportSource& source,
                      const ImportReview& review) {
  if (review.unreadableAt) {
    Alert(AlertIcon::kStop,
          "  Fehler beim importieren| |Fehlerhafte Importdatei ?!| |"
          "Ich kann die Datei ab " +
              PlaceText(source.places, *review.unreadableAt) +
              " nicht lesen.|Es wurde nichts importiert.",
          1, " &Abbruch ");
    return false;
  }
  if (review.numbersShort) {
    Alert(AlertIcon::kStop,
          "Die Nummern reichen nicht!| |Der Zähler hat nicht mehr genug Buchungsnummern|"_ansi
          "für alle Buchungen der Datei.|Es wurde nichts importiert."_ansi,
          1, " &Abbruch ");
    return false;
  }
  if (review.faultyRows == 0) return true;
  const bool counted = source.places.counted, one = review.faultyRows == 1;
  const std::string many =
      std::to_string(review.faultyRows) + (counted ? " Sätze"_ansi : " Zeilen");
  std::string text =
      (one ? (counted ? "Einen Satz" : "Eine Zeile") : many) +
      " der Datei kann ich nicht so lesen,|wie " +
      (one ? (counted ? "er geschrieben ist:" : "sie geschrieben ist:") : "sie geschrieben sind:") +
      "| |";
  for (const auto& [row, fault] : review.firstFaults) {
    text += FaultText(choice.kind, source.places, row, fault) + "|";
  }
  if (review.faultyRows > kFaultsNamed) text += "...|";
  const std::string these = one ? (counted ? "Diesen Satz" : "Diese Zeile")
                                : (counted ? "Diese Sätze"_ansi : "Diese Zeilen");
  text +=
      " |Trotzdem importieren? " + these + " lasse ich|dann aus, die übrigen importiere ich."_ansi;
  return Alert(AlertIcon::kQuestion, text, 2, " &Ja | &Nein ") == kAnswerYes;
}

// How far the storing pass came.
struct ImportOutcome {
  enum How { kNotBegun, kWhole, kStopped, kFailed } how = kNotBegun;
  int64_t rows = 0;
};

// Stores the rows that the review found sound; the others were named.
ImportOutcome StoreRows(const ImportChoice& choice, const ImportSource& source,
                        const FieldMapping& mapping, ImportBooks books) {
  const AccountIndex& accounts = books.accounts;
  std::optional<BookingNumberReservation> numbers;
  if (choice.kind == ImportKind::kBookings && !Succeeds([&] { numbers.emplace(); })) {
    Tell(Message::kNotSaved);
    return {ImportOutcome::kFailed};
  }
  // A missing booking text is asked about until the first booking is saved.
  gBookingRecordBlank = true;
  ImportOutcome outcome{ImportOutcome::kWhole};
  for (ImportRow row; source.nextRow(row);) {
    if (ProgressCancelled()) return {ImportOutcome::kStopped, outcome.rows};
    Convert(choice.coding, row.values);
    if (FirstFault(choice.kind, mapping, row.values, row.given, books)) continue;
    const SaveResult result = choice.kind == ImportKind::kAccounts
                                  ? AppendImportedAccount(mapping, row.values)
                                  : AppendImportedBooking(mapping, row.values, accounts);
    if (result == SaveResult::kFailed) return {ImportOutcome::kFailed, outcome.rows};
    if (result == SaveResult::kDeclined && choice.format.endsWhenDeclined) break;
    outcome.rows += result == SaveResult::kSaved;
    ProgressBar(row.done, row.total);
  }
  return outcome;
}

// The rows are stored under a note of the run, so that they stay only when every one of them is
// stored.
ImportOutcome StoreAllRows(const ImportChoice& choice, const ImportSource& source,
                           const FieldMapping& mapping, const ImportBooks& books,
                           const ImportStart& start) {
  bool begun = false;
  if (!Succeeds([&] {
        if ((begun = MayBeginRun(RunKind::kImport, IsImportNote))) BeginImportRun(start);
      })) {
    Tell(Message::kNotSaved);
    return {ImportOutcome::kFailed};
  }
  if (!begun) return {};
  ImportOutcome outcome{ImportOutcome::kFailed};
  if (!Succeeds([&] { outcome = StoreRows(choice, source, mapping, books); })) {
    Tell(Message::kImportFailed);
  }
  if (outcome.how == ImportOutcome::kWhole && !Succeeds(SyncFiles)) {
    Tell(Message::kNotSaved);
    outcome.how = ImportOutcome::kFailed;
  }
  return outcome;
}

// The file is read whole before a row is stored, so that a row that would not be stored as it is
// written is asked about first, and a file that cannot be read to its end is stored not in part.
ImportOutcome ImportRows(const ImportChoice& choice, const ImportSource& source,
                         const std::function<ImportSource()>& readAgain,
                         const FieldMapping& mapping, const ImportStart& start) {
  const Window progress = ProgressWindow();
  const Hourglass busy;
  const ImportBooks books = ReadImportBooks();
  ProgressPass("Die Datei wird geprüft"_ansi);
  const ImportReview review = ReviewRows(choice, source, mapping, books);
  if (review.cancelled) return {ImportOutcome::kStopped};
  if (!ConfirmedDespite(choice, source, review)) return {};
  ProgressPass(choice.kind == ImportKind::kAccounts ? "Die Konten werden gespeichert"
                                                    : "Die Buchungen werden gespeichert");
  return StoreAllRows(choice, readAgain(), mapping, books, start);
}

// A memo field holds a block number, not the text that lies in a file beside the table.
bool MapsValueHeldElsewhere(const ImportSource& source, const FieldMapping& mapping) {
  for (size_t column = 0; column < source.elsewhere.size(); ++column) {
    if (!source.elsewhere[column] || mapping.targets[column] == kNotImported) continue;
    Alert(AlertIcon::kStop,
          "Die Spalte " + source.columns[column] +
              " ist ein Memofeld,|dessen Text nicht in der Tabelle steht.|"
              "Bitte ordnen Sie sie keinem Feld zu.",
          1, " &OK ");
    return true;
  }
  return false;
}

ImportOutcome ImportFile(ImportChoice choice, std::string_view path, const ImportStart& start) {
  if (choice.coding == TextCoding::kAnsi && choice.format.isText &&
      ReadsAsUtf8(ReadWholeFile(path))) {
    choice.coding = TextCoding::kUtf8;
  }
  OpenFile(kImportChannel, path, OpenMode::kInput);
  const char separator = choice.format.asksSeparator ? SeparatorDialog(';') : ';';
  const auto read = [&] {
    SeekFile(kImportChannel, 0);
    return choice.format.readHeader(kImportChannel, separator);
  };
  ImportSource source = read();
  Convert(choice.coding, source.columns);
  const auto mapping = FieldMappingWindow(choice.kind, source.columns);
  if (!mapping || std::ranges::max(mapping->targets) == kNotImported) return {};
  if (MapsValueHeldElsewhere(source, *mapping)) return {};
  return ImportRows(choice, source, read, *mapping, start);
}

void TellStored(ImportKind kind, int64_t rows) {
  const bool bookings = kind == ImportKind::kBookings, many = rows > 1;
  const std::string count = rows == 0 ? (bookings ? "keine" : "kein") : std::to_string(rows);
  const std::string what =
      bookings ? (many ? "Buchungen" : "Buchung") : (many ? "Konten" : "Konto");
  Alert(AlertIcon::kInformation,
        std::string(many ? "Es wurden " : "Es wurde ") + count + ' ' + what + " importiert.", 1,
        "&OK");
}

// A run that did not store every row leaves the books as they were before it, at once or, when
// that fails too, before the next command.
void TellTakenBack(ImportOutcome::How how, bool takenBack) {
  const std::string what = how == ImportOutcome::kStopped ? "Der Import ist abgebrochen."
                                                          : "Der Import ist nicht fertig geworden.";
  const std::string left =
      takenBack ? "Keine Zeile der Datei ist gespeichert: die Daten|sind, wie sie vor dem Import "
                  "waren."
                : "Die Zeilen, die schon gespeichert sind, nehme ich|vor dem nächsten Befehl "_ansi
                  "wieder zurück."_ansi;
  Alert(AlertIcon::kExclamation, what + "| |" + left, 1, "&OK");
}

void ImportDispatcher(const ImportChoice& choice) {
  const ImportFormat& format = choice.format;
  const std::string path = ChooseFile(format.title, format.description, format.patterns);
  if (path.empty()) return;
  const ImportStart start = BeforeImport();
  OpenAccountFile();
  OpenBookingFile();
  ImportOutcome outcome;
  if (!Succeeds([&] { outcome = ImportFile(choice, path, start); })) Tell(Message::kImportFailed);
  for (const Channel channel : {kImportChannel, kAccountFile.channel, kBookingFile.channel}) {
    CloseFile(channel);
  }
  if (outcome.how == ImportOutcome::kWhole) {
    // Told while the note stands: whatever ends the program before it goes, the next start takes
    // the rows back and says so, and the user never finds them stored without having been told.
    TellStored(choice.kind, outcome.rows);
    if (Succeeds(EndImportRun)) return;
    Tell(Message::kNotSaved);
    outcome.how = ImportOutcome::kFailed;
  }
  // Also a file that opening it created goes again.
  const bool takenBack = Succeeds([&] { TakeBackImport(start); });
  if (outcome.how != ImportOutcome::kNotBegun) TellTakenBack(outcome.how, takenBack);
}

}  // namespace

void ImportDialog() {
  if (const auto choice = AskImportChoice()) ImportDispatcher(*choice);
}

}  // namespace kob
