/*
 * Runs a list of bookings through the form interpreter, once as an export collected pass by pass
 * in a callback and once as a print job whose PDF is read back. The fixture writes the bookings,
 * opens the booking and account files and lists every record, so that a test has only to supply a
 * form. The booking text looks like a command and a placeholder, so a value that gets interpreted
 * shows up as changed output. A larger fixture measures how the time grows with the list.
 */
#include "output/forms/interpreter.h"

#include <ctime>

#include "frame/base/strings.h"
#include "frame/store/registry.h"
#include "output/forms/print_job.h"
#include "tests/support/books.h"
#include "tests/support/printing.h"

namespace kob {
namespace {

using testing::ElementsAre;

constexpr const char* kText = "{GRAFIK:X,1|1|1|1}[KONTO.ART]";

class Interpreter : public BooksTest {
 protected:
  explicit Interpreter(int count = 1000) {
    std::vector<BookingRecord> bookings;
    for (int n = 1; n <= count; ++n) {
      bookings.push_back(Booking(n, "01.03.1996", kSales, n, 0, kText));
    }
    PutBookings(bookings);
    OpenBookingFile();
    OpenAccountFile();
    list.kind = ListKind::kBookings;
    // Records count from 0 and booking numbers from 1, so record 0 is booking 1.
    for (int n = 0; n < count; ++n) list.records.push_back(n);
  }

  std::vector<std::string> Export(std::string_view form) {
    std::vector<std::string> passes;
    FormInterpreter(OutputMode::kExport, form, list,
                    [&](std::string_view pass) { passes.emplace_back(pass); });
    return passes;
  }

  PrintList list;
};

// Record values are text: what they hold is neither a placeholder nor a command.
TEST_F(Interpreter, ExportsLaterPassesFromTheListSectionOn) {
  const std::string row = "[BUCHUNG.NUMMER.-5] [BUCHUNG.BUCHUNGSTEXT]";
  const auto passes = Export("{FIRMA.NAME1}: Kopf\r\n{LISTE.0" + row + "}\r\nFuss {SEITE}\r\n");
  // Each pass ends with the form's end, and those after the first begin at its list section.
  ASSERT_EQ(passes.size(), 2u);
  EXPECT_TRUE(passes[0].starts_with("Müller & Söhne: Kopf\r\n    1 {GRAFIK:"_ansi));
  EXPECT_TRUE(passes[0].ends_with("\r\nFuss 1"));
  EXPECT_TRUE(passes[1].ends_with(" 1000 {GRAFIK:X,1|1|1|1}[KONTO.ART]\r\nFuss 1\r\n"));
  std::vector<std::string> rows;
  for (const std::string& pass : passes) {
    for (const auto line : Split(pass, '\n')) {
      if (line.find("{GRAFIK") != line.npos) rows.emplace_back(line);
    }
  }
  ASSERT_EQ(rows.size(), 1000u);
  for (int n = 1; n <= 1000; ++n) {
    // The rows of both passes together must run from 1 to 1000, with none lost or repeated where
    // the passes meet. Splitting at '\n' leaves the '\r' on each row.
    ASSERT_EQ(rows[n - 1], AlignRight(std::to_string(n), 5) + ' ' + kText + '\r');
  }
}

class LongInterpreter : public Interpreter {
 protected:
  LongInterpreter() : Interpreter(100000) {}

  // The processor time of an export of the first `count` entries.
  double ExportSeconds(size_t count) {
    list.records.resize(count);
    const std::clock_t start = std::clock();
    // The last "\r\n" leaves an empty part behind it, hence one more than the rows.
    EXPECT_EQ(Split(Lines(Export("{LISTE.0[BUCHUNG.NUMMER];[BUCHUNG.NETTO]}")), '\n').size(),
              count + 1);
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  }

  static std::string Lines(const std::vector<std::string>& passes) {
    std::string text;
    for (const std::string& pass : passes) text += pass + "\r\n";
    return text;
  }
};

TEST_F(LongInterpreter, ExportsInTimeOfTheListsLength) {
  // The long run must come first: resizing shortens the list for good, and growing it again would
  // add zeros instead of record numbers. Ten times the entries should take about ten times as
  // long, whereas quadratic work would take a hundred; 30 lies between, with room for noise.
  const double all = ExportSeconds(100000), tenth = ExportSeconds(10000);
  EXPECT_LT(all, 30 * tenth) << all << " against " << tenth;
}

TEST_F(Interpreter, PrintsRecordValuesAsTheyStand) {
  WritePrintList({ListKind::kBookings, {0, 1}});
  // The first line of the form stands outside the list section and takes its value from the
  // booking read here.
  ReadBookingRecord(0);
  const auto pdf = home / "Werte.pdf";
  PutHostBytes(home / "W.FOR",
               "{BUCHUNG.BUCHUNGSTEXT}\r\n{LISTE.0[BUCHUNG.NUMMER][BUCHUNG.BUCHUNGSTEXT]}");
  TakeBeepCount();
  Play([&] { PrintFormJob(gPrinterStandard, "Werte", "C:\\W.FOR"); }, {PrintToPdf(pdf)});
  DeletePrintList();
  EXPECT_EQ(TakeBeepCount(), 0);
  EXPECT_THAT(PdfLines(pdf), ElementsAre(kText, "1{GRAFIK:X,1|1|1|1}[KONTO.ART]",
                                         "2{GRAFIK:X,1|1|1|1}[KONTO.ART]"));
}

}  // namespace
}  // namespace kob
