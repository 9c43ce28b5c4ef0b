/*
 * Prints forms and editor text through the print dialog into a PDF, then checks its text and
 * pages, the return value and the beeps. A job runs inside Play, which feeds it the keys and
 * clicks of its steps, so these must stand in the order in which the dialogs open. Forms are
 * written into the home folder, which the program knows as C:\. Where a test prints to the same
 * PDF again, it removes the old one first, so that a stale file can't pass for a new one.
 */
#include "output/forms/print_job.h"

#include "frame/settings/config.h"
#include "tests/support/books.h"
#include "tests/support/desktop.h"
#include "tests/support/printing.h"

namespace kob {
namespace {

using testing::ElementsAre;

class PrintJob : public BooksTest {
 protected:
  bool Print(std::string_view form, const std::vector<Step>& steps) {
    PutHostBytes(home / "TEST.FOR", form);
    bool printed = false;
    Play([&] { printed = PrintFormJob(gPrinterStandard, "Test", "C:\\TEST.FOR"); }, steps);
    return printed;
  }

  const std::filesystem::path pdf = home / "Ausdruck.pdf";
};

TEST_F(PrintJob, FillsTheFormAndPrintsLiteralTextAsItIs) {
  // Names in braces are found whatever their case, and the font command leaves no text behind;
  // LiteralText has to protect both a valid name and a brace that is never closed.
  EXPECT_TRUE(Print("{SCHRIFT.FETT}Überschuß am {datum}\r\n"_ansi + LiteralText("{DATUM} {x"),
                    {PrintToPdf(pdf)}));
  EXPECT_THAT(PdfLines(pdf), ElementsAre("Überschuß am 15.03.1996"_ansi, "{DATUM} {x"));
}

}  // namespace
}  // namespace kob

