#include "output/lists/list_output.h"

#include <ctime>
#include <numeric>

#include "frame/base/directories.h"
#include "frame/base/strings.h"
#include "frame/store/registry.h"
#include "output/lists/list_window.h"
#include "platform/folders.h"
#include "tests/support/books.h"
#include "tests/support/printing.h"

namespace kob {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;

constexpr int kPrintItem = 11, kExportItem = 13;
constexpr ControlId kFrom = 0x69, kTo = 0x6a;

using ListForm = HomeTest;

TEST_F(ListForm, FramesTheColumnsAsEachFormatAsks) {
  gTempDir = "C:\\";
  const std::string layout = "[1][6]Ko_NUMMER[-12]Ko_SALDO[-4]Pos[3]";
  const std::string rule(300, '-');
  const std::pair<ListFormat, std::string> cases[] = {
      {{.heading = "{Schrift.Normal}Konten\r\n", .separator = "|", .rule = true},
       "{Schrift.Normal}Konten\r\n\r\nNUMMER|SALDO       |Pos |   |\r\n" + rule +
           "\r\n{Liste.0[KONTO.NUMMER.6]|[KONTO.SALDO.-12]|[Pos.-4]|[.3]|}\r\n"},
      {{.separator = "; "},
       "NUMMER;SALDO;Pos;;\r\n{Liste.0[KONTO.NUMMER.6];[KONTO.SALDO.-12];[Pos.-4];[.3];}\r\n"},
      {{.heading = "[ver]\r\n\t4\r\n[edoc]\r\n#\\\r\n", .separator = "\\ ", .suffix = "#\r\n"},
       "[ver]\r\n\t4\r\n[edoc]\r\n#\\\r\n\r\nNUMMER\\SALDO\\Pos\\\\#\r\n\r\n"
       "{Liste.0[KONTO.NUMMER.6]\\[KONTO.SALDO.-12]\\[Pos.-4]\\[.3]\\#\r\n}\r\n"},
  };
  for (const auto& [format, form] : cases) {
    EXPECT_EQ(ReadWholeFile(ListFormWriter(layout, format)), form);
  }
}

class ListOutput : public BooksTest {
 protected:
  void PutTexts(int count) {
    std::vector<BookingRecord> bookings;
    for (int n = 1; n <= count; ++n) {
      bookings.push_back(Booking(n, "01.03.1996", kSales, n, 0, "Büro "_ansi + std::to_string(n)));
    }
    PutBookings(bookings);
    OpenBookingFile();
    OpenAccountFile();
    records.resize(count);
    std::iota(records.begin(), records.end(), 0);
  }

  // Runs the list window with the steps in its dialog, and answers the processor time it took in
  // all, which other programs on the machine do not lengthen.
  double Run(int item, const std::vector<Step>& steps) {
    std::vector<Step> all = {PickMenuItem(item), ExpectTitle("Tabellenausgabe")};
    all.insert(all.end(), steps.begin(), steps.end());
    all.push_back(Press(Key::kEscape));
    const std::clock_t start = std::clock();
    Play(
        [&] {
          ShowRecordList(records, "L.TMP", ListKind::kBookings, ListMode::kView, "Büroliste"_ansi,
                         layout);
        },
        all);
    EXPECT_FALSE(FileExists(TempFilePath("DruckLst.TMP")));
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  }

  // The export of the rows as MS-Word text, and the time it took. `abort` presses "Abbruch" as
  // soon as it starts.
  std::pair<std::vector<std::string>, double> Export(std::vector<Step> steps = {},
                                                     bool abort = false) {
    const fs::path file = home / "Export.DOC";
    fs::remove(file);
    steps.push_back(Click("OK"));
    steps.push_back([=] {
      InjectText(Typed(file) + '\n');
      if (abort) InjectKey(Key::kEscape);
    });
    if (abort) steps.push_back(Answer("Es wurde keine Datei geschrieben", "OK"));
    const double seconds = Run(kExportItem, steps);
    const std::string bytes = HostBytes(file);
    const auto lines = Split(bytes, '\n');
    return {{lines.begin(), lines.end()}, seconds};
  }

  static std::string Row(int n) {
    return AlignRight(std::to_string(n), 6) + ';' +
           CutAndFill("Büro "_ansi + std::to_string(n), ' ', 10) + ";\r";
  }

