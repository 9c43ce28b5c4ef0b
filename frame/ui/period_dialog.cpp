/*
 * Lets the user pick a kind of period and a reference date, and turns the two into a period key.
 * ShowPeriodChoice fills the lists and sets the controls from gSettingsBytes and gPeriodDate;
 * ReadPeriodChoice goes the other way and writes the choice back. Year, month and day must have
 * three consecutive ids from `firstList` on, in that order.
 */
#include "frame/ui/period_dialog.h"

#include <vector>

#include "frame/base/date_filter.h"
#include "frame/base/dates.h"
#include "frame/settings/settings.h"
#include "frame/ui/dialog.h"
#include "platform/text.h"

namespace kob {
namespace {

constexpr int kFirstYear = 1990, kLastYear = 2099;
constexpr int kPeriodKinds = 5;

// These stay clear of the ids from 100 to 111 that the shared controls use, as both sets sit in
// one dialog.
enum : ControlId { kOk = 114, kHelp, kCancel };

constexpr Control kPeriodControls[] = {
    GroupBox("gewünschter Zeitraum"_ansi, {10, 5, 200, 185}),
    Radio(kFirstPeriodKind, "&Gesamtübersicht"_ansi, {25, 30, 175, 25}),
    Radio(kFirstPeriodKind + 1, "&Jahresübersicht"_ansi, {25, 60, 175, 25}),
    Radio(kFirstPeriodKind + 2, "&Quartalsübersicht"_ansi, {25, 90, 175, 25}),
    Radio(kFirstPeriodKind + 3, "&Monatsübersicht"_ansi, {25, 120, 175, 25}),
    Radio(kFirstPeriodKind + 4, "&Tagesübersicht"_ansi, {25, 150, 175, 25}),
    GroupBox("Bezugsdatum", {215, 5, 215, 185}),
    Label("Jahr", {225, 35, 45, 20}, Align::kRight),
    DropDown(kFirstPeriodList, {280, 30, 135, 75}),
    Label("Monat", {225, 65, 45, 20}, Align::kRight),
    DropDown(kFirstPeriodList + 1, {280, 60, 135, 75}),
    Label("Tag", {230, 95, 40, 20}, Align::kRight),
    DropDown(kFirstPeriodList + 2, {280, 90, 135, 75}),
    Button(kTodayButton, "auf heute Stellen", {230, 140, 185, 25}),
};

constexpr Control kButtons[] = {
    DefaultButton(kOk, "&OK", {10, 205, 110, 30}),
    HelpButton(kHelp, "&Hilfe", {160, 205, 110, 30}),
    CancelButton(kCancel, "&Abbruch", {315, 205, 110, 30}),
};

std::vector<std::string> NumbersFromTo(int first, int last) {
  std::vector<std::string> texts;
  for (int number = first; number <= last; ++number) texts.push_back(std::to_string(number));
  return texts;
}

}  // namespace

std::optional<std::string> PeriodDialog() {
  const Window dialog = OpenDialog({"Zeitraumfestlegung", {70, 1, 458, 281}, -13}, kPeriodControls);
  AddControls(kButtons);
  ShowPeriodChoice(kFirstPeriodList);
  FocusControl(kOk);
  std::optional<std::string> key;
  // `key` is set only by an OK with a valid date, and that is also what answers kClose; after a
  // refused date the dialog stays and the user can choose again.
  RunDialog("Zeit-Auswahlfenster", [&](ControlId id) {
    if (id == kTodayButton) ResetPeriodCombos(kFirstPeriodList, TodayText());
    if (id == kOk) key = ReadPeriodChoice(kFirstPeriodList);
    return key ? Then::kClose : Then::kStay;
  });
  return key;
}

std::span<const Control> PeriodControls() { return kPeriodControls; }

void ShowPeriodChoice(ControlId firstList) {
  // The stored byte is an offset from the first radio button, so it must be a PeriodKind, below
  // kPeriodKinds.
  SetChecked(kFirstPeriodKind + gSettingsBytes[kPeriodChoice]);
  FillMonthCombo(firstList);
  // Comes after the filling, since an entry can only be selected once it is in its list.
  ResetPeriodCombos(firstList, gPeriodDate);
}

// Fills all three lists. The days run to 31 whatever the month, so ReadPeriodChoice has to catch a
// date such as 31 February.
void FillMonthCombo(ControlId firstList) {
  const std::string months[] = {"Januar",    "Februar", "März"_ansi, "April",
                                "Mai",       "Juni",    "Juli",      "August",
                                "September", "Oktober", "November",  "Dezember"};
  SetEntries(firstList, NumbersFromTo(kFirstYear, kLastYear));
  SetEntries(firstList + 1, months);
  SetEntries(firstList + 2, NumbersFromTo(1, 31));
}

// Entries count from 0: 15 March 2024 selects year entry 34, month entry 2 and day entry 14. The
// year must lie within kFirstYear to kLastYear to have an entry.
void ResetPeriodCombos(ControlId firstList, std::string_view date) {
  const auto [day, month, year] = SplitDateText(date);
  SelectEntry(firstList, year - kFirstYear);
  SelectEntry(firstList + 1, month - 1);
  SelectEntry(firstList + 2, day - 1);
}

std::optional<std::string> ReadPeriodChoice(ControlId firstList) {
  const Date reference{.day = SelectedEntry(firstList + 2) + 1,
                       .month = SelectedEntry(firstList + 1) + 1,
                       .year = SelectedEntry(firstList) + kFirstYear};
  // Checked before anything is stored, so a refused date leaves gPeriodDate and the settings as
  // they were.
  if (!IsFullDate(DateText(reference))) {
    Beep();
    ResetPeriodCombos(firstList, TodayText());
    return std::nullopt;
  }
  gPeriodDate = DateText(reference);
  const auto kind = static_cast<PeriodKind>(CheckedAmong(kFirstPeriodKind, kPeriodKinds));
  // A day is not kept as the kind to offer next time: the earlier kind stays, while the date is
  // remembered all the same.
  if (kind != PeriodKind::kDay) gSettingsBytes[kPeriodChoice] = static_cast<uint8_t>(kind);
  return PeriodKey(kind, reference);
}

}  // namespace kob
