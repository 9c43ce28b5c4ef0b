/*
 * Runs the dialog that assigns form files to their uses. A button's id indexes gSettingsTexts
 * directly, so HandleControl needs no table: it passes the present name to the chooser and stores
 * the answer in the same place.
 */
#include "output/editor/form_assignment.h"

#include "frame/base/strings.h"
#include "frame/settings/config.h"
#include "frame/settings/settings.h"
#include "frame/ui/choosers.h"
#include "frame/ui/dialog.h"

namespace kob {
namespace {

// Each button's id is the place in gSettingsTexts of the form it chooses.
enum : ControlId { kOk = 123, kHelp, kCancel };
// Pins the ends of the range that HandleControl tests: 10 to 16 are the form buttons, clear of kOk
// at 123.
static_assert(kVoucherForm == 10 && kCashBookForm == 16);

constexpr Control kControls[] = {
    Button(kVoucherForm, "DTA-Belegzettel", {50, 55, 120, 25}),
    Button(kPaymentForm, "Zahlschein", {50, 90, 120, 25}),
    Button(kTransferForm, "Überweisung"_ansi, {210, 55, 120, 25}),
    Button(kDebitForm, "Lastschrift", {210, 90, 120, 25}),
    Button(kVatReturnForm, "Umsatzsteuervor.", {390, 55, 120, 25}),
    Button(kIncomeExpenseForm, "Ein.-Aus. Rech..", {390, 90, 120, 25}),
    Button(kCashBookForm, "Saltenbuch (Kassenbuch)", {180, 120, 180, 25}),
    Frame({20, 25, 525, 135}),
    Frame({20, 215, 520, 70}),
    DefaultButton(kOk, "&OK", {35, 235, 130, 35}),
    HelpButton(kHelp, "&Hilfe", {220, 235, 95, 35}),
    CancelButton(kCancel, "&Abbruch", {380, 235, 125, 35}),
};

Then HandleControl(ControlId id) {
  if (id == kOk) return Then::kClose;
  if (id >= kVoucherForm && id <= kCashBookForm) {
    const std::string chosen = ChooseFormFile(gSettingsTexts[id]);
    // A blank answer keeps the form that was assigned before.
    if (!IsBlank(chosen)) gSettingsTexts[id] = chosen;
  }
  return Then::kStay;
}

}  // namespace

void FormAssignDialog() {
  const Window dialog = OpenDialog({"Formulare", {70, 1, 566, 346}, 13}, kControls);
  FocusControl(kOk);
  // HandleControl stores a choice at once, not on OK, so the whole run of the dialog goes through
  // ChangeSettings.
  ChangeSettings([] { return RunDialog("Formulare", HandleControl); });
}

}  // namespace kob
