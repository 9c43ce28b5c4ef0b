/*
 * Asks for price, date and the two accounts, then posts the sale of the asset in gAssetRec. The
 * opening values come from the asset. Sell runs on each press of the booking button and keeps the
 * last accepted price and date in two variables of AssetSaleDialog. That button closes the dialog
 * only when the asset is marked as sold afterwards; otherwise the dialog stays open for another
 * try.
 */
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

// The ids without a value count on from kBook: kHelp is 108, kCancel 109 and kAccounts 110. One
// more in between gives kAccounts 111, a second would collide with kPaidInto.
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

// On success the date is also written back to the field in its usual form. On failure the earlier
// date stays as it was.
bool TakeSaleDate(Date& earlier) {
  const std::optional<Date> typed = ControlDate(kDate, DateText(earlier));
  if (!typed) return false;
  earlier = *typed;
  SetControlText(kDate, DateText(earlier));
  return true;
}

double TypedPrice() { return NumberValue(EvaluateAmountInput(ControlText(kPrice), true)); }

bool Sell(int32_t n, Date& date, std::string& price) {
  // The question comes after the checks of price and date, so that the user confirms only what can
  // be posted.
  if (!ControlTakes(kPrice, FieldKind::kAmount, price)) return false;
  price = ControlText(kPrice);
  if (!TakeSaleDate(date) || !Ask(Message::kSellAsset)) return false;
  PostForAsset(
      n, SalePosting(gAssetRec, TypedPrice(), date, SelectedAccount(kBookingAccounts, kAccounts),
                     SelectedAccount(kMoneyAccounts, kPaidInto)));
  // Whether the sale stands in the books, even if not all of it went well.
  return gAssetRec.status.Has(kAssetSold);
}

}  // namespace

void AssetSaleDialog(int32_t n) {
  // Asked before the dialog opens, so that a sold asset cannot be posted as sold again from here.
  if (gAssetRec.status.Has(kAssetSold)) return Tell(Message::kAlreadyBookedAsSold);
  const Window dialog =
      OpenDialog({"Abscheibungsartikel Verkaufen", {70, 5, 300, 394}, -16}, kSaleControls);
  Date date = Today();
  // Worked out once, for today. Typing another date later leaves the residual value and the price
  // as they stand.
  std::string price = AmountText(AssetResidualValue(gAssetRec, date));
  SetControlText(kResidualValue, price);
  SetControlText(kPrice, price);
  SetControlText(kDate, DateText(date));
  // The asset's own accounts come first to hand.
  FillAccountChoiceList(kBookingAccounts, ControlKind::kListBox, kAccounts);
  // An account that is not on offer has a negative index, and the first entry is selected instead.
  SelectEntry(kAccounts, std::max(AccountChoiceIndex(gAssetRec.buchkonto), 0));
  FillAccountChoiceList(kMoneyAccounts, ControlKind::kListBox, kPaidInto);
  SelectEntry(kPaidInto, MoneyAccountChoiceIndex(gAssetRec.gegenkonto));
  FocusControl(kPrice);
  RunDialog("AFA-Verkaufen", [&](ControlId id) {
    return id == kBook && Sell(n, date, price) ? Then::kClose : Then::kStay;
  });
}

}  // namespace kob
