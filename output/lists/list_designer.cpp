/*
 * Edits a layout in a dialog that shows the catalogue's fields beside the entered ones.
 * FillDesigner parses the layout into a Designer, Handle changes that as controls are used, and
 * DesignedLayout writes it back as text. The width and alignment controls serve one entered field
 * at a time, `current`, so StoreSettings has to read them before another field is shown. Both list
 * boxes keep the order of their vectors, and a selected entry is used directly as a vector index.
 */
#include "output/lists/list_designer.h"

#include <algorithm>

#include "frame/base/directories.h"
#include "frame/base/strings.h"
#include "frame/ui/dialog.h"
#include "output/lists/layout.h"
#include "platform/alert.h"
#include "platform/files.h"
#include "platform/folders.h"

namespace kob {
namespace {

constexpr Channel kCatalogueChannel{77};
// Limits the catalogue and the entered fields alike.
constexpr size_t kMostFields = 201;
constexpr int kMostIncludes = 16;  // files that name each other would go on for ever
constexpr int kWidestField = 60, kNewFieldWidth = 10;
constexpr std::string_view kInclude = "TABELLE_HINZULADEN", kEnd = "EOF";

struct KindCatalogue {
  ListKind kind;
  std::string_view file;
};
// A kind that is not in this table cannot be designed; ListDesigner then shows an alert and leaves
// the layout alone.
constexpr KindCatalogue kCatalogues[] = {
    {ListKind::kCustomers, "KUNDEN.TAB"},  {ListKind::kArticles, "ARTIKEL.TAB"},
    {ListKind::kArticles2, "ARTIKEL.TAB"}, {ListKind::kOrders, "AUFTRAG.TAB"},
    {ListKind::kStaff, "MITAR.TAB"},       {ListKind::kAccounts, "KONTEN.TAB"},
    {ListKind::kClients, "MANDANTE.TAB"},  {ListKind::kBookings, "BUCHUNG.TAB"},
};

enum : ControlId {
  kOffered = 100,
  kInfo,
  kEntered,
  kWidth = 105,
  kRight,
  kLeft,
  kOk = 110,
  kHelp,
  kCancel,
  kInsert,
  kAppend,
  kRemove,
};

constexpr Control kControls[] = {
    GroupBox("verfügbare Daten für diese Tabelle    eingetragene Daten"_ansi, {5, 5, 350, 320}),
    ListBox(kOffered, {20, 30, 150, 215}),
    ListBox(kEntered, {190, 30, 150, 215}),
    Label("Befehlserklärung (Infofeld)"_ansi, {20, 250, 320, 15}, Align::kCentre),
    Frame({20, 268, 327, 42}),
    Label(kInfo, "", {25, 275, 312, 30}, Align::kCentre),
    GroupBox("Spalteneinstellung", {360, 5, 105, 320}),
    Label("Feldlänge"_ansi, {370, 40, 75, 20}, Align::kCentre),
    DropDown(kWidth, {370, 65, 75, 145}),
    Radio(kRight, "rechtbündig "_ansi, {370, 125, 75, 20}),
    Radio(kLeft, "linksbündig "_ansi, {370, 155, 75, 20}),
    Button(kInsert, "Feld &einfügen"_ansi, {365, 190, 95, 30}),
    Button(kAppend, "Feld &hinzufügen"_ansi, {365, 225, 95, 30}),
    Button(kRemove, "Feld &löschen"_ansi, {365, 290, 95, 30}),
    DefaultButton(kOk, "&OK", {10, 340, 90, 40}),
    HelpButton(kHelp, "&Hilfe", {195, 340, 90, 40}),
    CancelButton(kCancel, "&Abbruch", {365, 340, 90, 40}),
};

struct EnteredField {
  std::string name;  // as shown
  int width;         // negative for right-aligned
};

struct Designer {
  FieldCatalogue offered;
  std::vector<EnteredField> entered = {};
  // An index into `entered`, so it must be set anew after each insertion or removal, which
  // ShowEntered does.
  std::optional<size_t> current = {};  // whose settings are shown
};

std::optional<std::string_view> CatalogueFile(ListKind kind) {
  for (const auto& [of, file] : kCatalogues) {
    if (of == kind) return file;
  }
  return std::nullopt;
}

// Answers false at the end of the file.
bool ReadPair(std::string& name, std::string& partner) {
  if (AtEnd(kCatalogueChannel)) return false;
  name = ReadLine(kCatalogueChannel);
  // A name on the last line gets an empty explanation.
  partner = AtEnd(kCatalogueChannel) ? "" : ReadLine(kCatalogueChannel);
  return true;
}

bool OpenCatalogue(std::string_view file) {
  const std::string path = JoinPath(gProgramDir, file);
  if (!FileExists(path)) return false;
  OpenFile(kCatalogueChannel, path, OpenMode::kInput);
  return true;
}

void ReadEntries(FieldCatalogue& entries) {
  std::string name, partner;
  for (int includes = 0; entries.size() < kMostFields && ReadPair(name, partner);) {
    // The partner line names the file to go on in. That file is opened on the same channel, so
    // what follows the include in the present one is not read. A missing file or the seventeenth
    // include ends the catalogue with the entries read so far.
    if (name == kInclude) {
      // The first line of the next file is its title, the second one a name as any.
      if (++includes > kMostIncludes || !OpenCatalogue(Trim(partner))) return;
      if (AtEnd(kCatalogueChannel)) return;
      ReadLine(kCatalogueChannel);
      if (AtEnd(kCatalogueChannel) || ReadLine(kCatalogueChannel) == kEnd) return;
      continue;
    }
    if (name == kEnd) return;
    entries.push_back({name, partner});
  }
}

std::vector<std::string> Names(const Designer& designer) {
  std::vector<std::string> names;
  for (const auto& field : designer.entered) names.push_back(field.name);
  return names;
}

void ShowSettings(const Designer& designer) {
  const int width = designer.current ? designer.entered[*designer.current].width : 0;
  const int magnitude = std::abs(width);
  // Entry 0 stands for width 1, so -12 selects entry 11 and right alignment, while 75 selects
  // nothing.
  SelectEntry(kWidth, magnitude >= 1 && magnitude <= kWidestField ? magnitude - 1 : kNoSelection);
  SetChecked(width < 0 ? kRight : kLeft);
}

// A width out of the offered range, which only a hand-edited setting holds, stays until the user
// chooses another.
void StoreSettings(Designer& designer) {
  if (!designer.current || *designer.current >= designer.entered.size()) return;
  int& width = designer.entered[*designer.current].width;
  const int chosen = SelectedEntry(kWidth);
  const int magnitude = chosen == kNoSelection ? std::abs(width) : chosen + 1;
  // The drop-down holds magnitudes only; the sign comes from the alignment button.
  width = IsChecked(kRight) ? -magnitude : magnitude;
}

void ShowEntered(Designer& designer, std::optional<size_t> selected) {
  SetEntries(kEntered, Names(designer));
  SelectEntry(kEntered, selected ? static_cast<int>(*selected) : kNoSelection);
  designer.current = selected;
  ShowSettings(designer);
}

void ShowInfo(const Designer& designer) {
  const int offered = SelectedEntry(kOffered);
  SetControlText(kInfo, offered == kNoSelection ? "" : designer.offered[offered].explanation);
}

void AddField(Designer& designer, bool atEnd) {
  // Comes first, because the insertion can shift the field that `current` points to and
  // ShowEntered then overwrites the controls.
  StoreSettings(designer);
  const int offered = SelectedEntry(kOffered);
  if (offered == kNoSelection || designer.entered.size() >= kMostFields) return;
  // An insertion goes in front of the selected field, or to the very front when none is selected.
  const size_t at = atEnd ? designer.entered.size() : std::max(SelectedEntry(kEntered), 0);
  designer.entered.insert(designer.entered.begin() + at,
                          {designer.offered[offered].name, kNewFieldWidth});
  ShowEntered(designer, at);
}

void RemoveField(Designer& designer) {
  const int selected = SelectedEntry(kEntered);
  if (selected == kNoSelection) return;
  // The settings shown belong to the field that goes, so they are not stored first.
  designer.entered.erase(designer.entered.begin() + selected);
  // Removing entry 2 selects entry 1; removing entry 0 selects the field that has moved up into
  // its place.
  ShowEntered(designer, designer.entered.empty()
                            ? std::nullopt
                            : std::optional<size_t>(std::max(selected - 1, 0)));
  FocusControl(kEntered);
}

std::string DesignedLayout(Designer& designer) {
  StoreSettings(designer);
  // The nameless first column, which ListFormWriter skips again when it builds a form.
  std::string layout = "[1]";
  for (const auto& [name, width] : designer.entered) {
    const std::string stored = StoredFieldName(name);
    // "KONTO.Nummer" at -4 is added as "[-4]Ko_NUMMER".
    if (!IsBlank(stored)) layout += '[' + std::to_string(width) + ']' + stored;
  }
  return layout;
}

Then Handle(Designer& designer, ControlId id, std::string& layout) {
  switch (id) {
    case kOffered: ShowInfo(designer); break;
    case kEntered: {
      // The list box already has its new selection, but the settings still show the field before
      // it, which `current` names; they must be stored before it moves.
      StoreSettings(designer);
      const int selected = SelectedEntry(kEntered);
      designer.current = selected == kNoSelection ? std::nullopt : std::optional<size_t>(selected);
      ShowSettings(designer);
      break;
    }
    case kInsert: AddField(designer, false); break;
    case kAppend: AddField(designer, true); break;
    case kRemove: RemoveField(designer); break;
    case kOk: layout = DesignedLayout(designer); return Then::kClose;
    // Width and alignment need no case of their own, as StoreSettings reads them when the field is
    // left or on OK.
    default: break;
  }
  return Then::kStay;
}

void FillDesigner(Designer& designer, std::string_view layout) {
  std::vector<std::string> names;
  for (const auto& entry : designer.offered) names.push_back(entry.name);
  SetEntries(kOffered, names);
  for (const auto& [width, name] : ParseLayout(layout)) {
    // Nameless columns are not shown; DesignedLayout puts the leading one back.
    if (!IsBlank(name)) designer.entered.push_back({ShownFieldName(name), width});
  }
  std::vector<std::string> widths;
  for (int k = 1; k <= kWidestField; ++k) widths.push_back(std::to_string(k));
  // The widths must be in the drop-down before ShowEntered selects one of them.
  SetEntries(kWidth, widths);
  if (!designer.offered.empty()) SelectEntry(kOffered, 0);
  ShowInfo(designer);
  ShowEntered(designer, designer.entered.empty() ? std::nullopt : std::optional<size_t>(0));
}

}  // namespace

std::optional<FieldCatalogue> ReadFieldCatalogue(ListKind kind) {
  const auto file = CatalogueFile(kind);
  if (!file || !OpenCatalogue(*file)) return std::nullopt;
  FieldCatalogue entries;
  ReadEntries(entries);
  CloseFile(kCatalogueChannel);
  return entries;
}

std::string ShownFieldName(std::string_view columnName) {
  std::string name(columnName);
  // Depends on the order of the table: were "K_" replaced before "DK_", "DK_Nummer" would become
  // "DKUNDEN.Nummer".
  for (const auto& [prefix, table] : kColumnPrefixes) name = ReplaceAll(name, prefix, table);
  return name;
}

std::string StoredFieldName(std::string_view shownName) {
  // Upper case comes first, since the table names are matched in capitals and the prefixes put in
  // afterwards must keep their small letters. "DTAKONTO." has to be replaced before "KONTO.", or
  // "DTAKo_" would result.
  std::string name = UpperCase(shownName);
  for (const auto& [prefix, table] : kColumnPrefixes) name = ReplaceAll(name, table, prefix);
  return name;
}

void ListDesigner(ListKind kind, std::string& layout) {
  const Window dialog = OpenDialog({"Listen-Designer", {70, 5, 495, 422}, 11}, kControls);
  const auto catalogue = ReadFieldCatalogue(kind);
  if (!catalogue) {
    Alert(AlertIcon::kStop, "In dieser Liste wird diese|Funktion nicht unterstützt!"_ansi, 1, "OK");
    return;
  }
  Designer designer{*catalogue};
  FillDesigner(designer, layout);
  RunDialog("Listen-Designer", [&](ControlId id) { return Handle(designer, id, layout); });
}

}  // namespace kob