namespace kob {
namespace {

// A bitmap file whose header claims what the file does not hold.
std::string DamagedBitmap(uint32_t offset, int32_t width, int32_t height) {
  std::string bytes = "BM";
  const auto put = [&](uint32_t value, int size) {
    // The value goes out lowest byte first. From the fifth byte on a zero is written, since
    // shifting a 32-bit value by 32 or more is undefined; the 24 zero bytes that end the header
    // rely on this.
    for (int i = 0; i < size; ++i) bytes += static_cast<char>(i < 4 ? value >> (8 * i) : 0);
  };
  // The size of 70 is true: 14 bytes of file header, 40 of picture header and 16 of pixels. Only
  // the offset, width and height come from the caller.
  put(70, 4), put(0, 4), put(offset, 4);
  put(40, 4), put(width, 4), put(height, 4), put(1, 2), put(24, 2), put(0, 24);
  return bytes + std::string(16, '\xFF');
}

// The print dialog's copies are two tab stops back from its button for more settings.
std::vector<Step> PrintCopiesToPdf(const std::filesystem::path& file, int copies) {
  // The steps run after this function has returned, so they hold copies of the path and the
  // number, not references.
  return {[=] {
            InjectAccessLetter('n');
            InjectKey(Key::kEnd);
            InjectText("\n\t\t" + Utf8ToAnsi(file.string()));
          },
          Click("Einstellungen >>"),
          [=] {
            InjectKey(Key::kBackTab);
            InjectKey(Key::kBackTab);
            InjectText(std::to_string(copies) + '\n');
          }};
}

TEST_F(PrintJob, PrintsTheCopiesAskedFor) {
  EXPECT_TRUE(Print("Seite {SEITE} von {DATUM}", PrintCopiesToPdf(pdf, 3)));
  // A copy repeats its page: {SEITE} is 1 on all three and does not count on to 3.
  EXPECT_THAT(PdfLines(pdf), ElementsAre("Seite 1 von 15.03.1996", "Seite 1 von 15.03.1996",
                                         "Seite 1 von 15.03.1996"));
  std::filesystem::remove(pdf);
  bool printed = false;
  Play([&] { printed = PrintEditorText("Text {SEITE}"); }, PrintCopiesToPdf(pdf, 2));
  EXPECT_TRUE(printed);
  EXPECT_THAT(PdfLines(pdf), ElementsAre("Text", "Text"));
}

// The focus starts on "Abbruch", so each of these keys presses it.
TEST_F(PrintJob, AnAbortedJobLeavesNoFileAndTakesTheKeysTypedMeanwhile) {
  std::string form;
  // The job has to be long enough to be still at work when the stop key reaches it.
  for (int line = 0; line < 2000; ++line) form += "Zeile {SEITE}\r\n";
  PutHostBytes(home / "TEST.FOR", form);
  const std::pair<const char*, Step> stops[] = {
      {"Enter", Press(Key::kEnter)}, {"Space", Type(" ")}, {"Esc", Press(Key::kEscape)}};
  for (const auto& [name, stop] : stops) {
    std::filesystem::remove(pdf);
    // Starts as true, so that the false expected below must come from the job itself.
    bool printed = true;
    std::string next;
    Play(
        [&] {
          printed = PrintFormJob(gPrinterStandard, "Test", "C:\\TEST.FOR");
          next = TypedIntoNextDialog();
        },
        {[&] {
           // The dialog's answers, the stop key and the "x" are queued in a single step, before
           // the job begins. The "x" must go down with the aborted job; if it leaked, the next
           // dialog would read "xz" instead of "z".
           PrintToPdf(pdf)();
           stop();
           InjectText("x");
         },
         Type("z\n")});
    EXPECT_FALSE(printed) << name;
    EXPECT_FALSE(std::filesystem::exists(pdf)) << name;
    EXPECT_EQ(next, "z") << name;
  }
}

TEST_F(PrintJob, RemembersThePrinterAcrossARestart) {
  const std::filesystem::path folder = home / "Ablage";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(Print("eins", {PrintToPdf(folder / "Erste.pdf")}));
  WriteConfig();
  // Clearing the setting stands for the restart: what the second job knows of the printer must
  // come from the configuration just written. It answers with Enter alone and lands in the same
  // folder, but under the job's title, Test.pdf, not Erste.pdf.
  gPrinterStandard = {};
  ReadConfig();
  EXPECT_TRUE(Print("zwei", {Press(Key::kEnter)}));
  EXPECT_THAT(PdfLines(folder / "Test.pdf"), ElementsAre("zwei"));
}

// Without a printer the toolkit would propose the paper of another continent; the forms are A4.
TEST_F(PrintJob, AFirstFileIsPrintedOnA4) {
  EXPECT_TRUE(Print("eins", {PrintToPdf(pdf)}));
  EXPECT_THAT(Output({"pdfinfo", pdf}), testing::HasSubstr("(A4)"));
}

TEST_F(PrintJob, AMissingFormBeepsAndPrintsNothing) {
  // Throws away the beeps counted so far, so that the count below belongs to this job.
  TakeBeepCount();
  bool printed = true;
  Play([&] { printed = PrintFormJob(gPrinterStandard, "Test", "C:\\FEHLT.FOR"); }, {});
  EXPECT_FALSE(printed);
  EXPECT_EQ(TakeBeepCount(), 1);
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(PrintJob, DamagedFormsGiveAnAlertOrABeepAndNeverACrash) {
  PutHostBytes(programDir / "LEER.BMP", "BM");
  // The pixels would begin at byte 5000 of a file of 70 bytes.
  PutHostBytes(programDir / "WEIT.BMP", DamagedBitmap(5000, 4, 2));
  // At three bytes a pixel a single row would take 3 * 2^30 bytes, more than a signed 32-bit
  // number holds.
  PutHostBytes(programDir / "RIESIG.BMP", DamagedBitmap(54, 1 << 30, 1 << 30));
  PutHostBytes(programDir / "NEGATIV.BMP", DamagedBitmap(54, -4, -70000));
  struct Case {
    std::string form;
    std::vector<Step> answers;
    bool printed;
    int beeps;
  };
  // An unclosed bracket or a missing font asks the user and can still end in a print, while a
  // coordinate out of range ends the job. A picture that can't be drawn costs one beep and the
  // text after it still prints, so three bad pictures give three beeps.
  const Case cases[] = {
      {"Text {KONTO.NUMMER", {Answer("Klammer", "Abbruch")}, true, 0},
      {"{LINIE:99999999999999|0|5|5}", {Answer("Systemfehler beim Drucken", "Abbruch")}, false, 0},
      {"{KREIS:50|50|-99999999999999}", {Answer("Systemfehler beim Drucken", "Abbruch")}, false, 0},
      {"{SCHRIFT.FETT}a{SCHRIFT.HEIGHT:99999999}b",
       {Answer("Schrift nicht finden", "Weiter")},
       true,
       0},
      {"{SCHRIFT.XYFAKT:1e308}{SCHRIFT.WINKEL:-99999999999}{LISTE.99999999999[POS.99999]}x",
       {},
       true,
       0},
      {"[KONTO.NUMMER.99999999999]{KONTO.NUMMER.-99999999999}x", {}, true, 0},
      {"{GRAFIK:LEER.BMP,10|10|20|20}{GRAFIK:WEIT.BMP,10|10|20|20}x", {}, true, 2},
      {"{GRAFIK:RIESIG.BMP,10|10|20|20}{GRAFIK:NEGATIV.BMP,1|1|2|2}{GRAFIK: ,1|1|2|2}x",
       {},
       true,
       3},
  };
  for (const auto& [form, answers, printed, beeps] : cases) {
    std::filesystem::remove(pdf);
    TakeBeepCount();
    // The print dialog comes first in each case, and the alerts follow while the form is being
    // worked through.
    std::vector<Step> steps = {PrintToPdf(pdf)};
    steps.insert(steps.end(), answers.begin(), answers.end());
    EXPECT_EQ(Print(form, steps), printed) << form;
    EXPECT_EQ(TakeBeepCount(), beeps) << form;
  }
}

TEST_F(PrintJob, PutsALineOnEachPageUnderATopMarginBeyondThePaper) {
  // No line fits below such a margin. Each page must take one all the same, or the job would never
  // get past its first line.
  gSettingsBytes[kTopMargin] = 255;
  EXPECT_TRUE(Print("eins\r\nzwei\r\ndrei\r\n", {PrintToPdf(pdf)}));
  EXPECT_EQ(PdfPages(pdf).size(), 3u);
  EXPECT_THAT(PdfLines(pdf), ElementsAre("eins", "zwei", "drei"));
}

}  // namespace
}  // namespace kob
