/*
 * Edits one account record in a modal dialog. AccountDialog reads the record into the shared
 * gAccountRec, ShowAccount copies it to the controls, and StoreAccount checks the controls, copies
 * them back and writes the record. The chosen kind of account decides which fields can be edited,
 * and this is worked out anew on each call of the dialog's handler.
 */
#include "frame/dialogs/account_dialog.h"

#include <limits>

#include "frame/base/numbers.h"
#include "frame/base/strings.h"
#include "frame/settings/settings.h"
#include "frame/store/account_record.h"
#include "frame/ui/account_choice.h"
#include "frame/ui/dialog.h"

namespace kob {
namespace {

// kExpense to kMoney must stay consecutive and in the order of kKinds, because the radio buttons
// are turned into an index and back by their distance from kExpense.
enum : ControlId {
  kNumber = 100,
  kName,
  kExpense,
  kIncome,
  kAsset,
  kMoney,
  kShare,
  kRate,
  kShareLabel = 112,
  kPercentLabel,
  kRateLabel,
  kBalance,
  kOk,
  kHelp,
  kCancel,
  kBalanceLabel,
};

constexpr Control kAccountControls[] = {
    GroupBox("Kontonummer und Kontobezeichnung", {30, 10, 460, 110}),
    Label("Nummer:", {45, 45, 95, 20}, Align::kRight),
    Edit(kNumber, {145, 40, 64, 24}),
    Label("Bezeichnung:", {45, 85, 95, 20}, Align::kRight),
    Edit(kName, {145, 75, 325, 30}),
    GroupBox("Kontoart und Privatanteil", {30, 125, 460, 160}),
    Radio(kExpense, "A&usgabekonto", {50, 160, 190, 25}),
    Radio(kIncome, "&Einnahmekonto", {50, 190, 190, 25}),
    Radio(kAsset, "A&nlagekonto (AFA)", {50, 220, 190, 25}),
    Radio(kMoney, "&Geldkonto", {50, 250, 190, 25}),
    Label(kShareLabel, "Privatanteil:", {285, 160, 95, 20}, Align::kRight),
    Edit(kShare, {385, 155, 35, 25}),
    Label(kPercentLabel, "%", {430, 160, 15, 20}),
    Label(kRateLabel, "Umsatzsteuersatz", {245, 190, 130, 20}, Align::kRight),
    DropDown(kRate, {385, 190, 90, 65}),
    Label(kBalanceLabel, "Anfangsbestand", {250, 250, 125, 20}, Align::kRight),
    Edit(kBalance, {385, 245, 90, 25}),
    DefaultButton(kOk, "&OK", {30, 300, 135, 30}),
    HelpButton(kHelp, "&Hilfe", {195, 300, 135, 30}),
    CancelButton(kCancel, "&Abbruch", {355, 300, 135, 30}),
};

// In the order of the radio buttons.
constexpr AccountKind kKinds[] = {kExpenseAccount, kIncomeAccount, kAssetAccount, kMoneyAccount};

AccountKind ChosenKind() { return kKinds[CheckedAmong(kExpense, std::size(kKinds))]; }

void EnableAccountFields() {
  const bool money = ChosenKind() == kMoneyAccount;
  // A private share applies to expense and asset accounts, a VAT rate to all but money accounts,
  // and an opening balance to money accounts alone.
  const bool shared = !money && ChosenKind() != kIncomeAccount;
  for (const ControlId id : {kRate, kRateLabel}) EnableControl(id, !money);
  for (const ControlId id : {kShare, kShareLabel, kPercentLabel}) EnableControl(id, shared);
  for (const ControlId id : {kBalance, kBalanceLabel}) EnableControl(id, money);
}

std::string NumberShown(const AccountRecord& account) {
  return account.nummer >= 1 ? std::to_string(account.nummer) : "";
}
std::string ShareShown(const AccountRecord& account) {
  // The record holds a fraction and the field a percentage: 0.3 is shown as 30, and StoreAccount
  // divides by 100 again.
  return PlainNumberText(account.privat * 100);
}

void ShowAccount(const AccountRecord& account) {
  SetControlText(kNumber, NumberShown(account));
  SetControlText(kName, Trim(account.bezeichnung));
  SetControlText(kShare, ShareShown(account));
  SetControlText(kBalance, PlainNumberText(account.openingBalance));
  FillVatRateList(kRate);
  // The list has to be filled before an entry in it can be selected.
  SelectEntry(kRate, account.mwst);
  SetChecked(kExpense + static_cast<int>(std::ranges::find(kKinds, KindOf(account)) - kKinds));
  // Comes after SetChecked, since it reads the kind from the radio buttons.
  EnableAccountFields();
}

bool IsNumberFree(std::string_view text, int32_t n) {
  const double number = NumberValue(text);
  // The range is tested on the double, because Truncate would turn a number that is too large into
  // the largest int32_t and let it pass.
  if (!BeginsWithNumber(text) || number < 0 || number > std::numeric_limits<int32_t>::max())
    return false;
  bool taken = false;
  ForEachRecord<AccountRecord>(kAccountFile, [&](int32_t other, const AccountRecord& account) {
    // The record being edited does not count against itself, so an account can keep its number.
    // Truncate matches what StoreAccount saves: "12.7" is compared as 12.
    taken |= other != n && account.nummer == Truncate(number);
  });
  return !taken;
}

// The fields that hold figures, with what they showed of the account read.
bool TakesFigures(const AccountRecord& account) {
  // The texts come from the same helpers as in ShowAccount, so they match what the fields showed
  // at first. The first refusal ends the test.
  return ControlTakes(kNumber, FieldKind::kWhole, NumberShown(account)) &&
         ControlTakes(kShare, FieldKind::kRate, ShareShown(account)) &&
         ControlTakes(kBalance, FieldKind::kAmount, PlainNumberText(account.openingBalance));
}

bool StoreAccount(int32_t n) {
  // Both checks come before the first assignment, so refused input leaves gAccountRec as it was.
  if (!TakesFigures(gAccountRec)) return false;
  if (!IsNumberFree(ControlText(kNumber), n)) {
    Tell(Message::kBadNumber);
    FocusControl(kNumber);
    return false;
  }
  gAccountRec.nummer = WholeValue(ControlText(kNumber));
  gAccountRec.bezeichnung = ControlText(kName).substr(0, kLongestAccountName);
  gAccountRec.art = ChosenKind();
  // Held between 0 and 100 percent: 150 is stored as 1, a negative share as 0.
  gAccountRec.privat = std::clamp(TypedValue(ControlText(kShare)), 0.0, 100.0) / 100;
  gAccountRec.openingBalance = TypedValue(ControlText(kBalance));
  // An imported account may have a rate that the list does not offer; it keeps it.
  if (SelectedEntry(kRate) != kNoSelection || gAccountRec.mwst >= gVatRates.size()) {
    // Without a selection this is reached only if the stored index lies beyond gVatRates; an index
    // within it stays.
    gAccountRec.mwst = static_cast<uint8_t>(SelectedOrFirst(kRate));
  }
  return WriteAccountRecord(n);
}

}  // namespace

void AccountDialog(int32_t n) {
  // Settled before the handler below captures n, so that reading, the check for a free number and
  // writing all mean the same record.
  if (n < 0) n = FirstFreeAccountRecord();
  ReadAccountRecord(n);
  const Window dialog = OpenDialog({"Konto einrichten", {70, 0, 535, 392}, 13}, kAccountControls);
  ShowAccount(gAccountRec);
  FocusControl(kNumber);
  RunDialog("Konto einrichten", [n](ControlId id) {
    EnableAccountFields();
    // A refused or failed store keeps the dialog open with what was typed.
    return id == kOk && StoreAccount(n) ? Then::kClose : Then::kStay;
  });
}

}  // namespace kob
