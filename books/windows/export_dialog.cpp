/*
 * Asks which of five lists the user wants and opens that one once the dialog is gone. The checked
 * radio button's offset from kFirstList picks the function from kLists, so ids, buttons and table
 * must keep one order.
 */
#include "books/windows/export_dialog.h"

#include "books/windows/asset_list.h"
#include "books/windows/dta_lists.h"
#include "books/windows/journals.h"
#include "frame/dialogs/chart.h"
#include "frame/ui/dialog.h"

namespace kob {
namespace {

// The five lists take 100 to 104; ids for further ones must stay below kExport.
enum : ControlId { kFirstList = 100, kExport = 107, kHelp, kCancel };

constexpr Control kExportControls[] = {
    GroupBox("welche Daten sollen exportiert werden ?", {30, 5, 285, 195}),
    Radio(kFirstList, "&Kontenrahmen", {100, 35, 145, 25}),
    Radio(kFirstList + 1, "&Buchungen", {100, 65, 145, 25}),
    Radio(kFirstList + 2, "&DTA Konten", {100, 95, 145, 25}),
    Radio(kFirstList + 3, "&DTA Buchungen", {100, 125, 145, 25}),
    Radio(kFirstList + 4, "&AfA Abschreibungen", {100, 155, 175, 25}),
    Frame({15, 215, 320, 55}),
    Button(kExport, "&Exportieren", {30, 225, 95, 35}),
    HelpButton(kHelp, "&Hilfe", {135, 225, 85, 35}),
    DefaultButton(kCancel, "&Abbruch", {235, 225, 85, 35}),
};

// In the order of the radio buttons.
constexpr void (*kLists[])() = {PrintChart, BookingJournal, ShowDtaAccountList, ShowDtaBookingList,
                                ShowAssetList};

}  // namespace

void ExportDialog() {
  Window dialog = OpenDialog({"Datenexport", {70, 5, 366, 309}, -16}, kExportControls);
  SetChecked(kFirstList);
  FocusControl(kFirstList);
  // Stays null unless Export is pressed, so a cancel opens no list.
  void (*showList)() = nullptr;
  RunDialog("Exportieren", [&](ControlId id) {
    // With "&DTA Konten" checked, id 102, the offset is 2 and the choice ShowDtaAccountList.
    if (id == kExport) showList = kLists[CheckedAmong(kFirstList, std::size(kLists))];
    return id == kExport || id == kCancel ? Then::kClose : Then::kStay;
  });
  dialog.Close();
  if (showList) showList();
}

}  // namespace kob
