/*
 * Prints or exports chosen rows of a list by way of a form. For a ready-made look, ListFormWriter
 * turns the fitted layout into a temporary form file; otherwise the user picks a form. HandOnRows
 * then writes the chosen rows out as the print list, and the form's path goes into gPrintFormFile,
 * before PrintListJob or WriteExport runs. The print list is deleted when the dialog ends. Both
 * dialogs share Output and the row controls, whose two number fields alone decide which rows are
 * taken.
 */
#include "output/lists/list_output.h"

#include <algorithm>
#include <optional>

#include "frame/base/directories.h"
#include "frame/base/numbers.h"
#include "frame/base/strings.h"
#include "frame/settings/messages.h"
#include "frame/settings/settings.h"
#include "frame/store/record_file.h"
#include "frame/ui/choosers.h"
#include "frame/ui/dialog.h"
#include "frame/ui/progress.h"
#include "output/forms/interpreter.h"
#include "output/forms/print_job.h"
#include "output/forms/tokens.h"
#include "output/lists/layout.h"
#include "platform/alert.h"
#include "platform/error.h"
#include "platform/file_dialogs.h"
#include "platform/folders.h"
#include "platform/paths.h"

namespace kob {
namespace {

constexpr Channel kFormChannel{40}, kExportChannel{14};
constexpr size_t kRuleLength = 300, kTitleRuleLength = 80;

enum : ControlId {
  kAsShown = 0x64,
  kOwnForm,
  kChooseForm,
  kAll = 0x68,
  kFrom,
  kTo,
  kOk = 0x6e,
  kHelp,
  kCancel,
  kWord,
  kAscii,
  kAmiPro,
  kPlainAscii,
  kOwnFormat,
  kChooseFormat,
};

constexpr Control kPrintControls[] = {
    GroupBox("wie soll die Ausgabe aussehen", {25, 10, 360, 120}),
    Radio(kAsShown, "&wie Dargestellt", {80, 40, 210, 20}),
    Radio(kOwnForm, "&eigenes Formular", {80, 65, 210, 20}),
    Button(kChooseForm, "&Formular auswählen"_ansi, {85, 95, 195, 25}),
    GroupBox("welche Positionen ausgeben ?", {25, 135, 360, 110}),
    CheckBox(kAll, "&alle Einträge drucken"_ansi, {120, 165, 180, 25}),
    Label("von:", {45, 205, 40, 25}, Align::kRight),
    Edit(kFrom, {90, 205, 80, 25}),
    Label("bis:", {195, 205, 60, 22}, Align::kRight),
    Edit(kTo, {260, 205, 80, 25}),
    DefaultButton(kOk, "&OK", {25, 265, 90, 40}),
    HelpButton(kHelp, "&Hilfe", {155, 265, 90, 40}),
    CancelButton(kCancel, "A&bbruch", {295, 265, 90, 40}),
};

constexpr Control kExportControls[] = {
    GroupBox("wie soll die Ausgabe aussehen", {20, 10, 260, 120}),
    CheckBox(kAsShown, "&wie Dargestellt", {40, 40, 210, 20}),
    CheckBox(kOwnForm, "ei&genes Formular", {40, 65, 210, 20}),
    Button(kChooseForm, "eigenes &Formular auswählen"_ansi, {35, 90, 210, 25}),
    GroupBox("welche Positionen ausgeben ?", {20, 135, 260, 105}),
    CheckBox(kAll, "&alle Einträge drucken"_ansi, {60, 165, 180, 25}),
    Label("von:", {30, 205, 30, 20}, Align::kRight),
    Edit(kFrom, {65, 205, 80, 25}),
    Label("bis:", {150, 205, 35, 20}, Align::kRight),
    Edit(kTo, {190, 205, 80, 25}),
    GroupBox("Ausgabeformat", {305, 10, 255, 230}),
    Radio(kWord, "&MS-WORD", {330, 40, 175, 20}),
    Radio(kAmiPro, "Ami&Pro", {330, 65, 175, 25}),
    Radio(kAscii, "A&SC II mit Trennung", {330, 95, 175, 25}),
    Radio(kPlainAscii, "A&SC II ohne Trennung", {330, 125, 175, 25}),
    Radio(kOwnFormat, "ei&genes Format (Formular)", {330, 160, 210, 20}),
    Button(kChooseFormat, "eigenes &Format auswählen"_ansi, {330, 190, 210, 25}),
    DefaultButton(kOk, "&OK", {20, 265, 140, 40}),
    HelpButton(kHelp, "&Hilfe", {225, 265, 140, 40}),
    CancelButton(kCancel, "A&bbruch", {420, 265, 140, 40}),
};

struct ExportFormat {
  ControlId button;
  ListFormat format;
  FileFilter filter;
  std::string_view extension;
};

constexpr std::string_view kAmiProHeading = "[ver]\r\n\t4\r\n[edoc]\r\n#\\\r\n";
constexpr FileFilter kTextFilter = {"ASCII (*.TXT)", "*.TXT"};

// kOwnFormat has no entry, so CheckedFormat answers null for it and the user's own form is used. A
// separator of two characters leaves the titles unpadded and only its first character is written:
// "; " gives "Nummer;". The single blank of kPlainAscii pads each title to its column.
const ExportFormat kExportFormats[] = {
    {kWord, {.separator = "; "}, {"Word (*.DOC)", "*.DOC"}, "DOC"},
    {kAscii, {.separator = ", "}, kTextFilter, "TXT"},
    {kAmiPro,
     {.heading = kAmiProHeading, .separator = "\\ ", .suffix = "#\r\n"},
     {"Ami Pro (*.SAM)", "*.SAM"},
     "SAM"},
    {kPlainAscii, {.separator = " "}, kTextFilter, "TXT"},
};

// What the user has chosen in either dialog.
struct Output {
  // A view of the caller's records, which must outlive the dialog.
  std::span<const int32_t> records;
  std::string form = {};
  // Set even when the choice came back blank, so ChosenForm then beeps instead of asking again.
  bool formChosen = false;
};

void ProposeAllRows(const Output& output) {
  SetControlText(kFrom, "0");
  // Five records give 0 to 4. An empty list gives 0 to 0, which ChosenRows cuts down to no rows.
  SetControlText(kTo, std::to_string(std::max<int>(output.records.size(), 1) - 1));
}

void OpenOutputDialog(const Output& output) {
  SetChecked(kAsShown);
  SetChecked(kAll);
  ProposeAllRows(output);
  FocusControl(kOk);
}

// The positions, counted from 0 and in either order, cut to the list.
std::span<const int32_t> ChosenRows(const Output& output) {
  int from = WholeValue(ControlText(kFrom)), to = WholeValue(ControlText(kTo));
  if (to < from) std::swap(from, to);
  const int count = static_cast<int>(output.records.size());
  from = std::clamp(from, 0, count);
  // The dialog's last position is included, hence the 1. With 5 records, "7" and "3" are swapped
  // to 3 and 7, and the end becomes 5, which takes rows 3 and 4. With `from` as the lower bound
  // the length cannot turn negative.
  to = std::clamp(to + 1, from, count);
  return output.records.subspan(from, to - from);
}

void ChooseForm(Output& output) {
  output.form = ChooseFormFile(output.form);
  output.formChosen = true;
}

Then HandleRowControls(const Output& output, ControlId id) {
  // The box acts only through the fields: checking it refills them, and clearing it leaves them as
  // they are.
  if (id == kAll && IsChecked(kAll)) ProposeAllRows(output);
  if (id == kFrom || id == kTo) SetChecked(kAll, false);
  return Then::kStay;
}

// Where the form lies, with a beep when there is none.
std::optional<std::string> ChosenForm(Output& output) {
  if (!output.formChosen) ChooseForm(output);
  // Both callers keep the dialog open when there is no form, so the user can pick another.
  if (!IsBlank(output.form)) return FindForm(output.form);
  Beep();
  return std::nullopt;
}

// The entries that the form's list section walks.
void HandOnRows(ListKind kind, const Output& output) {
  const std::span<const int32_t> rows = ChosenRows(output);
  WritePrintList({kind, {rows.begin(), rows.end()}});
}

void TellExportStopped(std::string_view path) {
  std::string name(LastPathPart(path));
  std::ranges::replace(name, '|', '!');  // which would break the line
  // Runs after the stopped export has been dropped, so a file found at `path` is the one that was
  // there before.
  Alert(AlertIcon::kExclamation,
        "Der Export ist abgebrochen.| |" + (FileExists(path)
                                                ? "Die Datei " + name + " bleibt, wie sie war."
                                                : std::string("Es wurde keine Datei geschrieben.")),
        1, "&OK");
}

void WriteExport(std::string_view formFile, std::string_view path) {
  // Loaded before the target is opened, so a form that does not load leaves that file alone.
  const std::optional<std::string> form = LoadForm(formFile);
  if (!form) return;
  const Window progress = ProgressWindow();
  const Hourglass hourglass;
  const std::optional<PrintList> list = ReadPrintList();
  // A user's file that the export replaces stays until the new one is whole.
  OpenFile(kExportChannel, path, OpenMode::kReplace);
  // Cleared first, or a stop left over from an earlier job would count as one here; after the run
  // the flag alone tells a stopped export from a finished one.
  gAbortFlag = false;
  FormInterpreter(OutputMode::kExport, *form, list, [](std::string_view pass) {
    WriteBytes(kExportChannel, pass);
    WriteBytes(kExportChannel, kLineEnd);
  });
  if (!gAbortFlag) return CloseFile(kExportChannel);
  // A stopped export leaves nothing of itself.
  DropFile(kExportChannel);
  TellExportStopped(path);
}

const ExportFormat* CheckedFormat() {
  for (const ExportFormat& format : kExportFormats) {
    if (IsChecked(format.button)) return &format;
  }
  return nullptr;
}

Then Export(ListKind kind, std::string_view layout, Output& output) {
  const ExportFormat* format = CheckedFormat();
  if (format) {
    // Only the chosen rows are measured, so a long number in a row left out widens nothing.
    output.form = ListFormWriter(FittedLayout(layout, kind, ChosenRows(output)), format->format);
    output.formChosen = true;
  }
  const std::optional<std::string> form = ChosenForm(output);
  if (!form) return Then::kStay;
  // Must come before WriteExport, which gets the rows back through ReadPrintList.
  HandOnRows(kind, output);
  gPrintFormFile = *form;
  const FileFilter filter = format ? format->filter : kTextFilter;
  const std::string path = SaveFileDialog({.title = "Exportdatei wählen"_ansi,
                                           .filters = {filter, {"alle Dateien", "*.*"}},
                                           .defaultExtension = format ? format->extension : "TXT"});
  // An empty path writes nothing, yet the dialog closes. On a run-time error the unfinished file
  // is dropped before the user is told.
  if (!path.empty() && !Succeeds([&] { WriteExport(gPrintFormFile, path); })) {
    DropFile(kExportChannel);
    Tell(Message::kNotSaved);
  }
  return Then::kClose;
}

// Runs the dialog on top, and always removes the list of entries that it hands on.
void RunOutputDialog(std::string_view helpTopic, const std::function<Then(ControlId)>& handle) {
  // Done in a destructor, so the list also goes when the dialog or its handler throws.
  struct Remover {
    ~Remover() { DeletePrintList(); }
  } remover;
  RunDialog(helpTopic, handle);
}

}  // namespace

std::string ListFormWriter(std::string_view layout, const ListFormat& format) {
  // Skips the first bracket, the "[1]" that a layout begins with. Without any bracket npos + 1 is
  // 0, and the whole text is parsed.
  const ListColumnDefinition columns = ParseLayout(From(layout, layout.find(']') + 1));
  const std::string_view separator = format.separator.substr(0, 1);
  std::string section = "{Liste.0";
  for (const auto& [width, name] : columns) {
    // With "|", the columns "[-4]Pos[30]Ko_Bezeichnung" give
    // "{Liste.0[Pos.-4]|[KONTO.Bezeichnung.30]|" before the suffix and the closing brace.
    section += '[' + PlaceholderName(Trim(name)) + '.' + std::to_string(width) + ']';
    section += separator;
  }
  const std::string path = TempFilePath("FormLst.FOR");
  OpenFile(kFormChannel, path, OpenMode::kOutput);
  if (!format.heading.empty()) WriteLine(kFormChannel, format.heading);
  // PadRowColumns needs the whole separator, because its length decides whether the titles are
  // padded.
  WriteLine(kFormChannel, PadRowColumns(columns, format.separator) + std::string(format.suffix));
  if (format.rule) WriteLine(kFormChannel, std::string(kRuleLength, '-'));
  // The suffix stands inside the closing brace and so belongs to the list section, as the
  // separators do.
  WriteLine(kFormChannel, section + std::string(format.suffix) + '}');
  CloseFile(kFormChannel);
  return path;
}

void ListPrintDialog(ListKind kind, std::string_view layout, std::span<const int32_t> records,
                     std::string_view title) {
  const Window dialog = OpenDialog({"Tabellenausgabe", {70, 5, 421, 349}, 16}, kPrintControls);
  Output output{records};
  OpenOutputDialog(output);
  RunOutputDialog("ListenDruckDialog", [&](ControlId id) {
    if (id == kChooseForm) ChooseForm(output);
    if (id != kOk) return HandleRowControls(output, id);
    if (IsChecked(kAsShown)) {
      // LiteralText keeps a brace in the title from being taken for the start of a token.
      const std::string heading = "{Schrift.Normal}" + LiteralText(title) + kLineEnd +
                                  std::string(kTitleRuleLength, '-') + kLineEnd + kLineEnd;
      output.form = ListFormWriter(FittedLayout(layout, kind, ChosenRows(output)),
                                   {.heading = heading, .separator = "|", .rule = true});
      output.formChosen = true;
    }
    const std::optional<std::string> form = ChosenForm(output);
    if (!form) return Then::kStay;
    HandOnRows(kind, output);
    gPrintFormFile = *form;
    // Needs the rows and gPrintFormFile set above. The dialog is still running here, so the print
    // list is deleted only after this call.
    PrintListJob();
    return Then::kClose;
  });
}

void ListExportDialog(ListKind kind, std::string_view layout, std::span<const int32_t> records) {
  const Window dialog = OpenDialog({"Tabellenausgabe", {70, 5, 591, 349}, 16}, kExportControls);
  Output output{records};
  // Disabled because the choice of format decides the look of an export.
  for (const ControlId id : {kAsShown, kOwnForm, kChooseForm}) EnableControl(id, false);
  // Gives CheckedFormat a ready-made format to find until the user picks another button.
  SetChecked(kWord);
  OpenOutputDialog(output);
  RunOutputDialog("ListenExportDialog", [&](ControlId id) {
    if (id == kChooseFormat) {
      // This file counts only while no ready-made format is checked, since Export otherwise puts
      // the form it writes in its place.
      output.form = ChooseFile(output.form, "Exportformat", "*.EXP");
      output.formChosen = true;
    }
    if (id == kChooseForm) ChooseForm(output);
    if (id != kOk) return HandleRowControls(output, id);
    return Export(kind, layout, output);
  });
}

}  // namespace kob
