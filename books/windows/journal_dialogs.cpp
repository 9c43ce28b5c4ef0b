#include "books/windows/journal_dialogs.h"

#include "frame/base/dates.h"
#include "frame/ui/account_choice.h"
#include "frame/ui/dialog.h"
#include "frame/ui/period_dialog.h"
#include "platform/text.h"

namespace kob {
namespace {

constexpr int kFontHeight = -13;

// In the order of their check boxes.
constexpr BookingOrder kOrders[] = {BookingOrder::kByEntry, BookingOrder::kByAccount,
                                    BookingOrder::kByDate};
constexpr int kOrderCount = std::size(kOrders);

// The controls that both dialogs have, under ids of their own.
struct CommonControls {
  ControlId firstList, today, firstOrder, ok, help, cancel;
};

constexpr CommonControls kBookings{.firstList = kFirstPeriodList,
                                   .today = kTodayButton,
                                   .firstOrder = 118,
                                   .ok = 114,
                                   .help = 115,
                                   .cancel = 116};

// Below the period dialog's own.
constexpr Control kBookingJournalControls[] = {
    GroupBox("Ausgabereihenfolge", {10, 190, 420, 65}),
    CheckBox(kBookings.firstOrder, "&unsortiert", {15, 215, 80, 25}),
    CheckBox(kBookings.firstOrder + 1, "nach &Konten sortiert", {105, 215, 140, 25}),
    CheckBox(kBookings.firstOrder + 2, "nach &Datum sortiert", {250, 215, 170, 25}),
    DefaultButton(kBookings.ok, "&OK", {10, 270, 110, 30}),
    HelpButton(kBookings.help, "&Hilfe", {160, 270, 110, 30}),
    CancelButton(kBookings.cancel, "&Abbruch", {315, 270, 110, 30}),
};

constexpr CommonControls kAccounts{
    .firstList = 130, .today = 107, .firstOrder = 115, .ok = 109, .help = 110, .cancel = 111};
constexpr ControlId kAllAccounts = 113;

// The orders come first, so that Alt+D sorts by date before it throws the chosen date away.
constexpr Control kAccountJournalControls[] = {
    GroupBox("Ausgabe der Buchungen", {10, 225, 505, 60}),
    CheckBox(kAccounts.firstOrder, "&unsortiert", {30, 250, 80, 20}),
    CheckBox(kAccounts.firstOrder + 1, "nach &Konten sortiert", {160, 250, 140, 20}),
    CheckBox(kAccounts.firstOrder + 2, "nach &Datum sortiert", {345, 250, 140, 20}),
    DefaultButton(kAccounts.ok, "&OK", {15, 300, 105, 35}),
    HelpButton(kAccounts.help, "&Hilfe", {215, 300, 105, 35}),
    CancelButton(kAccounts.cancel, "&Abbruch", {405, 300, 105, 35}),
    GroupBox("für welche Konten"_ansi, {10, 0, 205, 225}),
    CheckBox(kAllAccounts, "alle Konten", {30, 25, 170, 25}),
    ListBox(kJournalAccountList, {30, 55, 170, 160}),
    GroupBox("Zeitraum", {225, 0, 290, 225}),
    Radio(kFirstPeriodKind, "&Gesamtübersicht"_ansi, {235, 35, 140, 20}),
    Radio(kFirstPeriodKind + 1, "&Jahresübersicht"_ansi, {235, 65, 140, 20}),
    Radio(kFirstPeriodKind + 2, "&Quartalsübersicht"_ansi, {235, 95, 140, 20}),
    Radio(kFirstPeriodKind + 3, "&Monatsübersicht"_ansi, {235, 125, 140, 20}),
    Radio(kFirstPeriodKind + 4, "&Tagesübersicht"_ansi, {235, 155, 140, 20}),
    Label("Jahr", {385, 25, 115, 17}, Align::kCentre),
    DropDown(kAccounts.firstList, {385, 45, 120, 60}),
    Label("Monat", {385, 75, 115, 17}, Align::kCentre),
    DropDown(kAccounts.firstList + 1, {385, 95, 120, 60}),
    Label("Tag", {385, 125, 115, 17}, Align::kCentre),
    DropDown(kAccounts.firstList + 2, {385, 145, 120, 60}),
    Button(kAccounts.today, "heutiges &Datum", {385, 180, 120, 25}),
};

void CheckOrder(ControlId first, ControlId chosen) {
  for (ControlId id = first; id < first + kOrderCount; ++id) SetChecked(id, id == chosen);
}

std::optional<JournalChoice> AskPeriodAndOrder(const CommonControls& ids,
                                               std::string_view helpTopic) {
  ShowPeriodChoice(ids.firstList);
  SetChecked(ids.firstOrder);
  FocusControl(ids.ok);
  std::optional<std::string> key;
  RunDialog(helpTopic, [&](ControlId id) {
    if (id == kJournalAccountList) SetChecked(kAllAccounts, false);
    if (id >= ids.firstOrder && id < ids.firstOrder + kOrderCount) CheckOrder(ids.firstOrder, id);
    if (id == ids.today) ResetPeriodCombos(ids.firstList, TodayText());
    if (id == ids.ok) key = ReadPeriodChoice(ids.firstList);
    return key ? Then::kClose : Then::kStay;
  });
  if (!key) return std::nullopt;
  return JournalChoice{*key, kOrders[CheckedAmong(ids.firstOrder, kOrderCount)]};
}

}  // namespace

std::optional<JournalChoice> BookingJournalDialog() {
  const Window dialog =
      OpenDialog({"Zeitraumfestlegung", {70, 1, 458, 370}, kFontHeight}, PeriodControls());
  AddControls(kBookingJournalControls);
  return AskPeriodAndOrder(kBookings, "Buchungsjournal");
}

std::optional<JournalChoice> AccountJournalDialog(std::string_view title, AccountChoiceMode mode) {
  const Window dialog =
      OpenDialog({title, {70, 5, 536, 385}, kFontHeight}, kAccountJournalControls);
  OpenAccountFile();
  const bool anyAccount = FillAccountChoiceList(mode, ControlKind::kListBox, kJournalAccountList);
  CloseFile(kAccountFile.channel);
  if (!anyAccount) {
    Tell(Message::kNoAccounts);
    return std::nullopt;
  }
  auto choice = AskPeriodAndOrder(kAccounts, "Kontenjournal");
  if (choice && !IsChecked(kAllAccounts) && SelectedEntry(kJournalAccountList) != kNoSelection) {
    choice->account = SelectedAccount(mode, kJournalAccountList);
  }
  return choice;
}

}  // namespace kob
