/*
 * Edits the standard booking texts and the logo, the currency text, and the printers with their
 * copy counts. Each dialog is filled from the settings in memory and then run inside
 * ChangeSettings, which is given a function that answers whether the user confirmed. Typed entries
 * are copied into the settings only on OK, whereas the logo and the printer setup act on the
 * settings as soon as they are chosen.
 */
#include "frame/dialogs/settings_dialogs.h"

#include <algorithm>

#include "frame/base/numbers.h"
#include "frame/base/strings.h"
#include "frame/settings/config.h"
#include "frame/settings/settings.h"
#include "frame/ui/choosers.h"
#include "frame/ui/dialog.h"
#include "frame/ui/main_window.h"
#include "output/forms/print_job.h"
#include "platform/paths.h"

namespace kob {
namespace {

// Ids have to be unique only within one dialog, so each of the three enums starts again at 100.
// The ten text fields take 130 to 139 without a gap, because the loops reach them as kFirstText +
// k.
enum : ControlId { kFormsOk = 100, kFormsHelp, kFormsCancel, kLogo = 115, kFirstText = 130 };

constexpr Control kInputFormsControls[] = {
    GroupBox("Standardbuchungstexte", {15, 10, 380, 225}),
    Edit(kFirstText, {35, 45, 140, 25}),
    Edit(kFirstText + 1, {35, 80, 140, 25}),
    Edit(kFirstText + 2, {35, 115, 140, 25}),
    Edit(kFirstText + 3, {35, 150, 140, 25}),
    Edit(kFirstText + 4, {35, 185, 140, 25}),
    Edit(kFirstText + 5, {230, 45, 140, 25}),
    Edit(kFirstText + 6, {230, 80, 140, 25}),
    Edit(kFirstText + 7, {231, 115, 140, 25}),
    Edit(kFirstText + 8, {230, 150, 140, 25}),
    Edit(kFirstText + 9, {230, 185, 140, 25}),
    GroupBox("Firmenlogo", {15, 245, 380, 75}),
    Button(kLogo, "", {31, 270, 346, 35}),
    Frame({15, 330, 380, 60}),
    DefaultButton(kFormsOk, "&OK", {25, 340, 95, 35}),
    HelpButton(kFormsHelp, "&Hilfe", {165, 340, 90, 35}),
    CancelButton(kFormsCancel, "&Abbruch", {290, 340, 90, 35}),
};

enum : ControlId { kCurrency = 100, kCurrencyOk, kCurrencyHelp, kCurrencyCancel };

constexpr Control kCurrencyControls[] = {
    GroupBox("Währungsabkürzung"_ansi, {55, 20, 145, 80}),
    Edit(kCurrency, {90, 50, 64, 24}),
    DefaultButton(kCurrencyOk, "&OK", {15, 120, 64, 32}),
    HelpButton(kCurrencyHelp, "&Hilfe", {100, 120, 64, 32}),
    CancelButton(kCurrencyCancel, "&Abbruch", {180, 120, 64, 32}),
};

enum : ControlId {
  kPrinterOk = 100,
  kStandardPrinter,
  kFormPrinter = 104,
  kSetUp,
  kPrinterHelp,
  kPrinterCancel,
  kStandardCopies = 109,
  kFormCopies = 112,
};

// The radio buttons only choose which printer the button kSetUp works on. That choice is not
// stored, and both copy counts are taken on OK whichever button is ticked.
constexpr Control kPrinterControls[] = {
    GroupBox("Druckerwahl                           Kopien", {50, 5, 245, 145}),
    Radio(kStandardPrinter, "&Standarddrucker", {70, 30, 160, 25}),
    Radio(kFormPrinter, "&Formulardrucker", {70, 90, 160, 25}),
    Edit(kStandardCopies, {240, 30, 40, 24}),
    Edit(kFormCopies, {240, 90, 40, 24}),
    Button(kSetUp, "&Einrichtung", {65, 155, 215, 30}),
    DefaultButton(kPrinterOk, "&Übernehmen"_ansi, {25, 230, 85, 30}),
    HelpButton(kPrinterHelp, "&Hilfe", {145, 230, 75, 30}),
    CancelButton(kPrinterCancel, "&Abbruch", {250, 230, 75, 30}),
};

void ShowLogoName() {
  SetControlText(kLogo, ReplaceAll(ReadablePath(gInputFormTexts[kLogoFile]), "&", "&&"));
}

Then HandleInputFormsControl(ControlId id) {
  if (id == kLogo) {
    // The answer replaces the old name even when it is empty.
    gInputFormTexts[kLogoFile] =
        Trim(ChooseFile("Firmenlogo auswählen"_ansi, "Grafiken", "*.BMP;*.DIB"));
    ShowLogoName();
  }
  if (id != kFormsOk) return Then::kStay;
  for (int k = 0; k < kStandardTextCount; ++k) {
    gSettingsTexts[kFirstStandardText + k] = ControlText(kFirstText + k);
  }
  return Then::kClose;
}

// The clamp comes before the narrowing, so 300 gives 99; cast directly, it would wrap round to 44.
// A typed 0 becomes 1.
uint8_t TypedCopies(ControlId edit) {
  constexpr int kMostCopies = 99;
  return static_cast<uint8_t>(std::clamp(WholeValue(ControlText(edit)), 1, kMostCopies));
}

Then HandlePrinterControl(ControlId id) {
  if (id == kSetUp) ChoosePrinter(IsChecked(kStandardPrinter) ? gPrinterStandard : gPrinterForm);
  if (id != kPrinterOk) return Then::kStay;
  // `copies` is the index of the stored count, whose text goes into the check along with the edit
  // control.
  const auto takes = [](ControlId edit, SettingsByte copies) {
    return ControlTakes(edit, FieldKind::kWhole, std::to_string(gSettingsBytes[copies]));
  };
  // Both fields are checked before either is stored, so a refused second count does not leave the
  // first one changed. The dialog stays open for a correction.
  if (!takes(kStandardCopies, kStandardPrinterCopies) || !takes(kFormCopies, kFormPrinterCopies)) {
    return Then::kStay;
  }
  gSettingsBytes[kStandardPrinterCopies] = TypedCopies(kStandardCopies);
  gSettingsBytes[kFormPrinterCopies] = TypedCopies(kFormCopies);
  // Confirming also sets these two counts to 1; the dialog has no fields for them.
  gSettingsBytes[kSlot1Copies] = gSettingsBytes[kSlot2Copies] = 1;
  return Then::kClose;
}

}  // namespace

void InputFormsDialog() {
  const Window dialog =
      OpenDialog({"Eingabeformulare", {122, 41, 420, 432}, 16}, kInputFormsControls);
  for (int k = 0; k < kStandardTextCount; ++k) {
    SetControlText(kFirstText + k, gSettingsTexts[kFirstStandardText + k]);
  }
  ShowLogoName();
  ChangeSettings([] { return RunDialog("Eingabeformulare", HandleInputFormsControl); });
  // Comes after ChangeSettings and whatever its outcome, so that the bitmap is loaded from the
  // settings as they stand in the end.
  LoadBackgroundBitmap();
}

void CurrencyDialog() {
  const Window dialog =
      OpenDialog({"Währung eingeben"_ansi, {70, 5, 268, 191}, 13}, kCurrencyControls);
  SetControlText(kCurrency, gSettingsTexts[kCurrencyText]);
  FocusControl(kCurrency);
  ChangeSettings([] {
    // A cancelled dialog returns before the control is read, so the currency text stays as it was.
    if (!RunDialog("Währung"_ansi, kCurrencyOk)) return false;
    gSettingsTexts[kCurrencyText] = ControlText(kCurrency);
    return true;
  });
}

void PrinterSetupDialog() {
  const Window dialog = OpenDialog({"Druckereinrichtung", {70, 5, 357, 302}, 13}, kPrinterControls);
  SetChecked(kStandardPrinter);
  SetControlText(kStandardCopies, std::to_string(gSettingsBytes[kStandardPrinterCopies]));
  SetControlText(kFormCopies, std::to_string(gSettingsBytes[kFormPrinterCopies]));
  ChangeSettings([] { return RunDialog("Drucker einrichten", HandlePrinterControl); });
}

}  // namespace kob
