#include "output/forms/renderer.h"

#include <fstream>
#include <map>
#include <regex>

#include "frame/settings/settings.h"
#include "output/forms/print_job.h"
#include "tests/support/books.h"
#include "tests/support/desktop.h"
#include "tests/support/printing.h"

namespace kob {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

constexpr int kPixelsPerMm = 10;
constexpr double kPrintableCorner = 5;  // mm in from the paper's corner, for a PDF file

// A page of the PDF in grey, ten pixels a millimetre.
struct Picture {
  int width = 0, height = 0;
  std::string grey;

  // From the corner of the printable area.
  bool IsDark(double xMm, double yMm) const {
    xMm += kPrintableCorner, yMm += kPrintableCorner;
    const int x = static_cast<int>(xMm * kPixelsPerMm), y = static_cast<int>(yMm * kPixelsPerMm);
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    return static_cast<unsigned char>(grey[static_cast<size_t>(y) * width + x]) < 128;
  }
  // Whether anything is dark within half a millimetre of the point.
  bool Near(double xMm, double yMm) const {
    for (double dx = -0.5; dx <= 0.5; dx += 0.1) {
      for (double dy = -0.5; dy <= 0.5; dy += 0.1) {
        if (IsDark(xMm + dx, yMm + dy)) return true;
      }
    }
    return false;
  }
};

Picture FirstPage(const fs::path& pdf) {
  const fs::path stem = pdf.parent_path() / "page";
  Output({"pdftoppm", "-r", "254", "-gray", "-f", "1", "-l", "1", "-singlefile", pdf, stem});
  std::ifstream file(stem.string() + ".pgm", std::ios::binary);
  std::string magic;
  int most = 0;
  Picture picture;
  file >> magic >> picture.width >> picture.height >> most;
  file.get();
  picture.grey.assign(std::istreambuf_iterator<char>(file), {});
  return picture;
}

// A black bitmap of 4 x 2 pixels, 24 bits a pixel.
std::string BlackBitmap() {
  std::string bytes = "BM";
  const auto put = [&](uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>(i < 4 ? value >> (8 * i) : 0);
  };
  put(54 + 24, 4), put(0, 4), put(54, 4);
  put(40, 4), put(4, 4), put(2, 4), put(1, 2), put(24, 2), put(0, 4), put(24, 4);
  put(0, 16);
  bytes += std::string(24, '\0');
  return bytes;
}

struct Word {
  double x, y;  // the top left corner in millimetres from that of the printable area
};

// Each word of the first page by its text.
std::map<std::string, Word> Words(const fs::path& pdf) {
  const std::string text = Output({"pdftotext", "-bbox", "-f", "1", "-l", "1", pdf, "-"});
  std::map<std::string, Word> words;
  const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)"[^>]*>([^<]*)</word>)re");
  for (std::sregex_iterator it(text.begin(), text.end(), word), end; it != end; ++it) {
    constexpr double kMmPerPoint = 25.4 / 72;
    words[(*it)[3]] = {std::stod((*it)[1]) * kMmPerPoint - kPrintableCorner,
                       std::stod((*it)[2]) * kMmPerPoint - kPrintableCorner};
  }
  return words;
}

class Renderer : public BooksTest {
 protected:
  bool Print(std::string_view form, std::vector<Step> steps = {}) {
    PutHostBytes(home / "FORM.FOR", form);
    steps.insert(steps.begin(), PrintToPdf(pdf));
    bool printed = false;
    Play([&] { printed = PrintFormJob(gPrinterStandard, "Test", "C:\\FORM.FOR"); }, steps);
    return printed;
  }

  const fs::path pdf = home / "Form.pdf";
};

