#include "books/windows/import_dialog.h"

#include "books/rules/import_readers.h"
#include "books/windows/field_mapping.h"
#include "frame/base/strings.h"
#include "frame/settings/config.h"
#include "frame/ui/choosers.h"
#include "frame/ui/dialog.h"
#include "frame/ui/input_field.h"
#include "frame/ui/painting.h"
#include "frame/ui/progress.h"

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

ImportSource AskSeparatorAndReadHeader(Channel file) {
  return ReadWordMergeHeader(file, SeparatorDialog(';'));
}

struct ImportFormat {
  const char *title, *description, *patterns;
  ImportSource (*readHeader)(Channel);
  bool endsWhenDeclined;  // by the question about a booking without a text
};

// In the order of the radio buttons.
constexpr ImportFormat kFormats[] = {
    {"Word Steuerdatei importieren", "WORD (*.DOC)", "*.DOC", AskSeparatorAndReadHeader, true},
    {"Ami Pro Steuerdatei importieren", "AmiPro (*.SAM)", "*.SAM", ReadAmiProHeader, true},
    {"Profi-Data Datenbank importieren", "Profi-Data", "*.K;*.A", ReadProfiDataHeader, false},
    {"DBasedatei importieren", "DBase (*.DBF)", "*.DBF", ReadDbaseHeader, false},
};

struct ImportChoice {
  ImportKind kind;
  ImportFormat format;
  bool oem;
};

std::optional<ImportChoice> AskImportChoice() {
  const Window dialog = OpenDialog({"Import", {70, 5, 450, 320}, -13}, kImportControls);
  SetChecked(kFirstKind);
  SetChecked(kFirstFormat);
  FocusControl(kImport);
  if (!RunDialog("Importieren", kImport)) return std::nullopt;
  return ImportChoice{ImportKind{CheckedAmong(kFirstKind, kImportKinds)},
                      kFormats[CheckedAmong(kFirstFormat, std::size(kFormats))], IsChecked(kOem)};
}

void ConvertFromOem(std::vector<std::string>& texts) {
  for (std::string& text : texts) text = OemToAnsiText(text);
}

void ImportRows(const ImportChoice& choice, const ImportSource& source,
                const FieldMapping& mapping) {
  const Window progress = ProgressWindow();
  const Hourglass busy;
  const AccountIndex accounts = IndexAccounts();
  std::optional<BookingNumberReservation> numbers;
  if (choice.kind == ImportKind::kBookings && !Succeeds([&] { numbers.emplace(); })) {
    return Tell(Message::kNotSaved);
  }
  // A missing booking text is asked about until the first booking is saved.
  gBookingRecordBlank = true;
  for (ImportRow row; !ProgressCancelled() && source.nextRow(row);) {
    if (choice.oem) ConvertFromOem(row.values);
    const SaveResult result = choice.kind == ImportKind::kAccounts
                                  ? AppendImportedAccount(mapping, row.values)
                                  : AppendImportedBooking(mapping, row.values, accounts);
    if (result == SaveResult::kFailed) return;
    if (result == SaveResult::kDeclined && choice.format.endsWhenDeclined) return;
    ProgressBar(row.done, row.total);
  }
}

void ImportFile(const ImportChoice& choice, std::string_view path) {
  OpenFile(kImportChannel, path, OpenMode::kInput);
  ImportSource source = choice.format.readHeader(kImportChannel);
  if (choice.oem) ConvertFromOem(source.columns);
  const auto mapping = FieldMappingWindow(choice.kind, source.columns);
  if (mapping && std::ranges::max(mapping->targets) != kNotImported) {
    ImportRows(choice, source, *mapping);
  }
}

void ImportDispatcher(const ImportChoice& choice) {
  const ImportFormat& format = choice.format;
  const std::string path = ChooseFile(format.title, format.description, format.patterns);
  if (path.empty()) return;
  OpenAccountFile();
  OpenBookingFile();
  if (!Succeeds([&] { ImportFile(choice, path); })) Tell(Message::kImportFailed);
  for (const Channel channel : {kImportChannel, kAccountFile.channel, kBookingFile.channel}) {
    CloseFile(channel);
  }
}

}  // namespace

void ImportDialog() {
  if (const auto choice = AskImportChoice()) ImportDispatcher(*choice);
}

}  // namespace kob
