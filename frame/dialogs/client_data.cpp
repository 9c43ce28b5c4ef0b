/*
 * Shows how large the client's data files are, and deletes those that the user ticks. Both work
 * from the table kDataKinds, which ties a file to its record length, its check box and its
 * question. In the deletion dialog the check boxes are the only state: ConfirmDeletion unticks
 * what the user declines, and DeleteCheckedFiles deletes what is still ticked, so it must run
 * second and while the dialog is open.
 */
#include "frame/dialogs/client_data.h"

#include <algorithm>

#include "frame/base/numbers.h"
#include "frame/store/registry.h"
#include "frame/ui/dialog.h"
#include "frame/ui/painting.h"
#include "platform/folders.h"
#include "platform/text.h"

namespace kob {
namespace {

enum : ControlId {
  kChart = 100,
  kBookings,
  kDtaAccounts,
  kDtaBookings,
  kAssets,
  kDelete = 107,
  kHelp,
  kCancel,
};

// `box` is the check box in kDeleteControls, and `question` is asked for this kind alone, ahead of
// the final question about all of them.
struct DataKind {
  const char* label;
  const char* fileName;
  RecordFile file;
  ControlId box;
  Message question;
};

// The chart must stand before the bookings. ConfirmDeletion ticks the bookings on reaching the
// chart; were they reached first and found unticked, it would untick the chart instead.
constexpr DataKind kDataKinds[] = {
    {"Kontenrahmen", kAccountFileName, kAccountFile, kChart, Message::kDeleteChart},
    {"Buchungen", kBookingFileName, kBookingFile, kBookings, Message::kDeleteBookings},
    {"DTA-Konten", kDtaAccountFileName, kDtaAccountFile, kDtaAccounts, Message::kDeleteDtaAccounts},
    {"DTA-Buchungen", kDtaBookingFileName, kDtaBookingFile, kDtaBookings,
     Message::kDeleteDtaBookings},
    {"AfA-Abschreibungen", kAssetFileName, kAssetFile, kAssets, Message::kDeleteAssets},
};

constexpr Control kDeleteControls[] = {
    GroupBox("welche Daten sollen gelöscht werden ?"_ansi, {30, 5, 285, 195}),
    CheckBox(kChart, "&Kontenrahmen", {100, 35, 145, 25}),
    CheckBox(kBookings, "&Buchungen", {100, 65, 145, 25}),
    CheckBox(kDtaAccounts, "&DTA Konten", {100, 95, 145, 25}),
    CheckBox(kDtaBookings, "&DTA Buchungen", {100, 125, 145, 25}),
    CheckBox(kAssets, "&AfA Abschreibungen", {100, 155, 165, 25}),
    Frame({15, 215, 320, 55}),
    Button(kDelete, "&Löschen"_ansi, {30, 225, 85, 35}),
    HelpButton(kHelp, "&Hilfe", {130, 225, 85, 35}),
    DefaultButton(kCancel, "&Abbruch", {235, 225, 85, 35}),
};

void PaintDataOverview() {
  constexpr Font kFont{.height = -14};
  constexpr double kKilobyte = 1024;
  constexpr int kRecordDecimals = 3;  // one stray byte still shows
  PaintWindowBackground();
  DrawText(Cell(2, 2), " welche Daten          Dateigröße in K-Byte     Datensätze"_ansi, kRed,
           kFont);
  int row = 2;
  for (const DataKind& kind : kDataKinds) {
    const auto length = static_cast<double>(DataFileLength(kind.file, kind.fileName));
    // A file of whole records gives a whole number; with records of 200 bytes, a file of 1001
    // bytes shows 5.005.
    const double records = RoundDecimals(length / kind.file.recordLength, kRecordDecimals);
    row += 2;
    DrawText(Cell(2, row), kind.label, kBlack, kFont);
    DrawText(Cell(24, row), PlainNumberText(RoundDecimals(length / kKilobyte, 2)), kBlack, kFont);
    DrawText(Cell(43, row), PlainNumberText(records), kBlack, kFont);
  }
  const auto [width, height] = ClientSize();
  DrawRaisedFrame({4, 4}, {width - 5, height - 5});
}

// Bookings without their chart would attach themselves to whichever accounts are entered next, so
// the chart goes only with them.
bool ConfirmDeletion() {
  for (const DataKind& kind : kDataKinds) {
    // With just the chart ticked, a yes to its question ticks the bookings too, and their question
    // follows in the next round. A no there unticks both, and with nothing left ticked the final
    // question is not asked.
    if (IsChecked(kind.box) && !Ask(kind.question)) SetChecked(kind.box, false);
    if (kind.box == kChart && IsChecked(kChart)) SetChecked(kBookings);
    if (!IsChecked(kBookings)) SetChecked(kChart, false);
  }
  return std::ranges::any_of(kDataKinds, IsChecked, &DataKind::box) &&
         Ask(Message::kDeleteChosenData);
}

// The chart last, so that it stays when what refers to it cannot be deleted.
void DeleteCheckedFiles() {
  for (auto kind = std::rbegin(kDataKinds); kind != std::rend(kDataKinds); ++kind) {
    if (IsChecked(kind->box)) DeleteFile(DataFilePath(kind->fileName));
  }
}

}  // namespace

void DataOverview() {
  const Window window = OpenWindow({WindowId::kModule, "Folgende Datenmengen existieren",
                                    CentredOnScreen({50 * kCellWidth, 24 * kLineHeight})});
  PaintDataOverview();
  AwaitOk(" &OK ", {20 * kCellWidth, 2 * kLineHeight}, "Info");
}

void DeleteDataDialog() {
  const Window dialog = OpenDialog({"Datenlöschen"_ansi, {70, 5, 366, 309}, 16}, kDeleteControls);
  RunDialog("Neu", [](ControlId id) {
    // This button closes the dialog whether or not anything was deleted, so after a no the user
    // has to open it again to choose differently.
    if (id == kDelete && ConfirmDeletion()) DeleteCheckedFiles();
    return id == kDelete || id == kCancel ? Then::kClose : Then::kStay;
  });
}

}  // namespace kob