  std::vector<int32_t> records;
  std::string layout = "[1][-6]B_Nummer[10]B_Buchungstext";
};

TEST_F(ListOutput, PrintsEveryRowOnceOverSeveralPages) {
  PutTexts(150);
  const fs::path pdf = home / "Liste.pdf";
  Run(kPrintItem, {Click("OK"), PrintToPdf(pdf)});
  const std::vector<std::string> pages = PdfPages(pdf);
  EXPECT_GE(pages.size(), 3u);
  EXPECT_FALSE(IsBlank(pages.back()));
  std::vector<std::string> expected = {"Büroliste"_ansi, "Nummer|Buchungste|"};
  for (int n = 1; n <= 150; ++n) {
    expected.push_back(std::to_string(n) + "|Büro "_ansi + std::to_string(n) + " |");
  }
  std::vector<std::string> lines = PdfLines(pdf);
  // The rules run beyond the paper's edge.
  std::erase_if(lines,
                [](const std::string& line) { return line.find_first_not_of('-') == line.npos; });
  EXPECT_THAT(lines, ElementsAreArray(expected));
}

TEST_F(ListOutput, ExportsEachRowOnceAndStopsWhenAsked) {
  PutTexts(100000);
  const auto lines = Export().first;
  ASSERT_EQ(lines.size(), 100003u);
  EXPECT_EQ(lines[0], "Nummer;Buchungstext;\r");
  for (int n = 1; n <= 100000; ++n) ASSERT_EQ(lines[n], Row(n)) << n;
  EXPECT_EQ(lines[100001], "\r");

  // Esc stands for a click on "Abbruch", which leaves no file.
  Export({}, true);
  EXPECT_FALSE(fs::exists(home / "Export.DOC"));
}

TEST_F(ListOutput, PutsOutTheRowsChosenInEitherOrder) {
  PutTexts(15);
  const auto lines = Export({Fill(kFrom, "7"), Fill(kTo, "3")}).first;
  EXPECT_THAT(lines, ElementsAre("Nummer;Buchungstext;\r", Row(4), Row(5), Row(6), Row(7), Row(8),
                                 "\r", ""));
}

TEST_F(ListOutput, ExportsInTheShippedFormatOfBookings) {
  PutTexts(2);
  const auto lines =
      Export({Click("eigenes Format (Formular)"), Click("eigenes Format auswählen"_ansi),
              Type(Typed(programDir / "Buchen.EXP") + '\n')})
          .first;
  EXPECT_THAT(lines,
              ElementsAre("NUMMER;DATUM;KONTO;GELDKONTO;BUCHUNGSTEXT;NETTO;MWST;BRUTTO\r",
                          "1;01.03.1996;8400;unbekannt;Büro 1;1.00;0.00;1.00\r"_ansi,
                          "2;01.03.1996;8400;unbekannt;Büro 2;2.00;0.00;2.00\r"_ansi, "\r", ""));
}

TEST_F(ListOutput, ReportsAnExportThatCannotBeWritten) {
  PutTexts(15);
  Run(kExportItem, {Click("OK"),
                    [&] {
                      InjectText(Typed(home / "Export.DOC") + '\n');
                      FailNthWrite(1);
                    },
                    Answer("nicht speichern", "Abbruch")});
  FailNthWrite(0);
}

// The export goes to the very file confirmed in the dialog, and asks about that one alone. A file
// that it replaces stays as it was until the new one is whole.
TEST_F(ListOutput, WritesTheFileConfirmedAndKeepsTheOldOneUntilTheNewIsWhole) {
  PutTexts(10000);
  const fs::path theirs = home / "konten.txt", ours = home / "Konten.TXT";
  const std::string users = "Konten des Nutzers";
  PutHostBytes(theirs, users);
  const Step chooseOurs = Type(Typed(ours) + '\n');
  Run(kExportItem, {Click("OK"), chooseOurs});
  EXPECT_EQ(HostBytes(theirs), users);
  const std::string exported = HostBytes(ours);
  EXPECT_TRUE(exported.ends_with(Row(10000) + "\n\r\n")) << exported.substr(0, 100);

  PutHostBytes(ours, users);
  Run(kExportItem, {Click("OK"), chooseOurs, ExpectText("Konten.TXT"), Click("Nein"), Type("\n"),
                    [] { FailNthWrite(2); }, Click("Ja"), Answer("nicht speichern", "Abbruch")});
  FailNthWrite(0);
  EXPECT_EQ(HostBytes(ours), users);
  // Stopped, it leaves the file as it was, and says so.
  Run(kExportItem, {Click("OK"), chooseOurs, ExpectText("Konten.TXT"),
                    [] {
                      Click("Ja")();
                      InjectKey(Key::kEscape);
                    },
                    Answer("Die Datei Konten.TXT bleibt, wie sie war.", "OK")});
  EXPECT_EQ(HostBytes(ours), users);
  Run(kExportItem, {Click("OK"), chooseOurs, Click("Ja")});
  EXPECT_EQ(HostBytes(ours), exported);
  EXPECT_EQ(HostBytes(theirs), users);
  EXPECT_THAT(FilesBelow(home), testing::Each(testing::Not(testing::HasSubstr("Konten.TXT."))));
}

TEST_F(ListOutput, TheDesignerChangesTheListsColumns) {
  PutTexts(3);
  std::vector<Step> steps = {
      PickMenuItem(16), ExpectTitle("Listen-Designer"),
      Click("OK"),      Mouse(EventCode::kMouseButton, {9, 40}, MouseButtons::kRight),
      Type("a"),        ExpectTitle("Listen-Designer"),
      Click("Abbruch"), Press(Key::kEscape)};
  Play(
      [&] {
        ShowRecordList(records, "L.TMP", ListKind::kBookings, ListMode::kView, "Liste", layout);
      },
      steps);
  EXPECT_EQ(layout, "[1][-6]B_NUMMER[10]B_BUCHUNGSTEXT");
}

// Ten thousand bookings and one with a net of 86,956.51 and a VAT of 1,000.00: on the screen, on
// paper and in a file every figure stands in full under its heading.
TEST_F(ListOutput, WideFiguresKeepTheirColumns) {
  std::vector<BookingRecord> bookings;
  for (int n = 1; n <= 10001; ++n)
    bookings.push_back(Booking(n, "01.03.1996", kSales, 1, 0.15, "Büro"_ansi));
  bookings[9999].netto = 86956.51, bookings[9999].mwst = 1000, bookings[9999].brutto = 87956.51;
  PutBookings(bookings);
  OpenBookingFile();
  OpenAccountFile();
  records.resize(bookings.size());
  std::iota(records.begin(), records.end(), 0);
  layout =
      "[1][-4]Pos[5]B_Datum[-4]B_Nummer[12]B_Konto[18]B_Buchungstext[-6]B_MwSt[-7]B_Netto"
      "[-7]B_Brutto";
  const std::string heading =
      "Pos   Datum Numme Konto        Buchungstext       MwSt    Netto    Brutto   ";
  const std::string first =
      "    0 01.03     1 8400 Erlöse  Büro                  0.15     1.00     1.15 "_ansi;
  const std::string wide =
      " 9999 01.03 10000 8400 Erlöse  Büro               1000.00 86956.51 87956.51 "_ansi;
  // The window measures the rows that it shows, and widens a column once a wider value comes
  // into view; the first rows are drawn without reading the others.
  Play(
      [&] {
        ShowRecordList(records, "L.TMP", ListKind::kBookings, ListMode::kView, "Liste", layout);
      },
      {ExpectText(
           "  Pos   Datum Numm Konto        Buchungstext       MwSt   Netto   Brutto  \n"
           "      0 01.03    1 8400 Erlöse  Büro                 0.15    1.00    1.15 \n"_ansi),
       Press(Key::kEnd), ExpectText("  " + heading + "\n"), ExpectText("\n  " + wide + "\n"),
       Press(Key::kHome), ExpectText("\n  " + first + "\n"), Press(Key::kEscape)});

  const auto lines = Export({Click("ASC II ohne Trennung")}).first;
  ASSERT_EQ(lines.size(), 10004u);
  EXPECT_EQ(lines[0], heading + '\r');
  EXPECT_EQ(lines[1], "    1" + first.substr(5) + '\r');
  EXPECT_EQ(lines[10000], "10000" + wide.substr(5) + '\r');

  // On paper a bar follows each column, and in every row the bars stand alike. (The heading's are
  // drawn word by word, which the text of the PDF does not place to the character.)
  const fs::path pdf = home / "Liste.pdf";
  Run(kPrintItem, {Fill(kFrom, "9998"), Fill(kTo, "10000"), Click("OK"), PrintToPdf(pdf)});
  std::vector<std::string> rows;
  const std::string text = PdfText(pdf);
  for (const std::string_view line : Split(text, '\n')) {
    if (line.find("|01.03|") != line.npos) rows.emplace_back(line);
  }
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_THAT(PdfLines(pdf),
              Contains("Pos |Datum|Numme|Konto |Buchungstext |MwSt |Netto |Brutto |"));
  EXPECT_THAT(rows[1], testing::HasSubstr("|10000|8400 Erlöse |Büro"_ansi));
  EXPECT_THAT(rows[1], testing::HasSubstr("|1000.00|86956.51|87956.51|"));
  const auto bars = [](std::string_view line) {
    std::vector<size_t> at;
    for (size_t i = line.find('|'); i != line.npos; i = line.find('|', i + 1)) at.push_back(i);
    return at;
  };
  for (const std::string& row : rows) EXPECT_EQ(bars(row), bars(rows[1])) << row;
}

}  // namespace
}  // namespace kob
