/*
 * Runs the settings windows through one shared table, AllSettingsWindows, which gives for each
 * window the typed edits, the button that confirms them and a check of the result. The tests
 * differ in how they end the edits: confirming, cancelling, clearing or confirming while a write
 * fails. SwitchToClient reads the configuration again, so a check after it sees what was stored
 * and not what was left in memory. The later tests follow settings to where they take effect, in
 * bookings, in print and in the main window.
 */
#include "frame/app/command_table.h"
#include "frame/base/numbers.h"
#include "frame/dialogs/clients.h"
#include "frame/dialogs/settings_masks.h"
#include "frame/settings/config.h"
#include "frame/ui/main_window.h"
#include "output/forms/print_job.h"
#include "tests/support/books.h"
#include "tests/support/desktop.h"
#include "tests/support/printing.h"

namespace kob {
namespace {

using testing::ElementsAre;

constexpr ControlId kStandardCopies = 109, kFormCopies = 112, kLogoButton = 115,
                    kLastStandardText = 139;

// Types over the mask's current field and goes on to the next.
Step Enter(const std::string& text) { return Type(std::string(12, '\b') + text + '\n'); }

// `edits` stops short of confirming, so that a test can choose its own ending. `expectEdits` looks
// at the globals and is meant to be called after a reload.
struct SettingsWindow {
  MenuIndex command;
  std::vector<Step> edits;
  std::string confirm;
  std::function<void()> expectEdits;
};

std::vector<SettingsWindow> AllSettingsWindows() {
  const std::string accept = "Übernehmen"_ansi;
  return {
      {MenuIndex::kVatRates,
       {Enter("19"), Enter("5,5"), Press(Key::kPageDown), Enter("10.75"), Alt('z')},
       accept,
       [] {
         // "5,5" is stored with a point, and "10.75" keeps one decimal without being rounded up.
         // Page Down went from the third field to the fifth, so the two between stay "0".
         EXPECT_THAT(std::span(gVatRates).first(6),
                     ElementsAre("19", "5.5", "0", "0", "10.7", "0"));
         EXPECT_EQ(gSettingsBytes[kVatMode], kPricesPlusVat);
       }},
      {MenuIndex::kGeneralSettings,
       {Enter("12"), Enter("-3"), Enter("99"), Enter("500"), Enter("70"), Alt('n')},
       accept,
       [] {
         // Values out of range are brought to the nearest limit: -3 becomes 0, and 99 decimals
         // become 4. All are turned into doubles to fit one vector.
         EXPECT_THAT((std::vector<double>{1.0 * gSettingsBytes[kTopMargin],
                                          1.0 * gSettingsBytes[kLeftMargin], 1.0 * gDecimals,
                                          gNextBookingNumber, gNextAssetNumber}),
                     ElementsAre(12, 0, 4, 500, 70));
         EXPECT_EQ(gGeneralFlags, 1);
       }},
      {MenuIndex::kBackupSettings,
       {Enter("20"), Enter(""), Enter("30"), Enter(" b:\\kopie "), Alt('e')},
       accept,
       [] {
         // An empty field counts as 0. The directory loses its outer blanks, is put in capitals
         // and gets a closing backslash.
         EXPECT_THAT(std::span(gBackupCounters).first(3), ElementsAre(20, 0, 30));
         EXPECT_EQ(gBackupDir, "B:\\KOPIE\\");
         EXPECT_TRUE(gAutoBackupOn);
       }},
      {MenuIndex::kPrinterSetup,
       {Fill(kStandardCopies, "0"), Fill(kFormCopies, "150"), Alt('f'), Alt('e'),
        PrintToPdf(std::filesystem::current_path() / "Probe.pdf")},
       accept,
       [] {
         // The copies are held between 1 and 99, so 0 and 150 end at those limits.
         EXPECT_EQ(gSettingsBytes[kStandardPrinterCopies], 1);
         EXPECT_EQ(gSettingsBytes[kFormPrinterCopies], 99);
         // Only the printer for forms was set up, so the standard printer must still have no
         // device.
         EXPECT_NE(gPrinterForm.deviceNames, "");
         EXPECT_EQ(gPrinterStandard.deviceNames, "");
       }},
      {MenuIndex::kCurrency,
       {Type("€"_ansi)},
       "OK",
       [] { EXPECT_EQ(gSettingsTexts[kCurrencyText], "€"_ansi); }},
      {MenuIndex::kInputForms,
       {Type("Porto, Briefe"), Fill(kLastStandardText, "Miete")},
       "OK",
       [] {
         EXPECT_EQ(gSettingsTexts[kFirstStandardText], "Porto, Briefe");
         // The field kLastStandardText is the tenth standard text, index 9.
         EXPECT_EQ(gSettingsTexts[kFirstStandardText + 9], "Miete");
       }},
  };
}

class SettingsWindows : public BooksTest {
 protected:
  // Runs the command itself instead of picking it from the menu. The ending is joined to the
  // edits, so both happen while the window is open.
  static void Edit(const SettingsWindow& window, const std::vector<Step>& ending) {
    std::vector<Step> steps = window.edits;
    steps.insert(steps.end(), ending.begin(), ending.end());
    Play([&] { FindCommand(window.command)(); }, steps);
  }

