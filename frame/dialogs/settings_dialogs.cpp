#include "frame/dialogs/settings_dialogs.h"

#include "frame/base/strings.h"
#include "frame/settings/config.h"
#include "frame/settings/settings.h"
#include "frame/ui/choosers.h"
#include "frame/ui/dialog.h"
#include "frame/ui/main_window.h"
#include "platform/paths.h"

namespace kob {
namespace {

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

void ShowLogoName() {
  SetControlText(kLogo, ReplaceAll(ReadablePath(gInputFormTexts[kLogoFile]), "&", "&&"));
}

Then HandleInputFormsControl(ControlId id) {
  if (id == kLogo) {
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

}  // namespace

void InputFormsDialog() {
  const Window dialog =
      OpenDialog({"Eingabeformulare", {122, 41, 420, 432}, 16}, kInputFormsControls);
  for (int k = 0; k < kStandardTextCount; ++k) {
    SetControlText(kFirstText + k, gSettingsTexts[kFirstStandardText + k]);
  }
  ShowLogoName();
  ChangeSettings([] { return RunDialog("Eingabeformulare", HandleInputFormsControl); });
  LoadBackgroundBitmap();
}

void CurrencyDialog() {
  const Window dialog =
      OpenDialog({"Währung eingeben"_ansi, {70, 5, 268, 191}, 13}, kCurrencyControls);
  SetControlText(kCurrency, gSettingsTexts[kCurrencyText]);
  FocusControl(kCurrency);
  ChangeSettings([] {
    if (!RunDialog("Währung"_ansi, kCurrencyOk)) return false;
    gSettingsTexts[kCurrencyText] = ControlText(kCurrency);
    return true;
  });
}

}  // namespace kob
