/*
 * Edits the VAT rates, the general settings and the backup settings in entry windows. Each dialog
 * opens its window, adds its check box or radio buttons, builds a Mask whose fields read and write
 * the settings directly, and runs it inside ChangeSettings. The buttons are not part of the mask:
 * the dialog sets them from the settings beforehand, and the matching Edit function copies their
 * state back once the window has run.
 */
#include "frame/dialogs/settings_masks.h"

#include <algorithm>
#include <cmath>

#include "frame/base/directories.h"
#include "frame/base/numbers.h"
#include "frame/dialogs/backup.h"
#include "frame/settings/config.h"
#include "frame/settings/settings.h"
#include "frame/ui/mask.h"
#include "frame/ui/painting.h"
#include "platform/alert.h"
#include "platform/folders.h"
#include "platform/paths.h"

namespace kob {
namespace {

// kInclusive and kAutoBackup can share 150 because they belong to different windows.
enum : ControlId { kInclusive = 150, kOnTop, kNumberCheck, kAutoBackup = 150 };

constexpr int16_t kNumberCheckFlag = 1;  // in gGeneralFlags

constexpr Control kVatModeControls[] = {
    Radio(kInclusive, "&inklusive Umsatzsteuer", Cells(35, 4, 23, 1.2)),
    Radio(kOnTop, "&zuzüglich Umsatzsteuer"_ansi, Cells(35, 6, 23, 1.2)),
};

constexpr MaskLabel kGeneralLabels[] = {
    {1, 2, "Druckerrand oben:"},        {30, 2, "Druckerrand links:"},
    {1, 4, "Nachkommastellen:"},        {1, 6, "nächste Buchnummer:"_ansi},
    {1, 8, "nächste AfA-Nummer:"_ansi},
};

constexpr MaskLabel kBackupLabels[] = {
    {2, 1, "in welchem Abstand sollen alle Daten gesichert werden:"},
    {20, 3, "           nach wievielen Buchungen ?"},
    {20, 5, "  oder nach wievielen DTA-Buchungen ?"},
    {20, 7, " oder nach wievielen Abschreibungen ?"},
    {2, 12, "Sicherungsverzeichnis :"},
};

// `accept` makes the typed value fit to be stored.
template <class Number, class Accept = std::identity>
MaskField NumericField(int column, int row, int length, Number& stored, Accept accept = {}) {
  // The lambdas keep a reference to `stored`, not a copy, so it has to outlive the mask.
  return {column,
          row,
          length,
          [&stored] { return PlainNumberText(stored); },
          [&stored, accept](const std::string& text) {
            // The cast follows `accept`, which has to bring the value into the range of Number
            // first. For a byte with UpTo(UINT8_MAX), 300 becomes 255, -5 becomes 0, and 2.7 is
            // then cut to 2.
            stored = static_cast<Number>(accept(TypedValue(text)));
          },
          {},
          {},
          FieldKind::kWhole};
}

// A counter hands out what stands in it, so it must be a number that a record can hold; it hands
// out its whole part, and so it is shown and kept.
MaskField CounterField(int row, double& counter) {
  MaskField field =
      NumericField(23, row, 12, counter, [](double value) { return std::floor(value); });
  // Replaces the display from NumericField, which would show a fraction: a counter at 1041.5
  // appears as 1041, the same number that `take` would store.
  field.shown = [&counter] { return PlainNumberText(std::floor(counter)); };
  field.refuses = [&counter](const std::string& text) {
    return RefusesRecordNumber(NumberKind::kCounter, TypedValue(text), counter);
  };
  return field;
}

auto UpTo(double most) {
  return [most](double value) { return std::clamp(value, 0.0, most); };
}

template <class Accept>
MaskField TidiedField(int column, int row, int length, std::string& stored, Accept accept) {
  MaskField field = TextField(column, row, length, stored);
  // Only the way back from the window changes; display and length stay those of TextField.
  field.take = [&stored, accept](const std::string& text) { stored = accept(text); };
  return field;
}

// Rates 0, 1 and 2 stand in rows 3, 5 and 7. The painter and the fields both use this, so a label
// stays beside its field.
constexpr int VatRateRow(int index) { return 2 * index + 3; }

void PaintVatDialog() {
  PaintEntryWindow();
  for (int i = 0; i < kOfferedVatRates; ++i) {
    DrawText(Cell(2, VatRateRow(i)), "Umsatzsteuersatz " + std::to_string(i) + ':', kLabelColour);
    DrawText(Cell(28, VatRateRow(i)), "%", kLabelColour);
  }
}

// Any stored mode other than kPricesIncludeVat ticks kOnTop.
void ShowVatMode() {
  SetChecked(gSettingsBytes[kVatMode] == kPricesIncludeVat ? kInclusive : kOnTop);
}

bool EditVatRates(Mask& mask) {
  const bool confirmed = RunEntryWindow(mask, "Umsatzsteuer", [] {
    RevertConfig();
    // The radio buttons are not mask fields, so they have to be set again from the reverted
    // settings.
    ShowVatMode();
  });
  // Taken from the buttons even when the window was not confirmed; the returned answer tells
  // ChangeSettings which it was.
  gSettingsBytes[kVatMode] = IsChecked(kOnTop) ? kPricesPlusVat : kPricesIncludeVat;
  return confirmed;
}

void PaintGeneralSettings() {
  PaintEntryWindow();
  DrawLabels(kGeneralLabels);
}

bool EditGeneralSettings(Mask& mask) {
  // The function passed here zeroes the two margins and leaves the decimals, the counters and the
  // check box alone.
  const bool confirmed = RunEntryWindow(
      mask, "Allgemein", [] { gSettingsBytes[kTopMargin] = gSettingsBytes[kLeftMargin] = 0; });
  // Clears the one bit and sets it again if ticked, so the other flags survive: 6 becomes 7 with
  // the tick, and 7 becomes 6 without it.
  gGeneralFlags &= ~kNumberCheckFlag;
  if (IsChecked(kNumberCheck)) gGeneralFlags |= kNumberCheckFlag;
  return confirmed;
}

void PaintBackupSettings() {
  PaintEntryWindow();
  DrawLabels(kBackupLabels);
}

bool EditBackupSettings(Mask& mask) {
  const bool confirmed = RunEntryWindow(mask, "Sicherungseinstellungen", [] {
    RevertConfig();
    SetChecked(kAutoBackup, gAutoBackupOn);
  });
  gAutoBackupOn = IsChecked(kAutoBackup);
  return confirmed;
}

}  // namespace

void VatDialog() {
  const Window window = OpenEntryWindow("Umsatzsteuereingabe");
  AddControls(kVatModeControls);
  // Has to follow AddControls, since it ticks a button by its id.
  ShowVatMode();
  Mask mask{{}, PaintVatDialog};
  for (int i = 0; i < kOfferedVatRates; ++i) {
    mask.fields.push_back(OfKind(
        FieldKind::kRate, TidiedField(23, VatRateRow(i), 4, gVatRates[i], WithDecimalPoint)));
  }
  ChangeSettings([&] { return EditVatRates(mask); });
}

void GeneralSettingsDialog() {
  const Window window = OpenEntryWindow("allgemeine Einstellung");
  AddControls({{CheckBox(kNumberCheck, "&Nummerncheck", Cells(25, 13, 42.5, 1.2))}});
  SetChecked(kNumberCheck, gGeneralFlags & kNumberCheckFlag);
  Mask mask{{NumericField(23, 2, 2, gSettingsBytes[kTopMargin], UpTo(UINT8_MAX)),
             NumericField(50, 2, 2, gSettingsBytes[kLeftMargin], UpTo(UINT8_MAX)),
             NumericField(23, 4, 2, gDecimals, UpTo(kMostDecimals)),
             CounterField(6, gNextBookingNumber), CounterField(8, gNextAssetNumber)},
            PaintGeneralSettings};
  ChangeSettings([&] { return EditGeneralSettings(mask); });
}

void BackupSettingsDialog() {
  const Window window = OpenEntryWindow("Sicherungseinstellungen");
  AddControls({{CheckBox(kAutoBackup, "automatische Sicherung &ein", Cells(3, 15, 26, 1.2))}});
  SetChecked(kAutoBackup, gAutoBackupOn);
  Mask mask{{}, PaintBackupSettings};
  for (int kind = 0; kind < kCountedKinds; ++kind) {
    // Kinds 0 to 2 land in rows 3, 5 and 7, beside their labels in kBackupLabels. A typed interval
    // of 12.9 is stored as 12.
    mask.fields.push_back(NumericField(60, 2 * kind + 3, 7, BackupInterval(kind),
                                       [](double value) { return std::floor(value); }));
  }
  mask.fields.push_back(TidiedField(26, 12, 41, gBackupDir, [](const std::string& text) {
    // In capitals, as the program's names are, unless those lead to a twin of the folder typed.
    const std::string typed = WithTrailingBackslash(Trim(text)), capitals = UpperCase(typed);
    // A folder that does not exist yet is stored in capitals, and so is an existing one when both
    // spellings lead to the same place.
    return DirectoryExists(typed) && !IsSamePlace(typed, capitals) ? typed : capitals;
  }));
  ChangeSettings([&] { return EditBackupSettings(mask); });
}

}  // namespace kob
