#include "books/windows/asset_edit_dialog.h"

#include "books/windows/asset_booking.h"
#include "books/windows/asset_sale_dialog.h"
#include "frame/base/numbers.h"
#include "frame/base/strings.h"
#include "frame/ui/dialog.h"

namespace kob {
namespace {

enum : ControlId {
  kPlan = 100,
  kBooked,
  kNotBooked,
  kDeclining = 104,
  kStraight,
  kVatBooked = 107,
  kSold,
  kPrice = 110,
  kDate = 114,
  kBook,
  kSell,
  kOk = 118,
  kHelp,
  kCancel,
};

// No access letter is shared: the key meant for booking must never clear the marks instead.
constexpr Control kEditControls[] = {
    GroupBox("AfA-Plan", {10, 10, 255, 160}),
    ListBox(kPlan, {20, 35, 225, 105}),
    Radio(kBooked, "&gebucht", {20, 140, 80, 25}),
    Radio(kNotBooked, "&noch nicht gebucht", {105, 140, 150, 25}),
    GroupBox("AfA-Art", {275, 10, 145, 160}),
    CheckBox(kDeclining, "&degresiv", {285, 40, 100, 25}),
    CheckBox(kStraight, "&linear", {285, 70, 100, 25}),
    CheckBox(kVatBooked, "MwSt-gebucht", {285, 140, 123, 25}),
    GroupBox("Verkauf des AfA-Artikels", {10, 175, 410, 95}),
    CheckBox(kSold, "&Verkauft", {25, 205, 100, 30}),
    Label("für"_ansi, {135, 210, 55, 20}, Align::kCentre),
    Edit(kPrice, {215, 205, 110, 25}),
    Label("am", {130, 240, 55, 20}, Align::kCentre),
    Edit(kDate, {190, 235, 90, 25}),
    GroupBox("AfA-Buchen", {10, 275, 410, 65}),
    Button(kBook, "AfA &Buchen", {25, 300, 175, 30}),
    Button(kSell, "AfA-Artikel Ver&kaufen", {225, 300, 175, 30}),
    DefaultButton(kOk, "&OK", {10, 360, 110, 35}),
    HelpButton(kHelp, "&Hilfe", {160, 360, 110, 35}),
    CancelButton(kCancel, "&Abbruch", {310, 360, 110, 35}),
};

uint32_t SelectedYearMark() { return YearMark(SelectedOrFirst(kPlan)); }

void ShowSelectedYear() {
  SetChecked(gAssetRec.bookedYears.Has(SelectedYearMark()) ? kBooked : kNotBooked);
}

void ShowPlan() {
  const std::vector<std::string> lines = PlanLines(gAssetRec);
  const int selected = std::min<int>(SelectedOrFirst(kPlan), std::ssize(lines) - 1);
  SetEntries(kPlan, lines);
  SelectEntry(kPlan, selected);
  for (const ControlId id : {kBooked, kNotBooked}) EnableControl(id, !lines.empty());
  ShowSelectedYear();
}

void ShowAsset() {
  const bool declining = gAssetRec.abschreibung.Has(kDecliningBalance);
  const bool sold = gAssetRec.status.Has(kAssetSold);
  SetChecked(kDeclining, declining);
  SetChecked(kStraight, !declining);
  SetChecked(kVatBooked, gAssetRec.status.Has(kAssetVatBooked));
  SetChecked(kSold, sold);
  SetControlText(kPrice, sold ? AmountText(gAssetRec.vwert) : "");
  SetControlText(kDate, sold ? Trim(gAssetRec.vdatum) : "");
  ShowPlan();
}

// What "Abbruch" goes back to: the asset as the dialog found it, with the marks of the bookings
// made meanwhile, which stand whatever else is undone.
AssetRecord gKept;

// Bookings only ever add marks, so what the buffer gained during one is what it booked. Should the
// stored asset have missed a mark, the buffer still holds it, and so must this.
void KeepMarksOf(void (*command)(int32_t), int32_t n) {
  const AssetRecord before = gAssetRec;
  command(n);
  gKept.bookedYears.Set(gAssetRec.bookedYears & ~before.bookedYears);
  gKept.status.Set(gAssetRec.status & ~before.status);
  if (before.status.Has(kAssetSold) || !gAssetRec.status.Has(kAssetSold)) return;
  gKept.vwert = gAssetRec.vwert;
  gKept.vdatum = gAssetRec.vdatum;
}

// Bookings and sales mark the stored asset at once, so it differs by the changes made by hand
// alone.
bool ChangedByHand(int32_t n) {
  AssetRecord stored;
  ReadRecord(kAssetFile, n, stored);
  return stored.abschreibung != gAssetRec.abschreibung ||
         stored.bookedYears != gAssetRec.bookedYears || stored.status != gAssetRec.status;
}

bool Accept(int32_t n) {
  if (!ChangedByHand(n)) return true;
  return Ask(Message::kAssetStatusChanged) && SaveAssetRecord(n) == SaveResult::kSaved;
}

Then Handle(ControlId id, int32_t n) {
  const uint32_t earlierYears = SelectedYearMark() - 1;
  switch (id) {
    case kOk: return Accept(n) ? Then::kClose : Then::kStay;
    case kPlan: ShowSelectedYear(); return Then::kStay;
    case kBooked: gAssetRec.bookedYears.Set(earlierYears | SelectedYearMark()); break;
    case kNotBooked: gAssetRec.bookedYears.Set(~earlierYears, false); break;
    case kDeclining:
    case kStraight: gAssetRec.abschreibung.Set(kDecliningBalance, id == kDeclining); break;
    case kVatBooked: gAssetRec.status.Set(kAssetVatBooked, IsChecked(id)); break;
    case kSold: gAssetRec.status.Set(kAssetSold, IsChecked(id)); break;
    case kBook: KeepMarksOf(AssetBooking, n); break;
    case kSell: KeepMarksOf(AssetSaleDialog, n); break;
    default: break;
  }
  ShowAsset();
  return Then::kStay;
}

}  // namespace

void AssetEditDialog(int32_t n) {
  const Window dialog =
      OpenDialog({"Abschreibung (AfA) Bearbeitung", {70, 5, 448, 438}, -16}, kEditControls);
  for (const ControlId id : {kPrice, kDate}) EnableControl(id, false);
  gKept = gAssetRec;
  ShowAsset();
  FocusControl(kPlan);
  if (!RunDialog("AFA-ändern"_ansi, [n](ControlId id) { return Handle(id, n); })) {
    gAssetRec = gKept;
  }
}

}  // namespace kob
