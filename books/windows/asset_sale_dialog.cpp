#include "books/windows/asset_sale_dialog.h"

#include "books/windows/asset_booking.h"
#include "frame/base/dates.h"
#include "frame/base/numbers.h"
#include "frame/ui/account_choice.h"
#include "frame/ui/dialog.h"
#include "platform/text.h"

namespace kob {
namespace {

using enum AccountChoiceMode;

enum : ControlId {
  kPrice = 100,
  kResidualValue = 103,
  kDate = 105,
  kBook = 107,
  kHelp,
  kCancel,
  kAccounts,
  kPaidInto = 112,
};

constexpr Control kSaleControls[] = {
    GroupBox("Verkaufsdaten", {5, 0, 275, 295}),
    Frame({35, 30, 225, 100}),
    Label("Restwert", {45, 45, 90, 20}),
    Label(kResidualValue, "", {140, 45, 90, 20}),
    Label("Verkauft für"_ansi, {45, 75, 90, 20}),
    Edit(kPrice, {140, 70, 110, 25}),
    Label("Verkauft am", {45, 105, 90, 20}),
    Edit(kDate, {140, 100, 90, 25}),
    GroupBox("Buchkonto", {30, 135, 230, 75}),
    ListBox(kAccounts, {45, 160, 205, 45}),
    GroupBox("Geldkonto", {30, 210, 230, 75}),
    ListBox(kPaidInto, {45, 235, 205, 45}),
    DefaultButton(kBook, "&Buchen", {10, 310, 85, 30}),
    HelpButton(kHelp, "&Hilfe", {105, 310, 75, 30}),
    CancelButton(kCancel, "&Abbruch", {190, 310, 85, 30}),
};

// A date that is no real day is reported and gives way to `earlier`, the last one that was.
bool TakeSaleDate(Date& earlier) {
  const std::optional<Date> typed = ReadDate(ControlText(kDate));
  earlier = typed.value_or(earlier);
  SetControlText(kDate, DateText(earlier));
  if (typed) return true;
  Tell(Message::kBadDate);
  FocusControl(kDate);
  return false;
}

bool Sell(int32_t n, Date& date) {
  if (!TakeSaleDate(date) || !Ask(Message::kSellAsset)) return false;
  PostForAsset(n, SalePosting(gAssetRec, TypedValue(ControlText(kPrice)), date,
                              SelectedAccount(kBookingAccounts, kAccounts),
                              SelectedAccount(kMoneyAccounts, kPaidInto)));
  // Whether the sale stands in the books, even if not all of it went well.
  return gAssetRec.status.Has(kAssetSold);
}

}  // namespace

void AssetSaleDialog(int32_t n) {
  if (gAssetRec.status.Has(kAssetSold)) return Tell(Message::kAlreadyBookedAsSold);
  const Window dialog =
      OpenDialog({"Abscheibungsartikel Verkaufen", {70, 5, 300, 394}, -16}, kSaleControls);
  Date date = Today();
  const std::string residualValue = AmountText(AssetResidualValue(gAssetRec, date));
  SetControlText(kResidualValue, residualValue);
  SetControlText(kPrice, residualValue);
  SetControlText(kDate, DateText(date));
  FillAccountChoiceList(kBookingAccounts, ControlKind::kListBox, kAccounts);
  FillAccountChoiceList(kMoneyAccounts, ControlKind::kListBox, kPaidInto);
  FocusControl(kPrice);
  RunDialog("AFA-Verkaufen", [&](ControlId id) {
    return id == kBook && Sell(n, date) ? Then::kClose : Then::kStay;
  });
}

}  // namespace kob