  // Books on account 8400 with the text "miete", which is stored as "Miete"; only the amount
  // differs between calls.
  static void BookSale(const std::string& amount) {
    Play(FromMenu(MenuIndex::kBookings),
         {Type("\n\n8400\nmiete\n\n\n" + amount), Alt('b'), Press(Key::kEscape)});
  }

  const std::filesystem::path configFile = clientDir / "KOB_EA.CFG";
};

TEST_F(SettingsWindows, ConfirmedSettingsSurviveARestart) {
  for (const SettingsWindow& window : AllSettingsWindows()) {
    Edit(window, {Click(window.confirm)});
    // Without this reload the check would pass on values that never reached the file.
    SwitchToClient();
    window.expectEdits();
  }
}

TEST_F(SettingsWindows, CancellingUndoesEverythingWithAndWithoutAFile) {
  // The round without a file must come first, because the other one creates it.
  for (const bool withFile : {false, true}) {
    if (withFile) {
      // Values other than the defaults, so that a cancel which restored the defaults would be
      // noticed.
      gVatRates[0] = "16";
      gNextBookingNumber = 33;
      WriteConfig();
    }
    const std::string settings = ConfigText();
    for (const SettingsWindow& window : AllSettingsWindows()) {
      Edit(window, {withFile ? Click("Abbruch") : Press(Key::kEscape)});
      EXPECT_EQ(ConfigText(), settings) << static_cast<int>(window.command);
    }
    // Cancelling must not create a configuration file either.
    EXPECT_EQ(exists(configFile), withFile);
  }
}

TEST_F(SettingsWindows, WhatCannotBeSavedStaysInTheWindowAndIsNeverInForce) {
  WriteConfig();
  const Step fillDisk = [] { FailNthWrite(1); };
  const Step told = Answer("Fehler 61", "Abbruch");
  for (const SettingsWindow& window : AllSettingsWindows()) {
    const std::string settings = ConfigText();
    const Step confirm = Click(window.confirm);
    // After the failed write the window is still open and can be cancelled; memory and file must
    // then both be as before.
    Edit(window, {fillDisk, confirm, told, Click("Abbruch")});
    EXPECT_EQ(ConfigText(), settings);
    EXPECT_EQ(HostBytes(configFile), settings);

    // Confirming again in the same window now lets the first write through and would fail the
    // second. That failure is still pending afterwards, so confirming writes exactly once.
    Edit(window, {fillDisk, confirm, told, [] { FailNthWrite(2); }, confirm});
    EXPECT_TRUE(WriteFailurePending()) << "A second write would need a case of its own.";
    SwitchToClient();
    window.expectEdits();
  }
}

TEST_F(SettingsWindows, CancellingOnAFullDiskKeepsTheNumbersHandedOut) {
  // Hands out 41, which leaves the counter at 42, in memory only because the save that follows
  // fails.
  ClaimNumber(gNextBookingNumber, 41);
  FailNthWrite(1);
  EXPECT_FALSE(Succeeds(SaveMovedCounters));
  // The first failure has been used up by the save, so it is armed again for the dialog.
  FailNthWrite(1);
  Play(GeneralSettingsDialog, {Type("5\n\n\n"), Enter("7"), Press(Key::kEscape)});
  // Escape undoes the margin of 5 and the typed 7, but 42 is kept although no file has it;
  // otherwise number 41 could be handed out twice.
  EXPECT_EQ(gNextBookingNumber, 42);
  EXPECT_EQ(gSettingsBytes[kTopMargin], 0);
}

TEST_F(SettingsWindows, ClearingBringsBackWhatIsSavedOrZeroesTheMargins) {
  gSettingsBytes[kLeftMargin] = 8;
  gGeneralFlags = 6;
  WriteConfig();
  const std::string settings = ConfigText();
  const std::vector<Step> clear = {Alt('s'), Answer("säubern"_ansi, "Ja"), Alt('b')};
  for (const SettingsWindow& window : AllSettingsWindows()) {
    // In these two windows clearing brings back the saved values, so taking them over leaves the
    // file unchanged.
    if (window.command != MenuIndex::kVatRates && window.command != MenuIndex::kBackupSettings)
      continue;
    Edit(window, clear);
    EXPECT_EQ(HostBytes(configFile), settings);
  }
  // Top margin 3, left margin passed over, decimals 3, then one flag switched on. Clearing sets
  // both margins to 0, the saved 8 included, but leaves the decimals, and the flags go from 6 to
  // 7.
  Edit({MenuIndex::kGeneralSettings, {Enter("3"), Type("\n"), Enter("3"), Alt('n')}, "", {}},
       clear);
  EXPECT_EQ(gSettingsBytes[kTopMargin] + gSettingsBytes[kLeftMargin], 0);
  EXPECT_EQ(gDecimals, 3);
  EXPECT_EQ(gGeneralFlags, 7);
}

TEST_F(SettingsWindows, TheNextBookingHasTheNewRateAndNumber) {
  Play(FromMenu(MenuIndex::kVatRates), {Enter("19"), Alt('b')});
  Play(FromMenu(MenuIndex::kGeneralSettings), {Type("\n\n\n"), Enter("500"), Alt('b')});
  BookSale("100");
  Play(FromMenu(MenuIndex::kVatRates), {Enter("5,5"), Alt('b')});
  // Sets no decimals and moves the counter back from 501 to 20. At 5.5 percent, 210 gives 11.55 of
  // VAT and 221.55 in total, so the booking shows 12 and 222.
  Play(FromMenu(MenuIndex::kGeneralSettings), {Type("\n\n"), Enter("0"), Enter("20"), Alt('b')});
  BookSale("210");
  EXPECT_THAT(StoredBookings(), ElementsAre("500 15.03.1996 2/-1 100+19=119 Miete",
                                            "20 15.03.1996 2/-1 210+12=222 Miete"));
}

// A counter hands out its whole part; a fraction from an older file must not show.
TEST_F(SettingsWindows, ACounterIsShownWhole) {
  gNextBookingNumber = 584948.5;
  Play(FromMenu(MenuIndex::kGeneralSettings),
       {ExpectText("584948"),
        [] { EXPECT_EQ(TopWindowText().find("584948.5"), std::string::npos) << TopWindowText(); },
        Type("\n\n\n"), Enter("12.7"), Answer("ganze Zahl", "OK"), Enter("12"), Alt('b')});
  EXPECT_EQ(gNextBookingNumber, 12);
}

TEST_F(SettingsWindows, ACounterTakesOnlyANumberThatARecordHolds) {
  const Step refused = Answer("zwischen\n1 und 2147483646 liegen", "OK");
  // The cursor stays in a field that refused, so the next number typed is that field's again.
  Play(FromMenu(MenuIndex::kGeneralSettings),
       {Type("\n\n\n"), Enter("999999999999"), refused, Enter("0"), refused, Enter("7"),
        Enter("-3"), refused, Alt('b')});
  EXPECT_EQ(gNextBookingNumber, 7);
  EXPECT_EQ(gNextAssetNumber, 1);
  // 2147483646 is the last number a record can carry, so both counters refuse one more than that.
  Play(FromMenu(MenuIndex::kGeneralSettings),
       {Type("\n\n\n"), Enter("2147483647"), refused, Enter("2147483646"), Enter("2147483647"),
        refused, Alt('b')});
  BookSale("100");
  EXPECT_THAT(StoredBookings(), ElementsAre("2147483646 15.03.1996 2/-1 100+15=115 Miete"));
  EXPECT_EQ(gNextAssetNumber, 1);
  // The counter has handed out its last number, and says so.
  Play(FromMenu(MenuIndex::kBookings),
       {Type("\n\n8400\nmiete\n\n\n5"), Alt('b'),
        Answer("Die Nummern sind aufgebraucht", "Abbruch"), Press(Key::kEscape)});
  // The booking that got no number must not have been stored.
  EXPECT_THAT(StoredBookings(), ElementsAre("2147483646 15.03.1996 2/-1 100+15=115 Miete"));
}

// The window stays open on the refused number, and nothing typed before it is stored.
TEST_F(SettingsWindows, NoCommandGoesAheadWithTheValueThatAFieldRefused) {
  // The 0 is typed without Enter, so the field is first checked when Alt+B tries to confirm. The
  // 12 entered before it must not be stored.
  Play(FromMenu(MenuIndex::kGeneralSettings),
       {Enter("12"), Type("\n\n" + std::string(12, '\b') + "0"), Alt('b'), Answer("zwischen", "OK"),
        ExpectTitle("allgemeine Einstellung"), Press(Key::kEscape)});
  EXPECT_EQ(gSettingsBytes[kTopMargin], 0);
  EXPECT_FALSE(std::filesystem::exists(configFile));

  // So in the printer dialog: the number of copies typed wrong comes back as it was.
  const std::string accept = "Übernehmen"_ansi;
  Play(FromMenu(MenuIndex::kPrinterSetup),
       {Fill(kFormCopies, "2x"), Click(accept), Answer("ganze Zahl", "OK"),
        [] { EXPECT_EQ(ControlText(kFormCopies), "1"); }, ExpectTitle("Drucker"),
        Fill(kFormCopies, "3"), Click(accept)});
  EXPECT_EQ(gSettingsBytes[kFormPrinterCopies], 3);
}

TEST_F(SettingsWindows, TheMarginsMoveThePrintedText) {
  PutHostBytes(programDir / "PROBE.FOR", "Probe");
  // Prints one word and returns where its box begins, in points from the left and the top. As it
  // is the only word, the first xMin and yMin found are its own.
  const auto printedAt = [](const std::filesystem::path& pdf) {
    Play([] { PrintFormJob(gPrinterStandard, "Probe", "PROBE.FOR"); }, {PrintToPdf(pdf)});
    const std::string boxes = Output({"pdftotext", "-bbox", pdf, "-"});
    const auto value = [&](const std::string& name) {
      return NumberValue(boxes.substr(boxes.find(name) + name.size()));
    };
    return std::pair(value("xMin=\""), value("yMin=\""));
  };
  // Measured once without margins, so that the comparison leaves out whatever distance the page
  // has by itself.
  const auto [left, top] = printedAt(home / "ohne.pdf");
  Play(FromMenu(MenuIndex::kGeneralSettings), {Enter("6"), Enter("20"), Alt('b')});
  const auto [x, y] = printedAt(home / "mit.pdf");
  constexpr double kInch = 72;  // of 6 lines or 10 characters
  // 6 lines make one inch down, 72 points; 20 characters make two inches across, 144 points.
  EXPECT_NEAR(y - top, kInch, 0.5);
  EXPECT_NEAR(x - left, 2 * kInch, 0.5);
}

TEST_F(SettingsWindows, TheLogoIsChosenKeptAndRemoved) {
  using namespace std::string_literals;
  // The suffix keeps the zero bytes; as a plain literal the text would end at the first of them.
  const std::string redPixel =
      "BM\x1E\0\0\0\0\0\0\0\x1A\0\0\0"s  // file header
      "\x0C\0\0\0\1\0\1\0\1\0\x18\0"s    // 1 x 1, 24 bits
      "\0\0\xFF\0"s;
  PutHostBytes(home / u8"Müller & Co.bmp", redPixel);
  // The button shows "&&" because a single "&" in a caption marks the letter after it and is not
  // displayed.
  Play(FromMenu(MenuIndex::kInputForms),
       {Click(kLogoButton), Type("Müller & Co.bmp\n"_ansi),
        [] { EXPECT_EQ(ControlText(kLogoButton), "C:\\Müller && Co.bmp"_ansi); }, Click("OK")});
  EXPECT_EQ(TopWindowText().find("KOB - E/A"), std::string::npos) << "The logo hides the title.";
  SwitchToClient();
  // After a reload the picture must be there again, loaded from the stored path; its width of 1
  // identifies it.
  EXPECT_EQ(BitmapSize(gBackgroundBitmap).width, 1);

  // Leaving the file choice with Escape removes the logo, and the title can be seen again.
  Play(FromMenu(MenuIndex::kInputForms), {Click(kLogoButton), Press(Key::kEscape), Click("OK")});
  EXPECT_THAT(TopWindowText(), testing::HasSubstr("KOB - E/A"));
}

}  // namespace
}  // namespace kob
