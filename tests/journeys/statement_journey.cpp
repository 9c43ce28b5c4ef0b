/*
 * Writes four bookings straight into the client's file, has the program print the VAT return of
 * the current quarter to a PDF, and looks for the expected lines in it. Bookings name their
 * account by its position in the chart, so RecordOf first turns account numbers into positions.
 */
#include "frame/base/dates.h"
#include "tests/support/books.h"
#include "tests/support/desktop.h"
#include "tests/support/printing.h"

namespace kob {
namespace {

using testing::Contains;

int32_t RecordOf(const std::vector<AccountRecord>& chart, int32_t number) {
  for (size_t n = 0; n < chart.size(); ++n) {
    if (chart[n].nummer == number) return static_cast<int32_t>(n);
  }
  ADD_FAILURE() << "no account " << number;
  return kNoRecord;
}

TEST_F(Journey, TheVatReturnOfThisQuarterPrintsItsFigures) {
  Quit(*StartWithDefaultClient());
  const auto chart = HostRecords<AccountRecord>(clientDir / kAccountFileName);
  const int32_t sales = RecordOf(chart, 8400), reduced = RecordOf(chart, 8300),
                goods = RecordOf(chart, 3400);
  const Date today = Today();
  // Integer division drops the months already gone in the quarter: for August, (8 - 1) / 3 * 3 + 1
  // is 7, so it starts on 1 July.
  const Date quarterStart{1, (today.month - 1) / 3 * 3 + 1, today.year};
  // The cap at 28 keeps the date valid when today is 29 February. The month stays the same, so
  // only the year keeps this booking's 5000 out of the sums.
  const Date lastYear{today.day > 28 ? 28 : today.day, today.month, today.year - 1};
  PutHostRecords<BookingRecord>(
      clientDir / kBookingFileName,
      {Booking(1, DateText(quarterStart), sales, 1000, 150),
       Booking(2, DateText(today), reduced, 200, 14), Booking(3, DateText(today), goods, 400, 60),
       Booking(4, DateText(lastYear), sales, 5000, 750)});

  const auto program = StartProgram();
  AwaitMainWindow();
  Keys("alt+j u");
  AwaitTitle("Zeitraumfestlegung");
  Keys("alt+q Return");
  AwaitTitle("Umsatzsteuerberechnung");
  Keys("d");
  const std::filesystem::path pdf = home / "Voranmeldung.pdf";
  PrintToPdfOnDesktop(pdf);
  Quit(*program);

  const auto lines = PdfLines(pdf);
  // Tax on sales is 150 + 14 = 164; less the 60 on goods, 104 is left to pay.
  for (const char* line :
       {"zum Steuersatz von 15 % 1000.00 150.00", "zum Steuersatz von 7 % 200.00 14.00",
        "Summe der Umsätze 1200.00 164.00", "zum Steuersatz von 15 % 400.00 60.00",
        "Summe der Vorsteuer 400.00 60.00", "Verbleibende Vorauszahlung 104.00"}) {
    EXPECT_THAT(lines, Contains(Utf8ToAnsi(line)));
  }
}

}  // namespace
}  // namespace kob