// The printer's font has 10 characters and 6 lines an inch: 2.54 and 4.23 mm. Positions are
// counted from the corner of the printable area.
TEST_F(Renderer, PutsEveryCommandOfAFormInItsPlace) {
  gSettingsBytes[kTopMargin] = 3;
  gSettingsBytes[kLeftMargin] = 5;
  PutHostBytes(programDir / "LOGO.BMP", BlackBitmap());
  ASSERT_TRUE(Print(
      "{LINIE:20|130|120|130|0|6}{BOX:30|150|80|190}{KREIS:150|170|15}{KREIS:150|220|20|10|2|3}"
      "{GRAFIK:LOGO.BMP,20|250|40|20}"
      "{SCHRIFT.FETT}Fett {SCHRIFT.KURSIV}Kursiv {SCHRIFT.UNTER}Unter {SCHRIFT.LIGHT}Licht\r\n"
      "{SCHRIFT.BIG}Gross\r\n"
      "{SCHRIFT.NORMAL}Normal {SCHRIFT.BREIT}Breit {SCHRIFT.SCHMAL}Schmal {SCHRIFT.DOPPELT}Doppelt\r\n"
      "{SCHRIFT.NORMAL}{SCHRIFT.TYPE:Arial}Arial {SCHRIFT.XYFAKT:2}Faktor {SCHRIFT.COLOR:255}Rot "
      "{SCHRIFT.HEIGHT:8}Hoch {SCHRIFT.WINKEL:900}Winkel\r\n"
      "{SCHRIFT.NORMAL}Ende{NEXTPAGE}\r\n"
      "{ACHTUNG}Rückseite\r\n"_ansi,
      {Answer("Rückseite zum Drucken"_ansi, "OK")}));

  const Picture page = FirstPage(pdf);
  struct Mark {
    double x, y;
    bool dark;
  };
  const Mark marks[] = {
      {20.5, 130, true},   {70, 130, true},    {119.5, 130, true}, {18.5, 130, false},
      {121.5, 130, false}, {70, 131.5, false}, {30, 170, true},    {80, 170, true},
      {55, 150, true},     {55, 190, true},    {55, 170, false},   {135, 170, true},
      {165, 170, true},    {150, 155, true},   {150, 185, true},   {150, 170, false},
      {130, 220, true},    {170, 220, true},   {150, 210, true},   {150, 205, false},
      {21, 251, true},     {59, 269, true},    {40, 260, true},    {61.5, 260, false},
      {40, 271.5, false},
  };
  for (const auto& [x, y, dark] : marks) EXPECT_EQ(page.Near(x, y), dark) << x << ", " << y;

  auto words = Words(pdf);
  for (const char* word : {"Fett", "Kursiv", "Unter", "Licht", "Gross", "Normal", "Breit", "Schmal",
                           "Doppelt", "Arial", "Faktor", "Hoch", "Rot", "Ende"}) {
    EXPECT_TRUE(words.contains(word)) << word;
  }
  const Word fett = words["Fett"];
  EXPECT_NEAR(fett.x, 5 * 2.54, 1);
  EXPECT_NEAR(words["Kursiv"].x - fett.x, 5 * 2.54, 1);
  // Below the first line: one of the big font and three lines of the printer's height.
  EXPECT_NEAR(words["Normal"].y - fett.y, 4 * 25.4 / 6, 1);
  EXPECT_NEAR(words["Normal"].x, fett.x, 1);
  EXPECT_NEAR(words["Breit"].x - words["Normal"].x, 7 * 2.54, 1);
  // A double line, then one of 8 mm type, whose line is half as high again.
  EXPECT_NEAR(words["Ende"].y - words["Normal"].y, 2 * 25.4 / 6 + 12, 1);
  const std::string fonts = Output({"pdffonts", pdf});
  for (const char* face : {"Mono-Bold", "Mono-Italic", "Sans"}) {
    EXPECT_THAT(fonts, testing::HasSubstr(face));
  }
  const std::vector<std::string> pages = PdfPages(pdf);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(Trim(StripTrailingBlanks(pages[1].substr(0, pages[1].find('\n')))), "Rückseite"_ansi);
}

// A sheet of A4 has 200 x 287 mm to print on; what lies beyond stays off the margin, as on paper.
TEST_F(Renderer, LeavesTheMarginsOfAFileBlank) {
  ASSERT_TRUE(Print("{LINIE:0|2|400|2}{LINIE:0|100|400|100}{LINIE:100|0|100|400}"));
  const Picture page = FirstPage(pdf);
  for (const double y : {2.0, 100.0}) {
    EXPECT_TRUE(page.Near(199, y)) << y;
    EXPECT_FALSE(page.Near(201.5, y)) << y;
  }
  EXPECT_TRUE(page.Near(100, 286));
  EXPECT_FALSE(page.Near(100, 288.5));
}

// A4 in a file is 2362 device units wide; the printer's font takes 30 a character.
TEST(FitLines, TheMarginGivesWayBeforeTheFontAndNoLineIsCut) {
  struct Case {
    int widest, margin;
    std::optional<LineFit> fit;
  };
  const Case cases[] = {
      {74 * 30, 0, LineFit{0}},
      {74 * 30, 4 * 30, LineFit{120}},
      {74 * 30, 10 * 30, LineFit{142}},
      {74 * 30, 255 * 30, LineFit{142}},
      {2362, 300, LineFit{0}},
      {2363, 0, LineFit{0, 29 / 30.0}},
      {120 * 30, 10 * 30, LineFit{0, 19 / 30.0}},
      {236 * 30, 0, LineFit{0, 10 / 30.0}},
      {237 * 30, 0, std::nullopt},
  };
  for (const auto& [widest, margin, fit] : cases) {
    const std::optional<LineFit> found = FitLines(widest, margin, 2362);
    ASSERT_EQ(found.has_value(), fit.has_value()) << widest << ", " << margin;
    if (!fit) continue;
    EXPECT_EQ(found->margin, fit->margin) << widest << ", " << margin;
    EXPECT_DOUBLE_EQ(found->share, fit->share) << widest << ", " << margin;
    EXPECT_LE(found->margin + widest * found->share, 2362) << widest << ", " << margin;
  }
}

// A line too wide for the paper comes whole in a narrower font, the columns of the lines still one
// under the other; one that would need too narrow a font prints nothing, and says why.
TEST_F(Renderer, FitsAWideLineOrRefusesIt) {
  gSettingsBytes[kLeftMargin] = 10;
  const std::string wide = std::string(95, '-') + " 99999999.99";
  ASSERT_TRUE(Print(wide + "\r\n" + std::string(96, ' ') + "{SCHRIFT.FETT}12.90\r\n"));
  const auto words = Words(pdf);
  ASSERT_TRUE(words.contains("99999999.99"));
  ASSERT_TRUE(words.contains("12.90"));
  EXPECT_NEAR(words.at("12.90").x, words.at("99999999.99").x, 0.5);
  const std::string line = PdfPages(pdf).front();
  EXPECT_THAT(line, testing::HasSubstr(" 99999999.99\n"));

  fs::remove(pdf);
  EXPECT_FALSE(Print(std::string(237, 'M') + " 1234.56",
                     {Answer("zu breit für das Papier"_ansi, "Abbruch")}));
  EXPECT_FALSE(fs::exists(pdf));
}

}  // namespace
}  // namespace kob
