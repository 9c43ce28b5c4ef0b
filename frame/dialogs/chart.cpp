/*
 * Lets the user add, edit, delete and sort accounts in one dialog, and shows the chart as a list.
 * ChartDialog holds the account file open while its controls run; HandleChartControl passes a
 * click on to the account dialog, the deletion or the sort order and then refills the list box. A
 * deletion first searches the bookings and assets for the account. The sort order is kept in
 * gChartSortOrder, so it outlasts the dialog.
 */
#include "frame/dialogs/chart.h"

#include "books/records/asset_record.h"
#include "books/records/booking_record.h"
#include "frame/dialogs/account_dialog.h"
#include "frame/ui/account_choice.h"
#include "frame/ui/dialog.h"
#include "output/lists/list_window.h"
#include "platform/text.h"

namespace kob {
namespace {

// The three sort buttons must stay consecutive and in the order of AccountSortOrder, because the
// code converts by adding or subtracting kUnsorted: kByKind is 109, and 109 - 107 gives order 2.
enum : ControlId {
  kAccounts = 100,
  kNew,
  kEdit,
  kDelete,
  kHelp,
  kCancel,
  kOk,
  kUnsorted,
  kByNumber,
  kByKind
};

constexpr Control kChartControls[] = {
    ListBox(kAccounts, {15, 10, 285, 305}, kEdit),
    GroupBox("Bearbeitung", {310, 0, 175, 170}),
    Button(kNew, "&Neu", {320, 35, 160, 30}),
    Button(kEdit, "&Bearbeiten", {320, 70, 160, 30}),
    Button(kDelete, "&Löschen"_ansi, {320, 140, 160, 25}),
    GroupBox("Sortierung", {310, 180, 175, 120}),
    Radio(kUnsorted, "&unsortiert", {325, 210, 140, 20}),
    Radio(kByNumber, "nach &Nummern", {325, 240, 140, 20}),
    Radio(kByKind, "nach &Art", {325, 270, 140, 20}),
    DefaultButton(kOk, "&OK", {15, 320, 110, 30}),
    HelpButton(kHelp, "&Hilfe", {180, 320, 110, 30}),
    CancelButton(kCancel, "&Abbrechen", {335, 320, 145, 30}),
};

// Bookings and assets refer to an account by its record number. Both files are read to the end
// even after a hit, and free records are skipped, so what is left in them does not block a
// deletion.
bool IsAccountInUse(int32_t account) {
  bool used = false;
  OpenBookingFile();
  ForEachRecord<BookingRecord>(kBookingFile, [&](int32_t, const BookingRecord& booking) {
    used |=
        booking.nummer != kFreeKey && (booking.konto == account || booking.geldkonto == account);
  });
  CloseFile(kBookingFile.channel);
  OpenDepreciationFile();
  ForEachRecord<AssetRecord>(kAssetFile, [&](int32_t, const AssetRecord& asset) {
    used |= asset.nummer != kFreeKey && (asset.buchkonto == account || asset.mwstkonto == account ||
                                         asset.gegenkonto == account);
  });
  CloseFile(kAssetFile.channel);
  return used;
}

// The record is overwritten with a blank one in its place, so the other accounts keep the numbers
// that bookings and assets hold.
void DeleteAccount(int32_t account) {
  if (account == kNoRecord || !Ask(Message::kDeleteRecord)) return;
  if (IsAccountInUse(account)) return Tell(Message::kAccountInUse);
  BlankAccountRecord();
  WriteAccountRecord(account);
}

void FillChartList() {
  FillAccountChoiceList(AccountChoiceMode::kAll, ControlKind::kListBox, kAccounts);
}

Then HandleChartControl(ControlId id) {
  switch (id) {
    case kOk: return Then::kClose;
    case kAccounts: return Then::kStay;
    case kNew: AccountDialog(kNoRecord); break;
    case kEdit: AccountDialog(SelectedAccount(AccountChoiceMode::kAll, kAccounts)); break;
    case kDelete: DeleteAccount(SelectedAccount(AccountChoiceMode::kAll, kAccounts)); break;
    default: gChartSortOrder = static_cast<AccountSortOrder>(id - kUnsorted);
  }
  FillChartList();
  return Then::kStay;
}

}  // namespace

void ChartDialog() {
  OpenAccountFile();
  const Window dialog = OpenDialog({"Kontenrahmen", {70, 5, 513, 409}, 16}, kChartControls);
  FillChartList();
  SetChecked(kUnsorted + static_cast<int>(gChartSortOrder));
  FocusControl(kOk);
  RunDialog("Kontenrahmen", HandleChartControl);
  CloseFile(kAccountFile.channel);
  DeleteAccountChoiceList();
}

void PrintChart() {
  OpenAccountFile();
  ShowRecordList(LiveRecords(kAccountFile), "KonList.TMP", ListKind::kAccounts, ListMode::kView,
                 "Kontenliste (Kontenrahmen)", gLayoutAccounts);
  CloseFile(kAccountFile.channel);
}

}  // namespace kob
