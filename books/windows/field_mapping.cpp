/*
 * Lets the user pair each column of an import file with a target field and give targets a default
 * text. One FieldMapping holds the state: picking a column shows its target and default, picking a
 * target stores it for the current column. Defaults belong to targets, not columns, so two columns
 * with the same target share one. The caller gets the mapping only when the dialog was accepted.
 */
#include "books/windows/field_mapping.h"

#include "frame/ui/dialog.h"

namespace kob {
namespace {

enum : ControlId { kColumns = 101, kImport = 103, kCancel, kHelp, kTargets, kAssign, kDefault };

constexpr Control kMappingControls[] = {
    GroupBox("Import-Daten", {185, 5, 170, 275}),
    ListBox(kColumns, {195, 30, 150, 240}),
    GroupBox("KOB-E/A Daten", {10, 5, 170, 275}),
    ListBox(kTargets, {20, 30, 150, 245}),
    // Enter behind a default must not start the import without it.
    {.kind = ControlKind::kEdit,
     .id = kDefault,
     .caption = "",
     .rect = {160, 285, 200, 25},
     .opens = kAssign},
    Button(kAssign, "&Vorgabe zuweisen", {5, 285, 150, 25}),
    DefaultButton(kImport, "&Importieren", {15, 340, 100, 30}),
    HelpButton(kHelp, "&Hilfe", {140, 340, 90, 30}),
    CancelButton(kCancel, "&Abbruch", {245, 340, 100, 30}),
};

void ShowColumn(const FieldMapping& mapping, int column) {
  SelectEntry(kColumns, column);
  // A target's number is its place in the list; kNotImported is used as such a place too, here and
  // in defaults.
  SelectEntry(kTargets, mapping.targets[column]);
  // Replaces whatever stands in the edit field, so text typed but not yet assigned is lost when
  // another column or target is picked.
  SetControlText(kDefault, mapping.defaults[mapping.targets[column]]);
}

void AssignDefault(FieldMapping& mapping, int target) {
  // Refusing here keeps the default shown for columns that are not imported empty.
  if (target == kNotImported) {
    Beep();
  } else {
    mapping.defaults[target] = ControlText(kDefault);
  }
  FocusControl(kTargets);
}

}  // namespace

std::optional<FieldMapping> FieldMappingWindow(ImportKind kind,
                                               std::span<const std::string> columns) {
  const std::vector<std::string> titles = ImportTargetTitles(kind);
  FieldMapping mapping{std::vector<int>(columns.size(), kNotImported),
                       std::vector<std::string>(titles.size())};
  const Window dialog = OpenDialog({"Import", {70, 5, 381, 411}, -13}, kMappingControls);
  SetEntries(kColumns, columns);
  SetEntries(kTargets, titles);
  int column = 0;
  ShowColumn(mapping, column);
  FocusControl(kColumns);
  const bool accepted = RunDialog("Importzuordnungsfenster", [&](ControlId id) {
    // Without a selection the previous column stays current, as the value indexes targets below.
    if (id == kColumns && SelectedEntry(kColumns) != kNoSelection) column = SelectedEntry(kColumns);
    if (id == kTargets) mapping.targets[column] = SelectedOrFirst(kTargets);
    // Runs after both updates, because it reads the new column and target back from them.
    if (id == kColumns || id == kTargets) ShowColumn(mapping, column);
    if (id == kAssign) AssignDefault(mapping, mapping.targets[column]);
    return id == kImport ? Then::kClose : Then::kStay;
  });
  return accepted ? std::optional(mapping) : std::nullopt;
}

}  // namespace kob
