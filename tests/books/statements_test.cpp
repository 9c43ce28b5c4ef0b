/*
 * Runs the VAT return, the income and expense statement, the profit statement and the journals
 * over small books, and compares their windows and printed forms with figures worked out by hand.
 * A fixture writes accounts and bookings into the client's files, and a derived one reads them
 * back and adds to them. Most tests then set the global period date, start a menu command, and
 * read the window while it is open or print it to a PDF. Rates, settings and the tax table are
 * globals too, so they have to be set before the command runs. The last tests also call the
 * calculating functions directly, one of them on generated bookings summed a second time in whole
 * cents.
 */
#include <random>
#include <sstream>

#include "books/records/profit_totals_record.h"
#include "books/rules/profit_text.h"
#include "books/rules/tax_table.h"
#include "books/windows/journal_dialogs.h"
#include "frame/base/date_filter.h"
#include "frame/base/dates.h"
#include "frame/base/numbers.h"
#include "frame/base/strings.h"
#include "frame/store/client_record.h"
#include "output/forms/list_section.h"
#include "output/forms/print_job.h"
#include "tests/support/books.h"
#include "tests/support/printing.h"

namespace kob {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

// The control with the text of the profit statement. Shown reads it in place of the whole window,
// and the printing test uses it to look at the text after a redraw.
constexpr ControlId kStatementText = 200;

// One line for each record in the order of the file, as VAT, net and gross. The position in the
// result is thus the position of the account in the chart.
std::vector<std::string> TotalsOf(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  for (const ProfitTotalsRecord& r : HostRecords<ProfitTotalsRecord>(file)) {
    lines.push_back(AmountText(r.mwst) + " " + AmountText(r.netto) + " " + AmountText(r.brutto));
  }
  return lines;
}

// The first figure behind the label, where the label first stands from `after` on.
std::string FigureOn(const std::string& text, std::string_view label, std::string_view after = "") {
  // With the default, the search for `after` yields 0 and the label is sought from the start. If
  // `after` does not occur, the label search starts at npos and finds nothing. "Summe" after
  // "Ausgaben" passes over the sum of the income and gives that of the expenses.
  const size_t at = text.find(label, text.find(after));
  if (at == text.npos) return "";
  const size_t figure = text.find_first_not_of(' ', at + label.size());
  // The figure ends at a blank or a line break, so of a row with three amounts only the first, the
  // VAT, is returned. For a figure at the very end of the text the count is still large enough to
  // take the rest.
  return text.substr(figure, text.find_first_of(" \r\n", figure) - figure);
}

// A small year, worked out by hand: 15 and 7 percent, a car with a private share of a fifth, an
// asset account, a deleted booking, a first quarter that pays VAT and a second that gets it back.
// Postage whose VAT cancels its net amount leaves a gross sum of 0 and still counts. The private
// shares of the building lie halfway between two cents and go to the even one, 8250.00 and 1319.00.
class Statements : public BooksTest {
 protected:
  // Bookings name their account by its position in the chart, not by its number. The order of
  // these additions must therefore match kCar, kPostage and kBuilding, and an account put between
  // them would shift the bookings to others.
  Statements() {
    auto chart = TestChart();
    // The last argument is an index into the client's VAT rates and not a rate: 0 stands for 15
    // percent and 1 for 7 percent.
    chart.push_back(Account(4500, "Kfz-Kosten", kExpenseAccount, 0));
    chart.back().privat = 0.2;
    chart.push_back(Account(4910, "Porto", kExpenseAccount, 1));
    chart.push_back(Account(4920, "Gebäudekosten"_ansi, kExpenseAccount, 0));
    chart.back().privat = 0.25;
    PutHostRecords(clientDir / kAccountFileName, chart);
    // Two bookings must not show up in the year 1996: the deleted one of 5000, and number 8, which
    // is dated December 1995 and has a month of its own in a test below.
    PutBookings({Booking(1, "10.01.1996", kSales, 1000, 150),
                 Booking(2, "20.02.1996", kReducedSales, 200, 14),
                 Booking(kFreeKey, "01.02.1996", kSales, 5000, 750, "gelöscht"_ansi),
                 Booking(3, "05.03.1996", kGoods, 400, 60), Booking(4, "15.03.1996", kCar, 100, 15),
                 Booking(5, "10.04.1996", kSales, 100, 15),
                 Booking(6, "12.05.1996", kDepreciation, 1000, 150),
                 Booking(7, "20.06.1996", kRent, 300, 0), Booking(8, "15.12.1995", kSales, 50, 7.5),
                 Booking(9, "20.03.1996", kPostage, 10, -10),
                 Booking(10, "02.09.1996", kBuilding, 33000.02, 5276.02)});
  }

  // What the window of the command shows for the period chosen with `kind`.
  std::string Shown(MenuIndex command, char kind, std::string date = "15.05.1996") {
    // The date must be set before the command starts, since the dialog only chooses the kind of
    // period around it. For example, 'q' with 01.03.1996 gives the first quarter and 'm' with
    // 30.12.1995 gives that December.
    gPeriodDate = date;
    std::string shown;
    Play(FromMenu(command), {Alt(kind), Click("OK"),
                             [&] {
                               // The text has to be taken by a step between "OK" and "Abbruch",
                               // because the window exists only while the script runs.
                               shown = TopWindowText();
                               if (command == MenuIndex::kProfitStatement) {
                                 shown = ControlText(kStatementText);
                               }
                             },
                             Click("Abbruch")});
    return shown;
  }

  // Both windows show the year's table, under which the one says what is due and the other what is
  // left over.
  void ExpectYearShown(const std::string& table, std::string_view differences) {
    // The label of the last row is added here and the three figures are passed in once, so both
    // windows are held to the same numbers down to the blanks.
    EXPECT_EQ(Shown(MenuIndex::kVatReturn, 'j'), table + "zu Zahlen" + std::string(differences));
    EXPECT_EQ(Shown(MenuIndex::kIncomeExpense, 'j'),
              table + "Überschuß"_ansi + std::string(differences));
  }

  // The year's expenses at the rates that the dialogs offer, in the window of either statement.
  inline static const std::string kExpensesAtOfferedRates =
      "   15 %      5501.02       34500.02       40001.04\n"
      "    7 %       -10.00          10.00           0.00\n"
      "    0 %         0.00         300.00         300.00\n"
      "    0 %         0.00           0.00           0.00\n"
      "    0 %         0.00           0.00           0.00\n";

  // These go on from the last account of TestChart, in the order in which the constructor adds
  // them.
  static constexpr int32_t kCar = kDepreciation + 1, kPostage = kCar + 1, kBuilding = kCar + 2;
  // The profit statement writes its totals for each account to this file.
  const std::filesystem::path totalsFile = clientDir / "GuVRech.KDT";
};

// At 15 percent the expenses are 60 + 15 + 150 + 5276.02 = 5501.02 VAT on 400 + 100 + 1000 +
// 33000.02 = 34500.02 net. The last row is income less expenses: 179.00 - 5491.02 = -5312.02,
// which is VAT to get back.
TEST_F(Statements, TheVatReturnAndTheIncomeExpenseStatementOfTheYear) {
  const std::string table =
      "Einnahmen (Verkauf)\n"
      "MwSt Netto Brutto\n"
      "   15 %       165.00        1100.00        1265.00\n"
      "    7 %        14.00         200.00         214.00\n"
      "    0 %         0.00           0.00           0.00\n"
      "    0 %         0.00           0.00           0.00\n"
      "    0 %         0.00           0.00           0.00\n"
      "Summe       179.00        1300.00        1479.00\n"
      "Ausgaben (Einkauf)\n"
      "MwSt Netto Brutto\n" +
      kExpensesAtOfferedRates + "Summe      5491.02       34810.02       40301.04\n";
  ExpectYearShown(table, "     -5312.02      -33510.02      -38822.04");
  // The table outlives the window, so after the last statement its sums can be read as numbers,
  // too.
  EXPECT_EQ(gTaxTable[kIncomeSumRow][kVatColumn], 179);
}

// A sale at 15 % typed over to 7 % carries the VAT of 7 %: the tax office reckons each line from
// its base and rate, so it stands on the line of 7 %, in the window and on the form. So does a
// purchase of goods typed over likewise. The building's VAT, which no rate gives, stays at its
// account's.
TEST_F(Statements, ABookingStandsUnderTheRateItWasChargedAt) {
  // PutBookings is given the complete list, so the stored bookings are read back first and the new
  // ones are put behind them.
  auto bookings = HostRecords<BookingRecord>(clientDir / kBookingFileName);
  bookings.push_back(Booking(11, "08.05.1996", kSales, 100, 7, "Umsatz zu 7 %"));
  bookings.push_back(Booking(12, "09.05.1996", kGoods, 50, 3.5, "Ware zu 7 %"));
  PutBookings(bookings);
  // On the line of 7 percent the income grows to 200 + 100 = 300 net and 14 + 7 = 21 VAT, the
  // expenses to 10 + 50 = 60 net and -10 + 3.50 = -6.50 VAT. The lines of 15 percent keep their
  // figures from the test above.
  const std::string table =
      "Einnahmen (Verkauf)\n"
      "MwSt Netto Brutto\n"
      "   15 %       165.00        1100.00        1265.00\n"
      "    7 %        21.00         300.00         321.00\n"
      "    0 %         0.00           0.00           0.00\n"
      "    0 %         0.00           0.00           0.00\n"
      "    0 %         0.00           0.00           0.00\n"
      "Summe       186.00        1400.00        1586.00\n"
      "Ausgaben (Einkauf)\n"
      "MwSt Netto Brutto\n"
      "   15 %      5501.02       34500.02       40001.04\n"
      "    7 %        -6.50          60.00          53.50\n"
      "    0 %         0.00         300.00         300.00\n"
      "    0 %         0.00           0.00           0.00\n"
      "    0 %         0.00           0.00           0.00\n"
      "Summe      5494.52       34860.02       40354.54\n";
  ExpectYearShown(table, "     -5308.52      -33460.02      -38768.54");

  gPeriodDate = "15.05.1996";
  const std::filesystem::path pdf = home / "Umsatzsteuer.pdf";
  Play(FromMenu(MenuIndex::kVatReturn), {Alt('j'), Click("OK"), Type("d"), PrintToPdf(pdf)});
  const auto lines = PdfLines(pdf);
  // The form puts the net amount before the VAT, the reverse of the window.
  for (const char* line :
       {"zum Steuersatz von 15 % 1100.00 165.00", "zum Steuersatz von 7 % 300.00 21.00",
        "zum Steuersatz von 7 % 60.00 -6.50"}) {
    EXPECT_THAT(lines, Contains(line));
  }
}

// In the first quarter 150 + 14 = 164 is collected and 60 + 15 - 10 = 65 paid, which leaves 99
// due. In the second, 15 less 150 gives -135. December 1995 holds the single booking of 50 + 7.50.
TEST_F(Statements, TheQuartersPayAndGetBack) {
  EXPECT_THAT(Shown(MenuIndex::kVatReturn, 'q', "01.03.1996"),
              HasSubstr("Summe        65.00         510.00         575.00\n"
                        "zu Zahlen        99.00         690.00         789.00"));
  EXPECT_THAT(Shown(MenuIndex::kIncomeExpense, 'q', "30.06.1996"),
              HasSubstr("Summe       150.00        1300.00        1450.00\n"
                        "Überschuß      -135.00       -1200.00       -1335.00"_ansi));
  EXPECT_THAT(Shown(MenuIndex::kIncomeExpense, 'm', "30.12.1995"),
              HasSubstr("Überschuß         7.50          50.00          57.50"_ansi));
}

// What the VAT return of a period collects, pays and leaves due, the profit statement of the same
// period says too: for the year that gets VAT back and for a quarter that pays it.
TEST_F(Statements, TheVatReturnAndTheProfitStatementAgreeOnTheVat) {
  // The label in settled depends on the sign of the amount due: a negative one stands in the
  // profit statement as a refund, any other as a payment.
  struct Case {
    char kind;
    const char *date, *collected, *input, *due;
    std::string_view settled;
  };
  for (const Case& c : {Case{'j', "15.05.1996", "179.00", "5491.02", "-5312.02",
                             "Mehrwertsteuererstattung vom Finanzamt:"},
                        Case{'q', "01.03.1996", "164.00", "65.00", "99.00",
                             "gezahlte Umsatzsteuer ans Finanzamt:"}}) {
    SCOPED_TRACE(c.date);
    const std::string vatReturn = Shown(MenuIndex::kVatReturn, c.kind, c.date);
    EXPECT_EQ(FigureOn(vatReturn, "Summe"), c.collected);
    EXPECT_EQ(FigureOn(vatReturn, "Summe", "Ausgaben"), c.input);
    EXPECT_EQ(FigureOn(vatReturn, "zu Zahlen"), c.due);
    const std::string profit = Shown(MenuIndex::kProfitStatement, c.kind, c.date);
    EXPECT_EQ(FigureOn(profit, "Umsatzsteuer (aus Einnahmen):"), c.collected);
    EXPECT_EQ(FigureOn(profit, "Vorsteuer (aus Einkauf):"), c.input);
    // The profit statement names the direction in its label and prints the amount without a sign.
    // The comparison yields 1 for a leading minus and so drops just that character: "-5312.02" is
    // compared as "5312.02".
    EXPECT_EQ(FigureOn(profit, c.settled), std::string_view(c.due).substr(c.due[0] == '-'));
  }
}

// The receipts are 1300 net, 179 VAT, 5312.02 refund and the private shares with their VAT, 20 + 3
// + 8250 + 1319, together 16383.02. The expenses are 34810.02 + 5491.02 = 40301.04. The VAT on the
// private shares, 3 + 1319 = 1322, appears once more at the end. Accounts without any amount get
// no line.
TEST_F(Statements, TheProfitStatementOfTheYearLineForLine) {
  const std::vector<std::string> text = {
      "                    Gewinnermittlung",
      "                    ================",
      "",
      "      für Steuernummer: 12/345/67890"_ansi,
      "                        Müller & Söhne"_ansi,
      "                        ",
      "                        ",
      "                        ",
      "",
      "Betriebseinnahmen:",
      "------------------",
      "",
      "Erlöse                                      1100.00"_ansi,
      "Bücher                                       200.00"_ansi,
      "",
      "Umsatzsteuer (aus Einnahmen):                179.00",
      "",
      "Mehrwertsteuererstattung vom Finanzamt:     5312.02",
      "",
      "Eigenverbrauch (Privatanteil):",
      "------------------------------",
      "",
      "Kfz-Kosten Anteil 20%                         20.00",
      "Umsatzsteuer 15%                               3.00",
      "Gebäudekosten Anteil 25%                    8250.00"_ansi,
      "Umsatzsteuer 15%                            1319.00",
      "",
      "Summe der Betriebseinnahmen:               16383.02",
      "===================================================",
      "",
      "",
      "Betriebsausgaben:",
      "-----------------",
      "",
      "Waren                                        400.00",
      "Miete                                        300.00",
      "Abschreibung                                1000.00",
      "Kfz-Kosten                                   100.00",
      "Porto                                         10.00",
      "Gebäudekosten                              33000.02"_ansi,
      "",
      "Vorsteuer (aus Einkauf):                    5491.02",
      "",
      "Summe der Betriebsausgaben:                40301.04",
      "===================================================",
      "",
      "Überschuß (Gewinn):                       -23918.02"_ansi,
      "===================================================",
      "",
      "",
      "Noch abzuführende Umsatzsteuer:             1322.00"_ansi,
      "---------------------------------------------------",
  };
  // Records past the chart belong to no account and stay as they were.
  ProfitTotalsRecord old;
  // The chart has ten accounts and the file gets twelve of these records. The first ten must be
  // replaced, zeros included, and the last two must still read "1.00 2.00 3.00".
  old.mwst = 1, old.netto = 2, old.brutto = 3;
  PutHostRecords(totalsFile, std::vector<ProfitTotalsRecord>(12, old));
  // Leaves something in the table, so that the check below proves that the profit statement clears
  // it and not merely that it was empty before.
  gTaxTable[0][0] = 1;
  EXPECT_EQ(Shown(MenuIndex::kProfitStatement, 'j'), Lines(text));
  EXPECT_EQ(gTaxTable, TaxTable{});
  EXPECT_EQ(TotalsOf(totalsFile),
            (std::vector<std::string>{
                "0.00 0.00 0.00", "0.00 0.00 0.00", "165.00 1100.00 1265.00", "14.00 200.00 214.00",
                "60.00 400.00 460.00", "0.00 300.00 300.00", "150.00 1000.00 1150.00",
                "15.00 100.00 115.00", "-10.00 10.00 0.00", "5276.02 33000.02 38276.04",
                "1.00 2.00 3.00", "1.00 2.00 3.00"}));
}

TEST_F(Statements, AQuarterThatPaysVatShowsThePayment) {
  // In a quarter that pays, the 99.00 counts as an expense: 510 + 65 + 99 = 674. The receipts are
  // 1200 + 164 + 20 + 3 = 1387, which leaves 713. The first expected text runs on into the next
  // heading, so no refund line can stand between them.
  const std::string text = Shown(MenuIndex::kProfitStatement, 'q', "01.02.1996");
  for (const char* line :
       {"Umsatzsteuer (aus Einnahmen):                164.00\r\n\r\nEigenverbrauch",
        "Vorsteuer (aus Einkauf):                      65.00\r\n\r\n"
        "gezahlte Umsatzsteuer ans Finanzamt:          99.00\r\n",
        "Summe der Betriebseinnahmen:                1387.00",
        "Summe der Betriebsausgaben:"
        "                  674.00",
        "Überschuß (Gewinn):                          713.00"_ansi}) {
    EXPECT_THAT(text, HasSubstr(line));
  }
  EXPECT_THAT(text, Not(HasSubstr("Mehrwertsteuererstattung")));
}

// Bookings whose account is gone or damaged still count, in the VAT return and in the profit
// statement alike.
TEST_F(Statements, StrayBookingsCountAsOneUnknownExpense) {
  // This chart replaces that of the fixture, so the positions behind kDepreciation now belong to
  // the two accounts added here and no longer to the car and the postage.
  auto chart = TestChart();
  chart.push_back(Account(8900, "Sonstiges", kIncomeAccount, 7));
  // No rate has the index 200. The account's VAT is expected in the first expense row, at 15
  // percent.
  chart.push_back(Account(4900, "Reparatur", kExpenseAccount, 200));
  PutHostRecords(clientDir / kAccountFileName, chart);
  constexpr int32_t kOddRate = kDepreciation + 1, kNegativeRate = kDepreciation + 2;
  // The first two bookings point at no account: one at kNoRecord, the other at position 99, far
  // past the end of the chart.
  PutBookings({Booking(1, "01.01.1996", kNoRecord, 10, 1.5), Booking(2, "02.01.1996", 99, 20, 3),
               Booking(3, "03.01.1996", kOddRate, 100, 10),
               Booking(4, "04.01.1996", kNegativeRate, 50, 7.5)});

  // The two bookings without an account join the one with the odd index: 1.50 + 3 + 7.50 = 12 VAT
  // on 10 + 20 + 50 = 80 net.
  EXPECT_THAT(Shown(MenuIndex::kVatReturn, 'j'),
              HasSubstr("   15 %        12.00          80.00          92.00\n"));
  // Row 7 lies behind the five rates that the window lists in any case, and its amounts must still
  // reach the sum of the income.
  EXPECT_EQ(gTaxTable[7], (TaxRow{10, 100, 110}));
  EXPECT_EQ(gTaxTable[kIncomeSumRow], (TaxRow{10, 100, 110}));
  EXPECT_EQ(gTaxTable[kExpenseSumRow], (TaxRow{12, 80, 92}));

  // The 10 and 20 without an account share one line, "unbekannt", with 30.00. The VAT of 12 paid
  // against 10 collected gives the refund of 2, and 100 - 50 - 30 leaves 20.
  const std::string text = Shown(MenuIndex::kProfitStatement, 'j');
  for (const char* line : {"Sonstiges                                    100.00",
                           "Reparatur                                     50.00\r\n"
                           "unbekannt                                     30.00\r\n",
                           "Vorsteuer (aus Einkauf):                      12.00",
                           "Mehrwertsteuererstattung vom Finanzamt:        2.00",
                           "Überschuß (Gewinn):                           20.00"_ansi}) {
    EXPECT_THAT(text, HasSubstr(line));
  }
  // The unknown expense appears in the text only. The file keeps one record for each account of
  // the chart.
  EXPECT_EQ(TotalsOf(totalsFile).size(), chart.size());
}

// An account is income by its kind, whatever its number, in both statements alike; only a free
// record stands for the blank account, an expense.
TEST_F(Statements, BothStatementsTellIncomeByOneRule) {
  // Both added accounts are marked as income. The one with number -5 must count as such, while the
  // one with kFreeKey must count as an expense, so 7.00 is collected, 1.50 paid and 5.50 due.
  auto chart = TestChart();
  chart.push_back(Account(-5, "Negativ", kIncomeAccount, 1));
  chart.push_back(Account(kFreeKey, "Frei", kIncomeAccount, 1));
  PutHostRecords(clientDir / kAccountFileName, chart);
  constexpr int32_t kNegative = kDepreciation + 1, kFree = kDepreciation + 2;
  PutBookings(
      {Booking(1, "01.01.1996", kNegative, 100, 7), Booking(2, "02.01.1996", kFree, 10, 1.5)});

  const std::string vatReturn = Shown(MenuIndex::kVatReturn, 'j');
  EXPECT_THAT(vatReturn, HasSubstr("    7 %         7.00         100.00         107.00\n"));
  EXPECT_EQ(FigureOn(vatReturn, "Summe"), "7.00");
  EXPECT_EQ(FigureOn(vatReturn, "Summe", "Ausgaben"), "1.50");
  const std::string profit = Shown(MenuIndex::kProfitStatement, 'j');
  EXPECT_EQ(FigureOn(profit, "Umsatzsteuer (aus Einnahmen):"), "7.00");
  EXPECT_EQ(FigureOn(profit, "Vorsteuer (aus Einkauf):"), "1.50");
  EXPECT_EQ(FigureOn(profit, "gezahlte Umsatzsteuer ans Finanzamt:"), "5.50");
}

// The year once more, with an income account at VAT index 5 and an expense account at index 7,
// which no dialog offers, and amounts of three decimals. Worked out by hand: each amount counts
// rounded to the cent, a tie going to the even cent, so 560.545 (a binary fraction just below the
// tie) counts 560.54, 0.125 counts 0.12, 0.005 and 100.005 count 0.00 and 100.00, and a gross of
// 0.145 counts 0.14. Index 5 holds 560.54 + 0.12 = 560.66 net, 89.69 + 0.02 = 89.71 VAT and
// 650.23 + 0.14 = 650.37 gross; index 7 holds 100.00 net, 0.12 VAT and 100.13 gross; the sales at
// 15 % gain 0.12 net and 0.13 gross.
class FurtherRates : public Statements {
 protected:
  // The constructor of the base has already written its files, so these are read back and
  // extended. The new accounts go to the end, which leaves the positions used by the earlier
  // bookings valid.
  FurtherRates() {
    auto chart = HostRecords<AccountRecord>(clientDir / kAccountFileName);
    chart.push_back(Account(8500, "Lizenzen", kIncomeAccount, 5));
    chart.push_back(Account(4400, "Fremdleistung", kExpenseAccount, 7));
    PutHostRecords(clientDir / kAccountFileName, chart);
    auto bookings = HostRecords<BookingRecord>(clientDir / kBookingFileName);
    for (const BookingRecord& b : {Booking(11, "05.10.1996", kLicences, 560.545, 89.69),
                                   Booking(12, "06.10.1996", kLicences, 0.125, 0.02),
                                   Booking(13, "07.11.1996", kServices, 100, 0.005),
                                   Booking(14, "08.11.1996", kServices, 0.005, 0.125),
                                   Booking(15, "09.12.1996", kSales, 0.125, 0.005)}) {
      bookings.push_back(b);
    }
    PutBookings(bookings);
    // The rates are kept as texts and found by the index of the account. Rows 5 and 7 of the table
    // are therefore labelled 16 and 5 percent.
    gVatRates[5] = "16";
    gVatRates[7] = "5";
  }

  // The three amounts at the end of each row of the list window, in cents, added up.
  static std::array<int64_t, 3> RowSums(const std::string& window) {
    std::array<int64_t, 3> sums{};
    for (const std::string_view row : Split(window, '\n')) {
      std::vector<std::string> words;
      std::istringstream in{std::string(row)};
      for (std::string word; in >> word;) words.push_back(word);
      // The second word of a booking's row is its date, such as "02.09", and has a point, which
      // the heading lacks there. Rows of fewer than four words cannot hold three amounts behind
      // something else.
      if (words.size() < 4 || words[1].find('.') == std::string::npos) continue;  // the heading
      for (size_t k = 0; k < 3; ++k) {
        // Counts from the end of the row, because names and texts in front of the amounts may be
        // several words. Rounding is needed since an amount such as 5276.02 has no exact binary
        // form, and cutting off could lose a cent.
        sums[k] += std::llround(std::stod(words[words.size() - 3 + k]) * 100);
      }
    }
    return sums;
  }

  // The positions after the building, in the order in which the constructor adds the two accounts.
  static constexpr int32_t kLicences = kBuilding + 1, kServices = kBuilding + 2;
};

// The bookings of 0.125 at 15 % and of 100.00 at 5 % carry a VAT that counts as 0.00, which
// neither rate gives: they stand on the line of 0 %.
TEST_F(FurtherRates, EveryAmountOfASumStandsOnALineOfTheVatReturn) {
  // Gross amounts are rounded and added on their own, so they need not equal net plus VAT: the
  // expenses show 40401.17, although 34910.02 + 5491.14 is 40401.16. The 16 percent row appears
  // among the expenses with zeros because the income has an amount there. Index 6 holds nothing on
  // either side and gets no row.
  const std::string table =
      "Einnahmen (Verkauf)\n"
      "MwSt Netto Brutto\n"
      "   15 %       165.00        1100.00        1265.00\n"
      "    7 %        14.00         200.00         214.00\n"
      "    0 %         0.00           0.12           0.13\n"
      "    0 %         0.00           0.00           0.00\n"
      "    0 %         0.00           0.00           0.00\n"
      "   16 %        89.71         560.66         650.37\n"
      "    5 %         0.00           0.00           0.00\n"
      "Summe       268.71        1860.78        2129.50\n"
      "Ausgaben (Einkauf)\n"
      "MwSt Netto Brutto\n"
      "   15 %      5501.02       34500.02       40001.04\n"
      "    7 %       -10.00          10.00           0.00\n"
      "    0 %         0.00         400.00         400.00\n"
      "    0 %         0.00           0.00           0.00\n"
      "    0 %         0.00           0.00           0.00\n"
      "   16 %         0.00           0.00           0.00\n"
      "    5 %         0.12           0.00           0.13\n"
      "Summe      5491.14       34910.02       40401.17\n";
  ExpectYearShown(table, "     -5222.43      -33049.24      -38271.67");
  // The first quarter holds nothing at the further indices, and shows no row for them.
  EXPECT_THAT(Shown(MenuIndex::kVatReturn, 'q', "01.03.1996"),
              HasSubstr("    0 %         0.00           0.00           0.00\n"
                        "Summe        65.00         510.00         575.00\n"));
}

TEST_F(FurtherRates, TheProfitStatementAgreesWithTheVatReturn) {
  // The totals here are built from net and VAT, so the expenses come to 40401.16 and not to the
  // gross sum of 40401.17 in the VAT return. The receipts are 1860.78 + 268.71 + 5222.43 + 9592.00
  // = 16943.92, where the 9592.00 are the private shares with their VAT.
  const std::string text = Shown(MenuIndex::kProfitStatement, 'j');
  for (const std::string_view line :
       {"\r\n\r\nErlöse                                      1100.12\r\n"_ansi
        "Bücher                                       200.00\r\n"_ansi
        "Lizenzen                                     560.66\r\n\r\n"
        "Umsatzsteuer (aus Einnahmen):                268.71\r\n\r\n"
        "Mehrwertsteuererstattung vom Finanzamt:     5222.43\r\n"_ansi,
        "Kfz-Kosten Anteil 20%                         20.00\r\n"
        "Umsatzsteuer 15%                               3.00\r\n"
        "Gebäudekosten Anteil 25%                    8250.00\r\n"_ansi
        "Umsatzsteuer 15%                            1319.00\r\n\r\n"
        "Summe der Betriebseinnahmen:               16943.92\r\n"_ansi,
        "\r\n\r\nWaren                                        400.00\r\n"
        "Miete                                        300.00\r\n"
        "Abschreibung                                1000.00\r\n"
        "Kfz-Kosten                                   100.00\r\n"
        "Porto                                         10.00\r\n"
        "Gebäudekosten                              33000.02\r\n"_ansi
        "Fremdleistung                                100.00\r\n\r\n"
        "Vorsteuer (aus Einkauf):                    5491.14\r\n\r\n"
        "Summe der Betriebsausgaben:                40401.16\r\n"_ansi,
        "Überschuß (Gewinn):                       -23457.24\r\n"_ansi,
        "Noch abzuführende Umsatzsteuer:             1322.00\r\n"_ansi}) {
    EXPECT_THAT(text, HasSubstr(line));
  }
  // Holds the two windows against each other as well, besides the fixed figures above. The refund
  // stands without a sign in the profit statement, so the minus is put in front for the
  // comparison.
  const std::string vatReturn = Shown(MenuIndex::kVatReturn, 'j');
  EXPECT_EQ(FigureOn(vatReturn, "Summe"), FigureOn(text, "Umsatzsteuer (aus Einnahmen):"));
  EXPECT_EQ(FigureOn(vatReturn, "Summe", "Ausgaben"), FigureOn(text, "Vorsteuer (aus Einkauf):"));
  EXPECT_EQ(FigureOn(vatReturn, "zu Zahlen"),
            "-" + FigureOn(text, "Mehrwertsteuererstattung vom Finanzamt:"));
}

// The journals show each booking with the amounts it counts with, and their titles add them up.
TEST_F(FurtherRates, TheJournalsAddUpTheAmountsTheyShow) {
  gPeriodDate = "15.05.1996";
  std::string title, window;
  // A step that notes title and text while the journal is still open. It fills the same two
  // variables for both journals, so the checks of the first must come before the second one is
  // played.
  const Step look = [&] { title = TopWindowTitle(), window = TopWindowText(); };
  Play(FromMenu(MenuIndex::kBookingJournal), {Alt('j'), Click("OK"), look, Press(Key::kEscape)});
  // The journal adds income and expenses alike, without regard to their direction: 268.71 +
  // 5491.14 = 5759.85 VAT. The gross sum is again one of rounded amounts, 2129.50 + 40401.17 =
  // 42530.67.
  EXPECT_EQ(title, "Buchungsjournal => MwSt=5759.85 ; Netto=36770.80 ; Brutto=42530.67");
  EXPECT_EQ(RowSums(window), (std::array<int64_t, 3>{575985, 3677080, 4253067}));
  // The rows are numbered from 0, and the deleted booking and the one of 1995 take no number, so
  // booking 10 stands in row 8. Account names are cut to seven characters.
  const std::string rows =
      "\n     8 02.09   10 4920 Gebäude Text               5276.02 33000.02 38276.04 "_ansi
      "\n     9 05.10   11 8500 Lizenze Text                 89.69   560.54   650.23 \n";
  EXPECT_THAT(window, HasSubstr(rows));

  // The 9 is an entry of the dialog's list and not a position in the chart, where this account
  // stands at 11. The rows expected below show that account 4400 was chosen.
  Play(FromMenu(MenuIndex::kAccountJournal),
       {Alt('j'), Click("alle Konten"), Choose(kJournalAccountList, 9), Click("OK"), look,
        Press(Key::kEscape)});
  // Booking 13 shows 100.00 for a gross of 100.005, booking 14 shows 0.13 for 0.005 + 0.125. The
  // title adds what is shown, which gives 100.13, although net and VAT make only 100.12.
  EXPECT_EQ(title, "Kontojournal => MwSt=0.12 ; Netto=100.00 ; Brutto=100.13");
  EXPECT_THAT(
      window,
      HasSubstr("\n     0 07.11   13 4400 Fremdle Text                 0.00  100.00  100.00 \n"
                "     1 08.11   14 4400 Fremdle Text                 0.12    0.00    0.13 "));
}

// The forms show the further rows that hold an amount, and only those.
TEST_F(FurtherRates, TheFormsPrintTheFurtherRows) {
  gPeriodDate = "15.05.1996";
  const std::filesystem::path vatReturn = home / "Umsatzsteuer.pdf";
  Play(FromMenu(MenuIndex::kVatReturn), {Alt('j'), Click("OK"), Type("d"), PrintToPdf(vatReturn)});
  auto lines = PdfLines(vatReturn);
  for (const char* line :
       {"zum Steuersatz von 15 % 1100.00 165.00", "zum Steuersatz von 16 % 560.66 89.71",
        "zum Steuersatz von 5 % 0.00 0.00", "Summe der Umsätze 1860.78 268.71"_ansi,
        "zum Steuersatz von 16 % 0.00 0.00", "zum Steuersatz von 5 % 0.00 0.12",
        "Summe der Vorsteuer 34910.02 5491.14", "Verbleibende Vorauszahlung -5222.43"}) {
    EXPECT_THAT(lines, Contains(line));
  }
  // Holds `lines` by reference, so that the same function counts in the second form once `lines`
  // has been filled again.
  const auto rateLines = [&](std::string_view start) {
    return std::ranges::count_if(lines, [&](const std::string& l) { return l.starts_with(start); });
  };
  // Seven rates, the five offered ones with 16 and 5 percent, once for the income and once for the
  // expenses.
  EXPECT_EQ(rateLines("zum Steuersatz von"), 14);

  const std::filesystem::path statement = home / "Einnahmen.pdf";
  Play(FromMenu(MenuIndex::kIncomeExpense),
       {Alt('j'), Click("OK"), Click("Ausdrucken"), PrintToPdf(statement)});
  lines = PdfLines(statement);
  for (const char* line : {"Steuersatz 16 % 560.66 89.71 650.37", "Steuersatz 5 % 0.00 0.12 0.13",
                           "Summe der Einnahmen 1860.78 268.71 2129.50",
                           "Summe der Ausgaben 34910.02 5491.14 40401.17",
                           "Überschuss -33049.24 -5222.43 -38271.67"_ansi}) {
    EXPECT_THAT(lines, Contains(line));
  }
  EXPECT_EQ(rateLines("Steuersatz"), 14);
}

// The user may still change the statement: a redraw keeps his text, his letters are no commands,
// and what looks like a command of the form language prints as it stands.
TEST_F(Statements, TheProfitStatementPrintsWhatTheFieldHolds) {
  // Braces mark names in the form language. The client's name is given such a pair to show that
  // text from the field is not filled in as a name.
  gClientRec.name1 = "Müller {DATUM} & Söhne"_ansi;
  gPeriodDate = "15.05.1996";
  const std::filesystem::path pdf = home / "GuV.pdf";
  std::string afterRedraw;
  // In the other statement windows single letters such as "a", "d" and "h" are commands. Here the
  // field takes them as text, so printing needs Alt with the letter.
  Play(FromMenu(MenuIndex::kProfitStatement),
       {Alt('j'), Click("OK"), Type("Entwurf ADH "),
        Send({.code = EventCode::kRedraw, .window = WindowId::kModule}),
        [&] { afterRedraw = ControlText(kStatementText); }, Alt('d'), PrintToPdf(pdf)});
  EXPECT_THAT(afterRedraw, testing::StartsWith("Entwurf ADH "));
  // No help was opened by the H that was typed.
  EXPECT_EQ(HelpText(), "");
  const auto lines = PdfLines(pdf);
  EXPECT_THAT(lines, Contains("Entwurf ADH Gewinnermittlung"));
  EXPECT_THAT(lines, Contains("Müller {DATUM} & Söhne"_ansi));
  for (const char* line :
       {"Porto 10.00", "Gebäudekosten Anteil 25% 8250.00"_ansi, "Umsatzsteuer 15% 1319.00",
        "Summe der Betriebseinnahmen: 16383.02", "Vorsteuer (aus Einkauf): 5491.02",
        "Überschuß (Gewinn): -23918.02"_ansi, "Noch abzuführende Umsatzsteuer: 1322.00"_ansi}) {
    EXPECT_THAT(lines, Contains(line));
  }
  // Printing must not leave this form file behind in the program's directory.
  EXPECT_FALSE(exists(programDir / "FormLst.FOR"));
}

// Printed from its window, the VAT return shows the figures of that window.
TEST_F(Statements, TheKeysOfTheTaxStatements) {
  gPeriodDate = "15.05.1996";
  const std::filesystem::path pdf = home / "Umsatzsteuer.pdf";
  // The help opened by "h" must not end the window, since the "d" that follows still has to print
  // from it.
  Play(FromMenu(MenuIndex::kVatReturn),
       {Alt('j'), Click("OK"), Type("h"), [] { EXPECT_NE(HelpText(), ""); }, Type("d"),
        PrintToPdf(pdf)});
  const auto lines = PdfLines(pdf);
  for (const char* line :
       {"Umsatzsteuer-Voranmeldung", "zum Steuersatz von 15 % 1100.00 165.00",
        "zum Steuersatz von 7 % 200.00 14.00", "Summe der Umsätze 1300.00 179.00"_ansi,
        "zum Steuersatz von 15 % 34500.02 5501.02", "zum Steuersatz von 7 % 10.00 -10.00",
        "Summe der Vorsteuer 34810.02 5491.02", "Verbleibende Vorauszahlung -5312.02",
        "Müller & Söhne"_ansi}) {
    EXPECT_THAT(lines, Contains(line));
  }
  // Five offered rates on each side of the form. No further index holds an amount in these books,
  // so no more rows are added.
  EXPECT_EQ(std::ranges::count_if(
                lines, [](const std::string& l) { return l.starts_with("zum Steuersatz von"); }),
            10);

  // These four runs leave by different routes: the letter "a", Escape, the close event of the
  // window, and "Abbruch" in the dialog for the period, before any statement is shown.
  Play(FromMenu(MenuIndex::kIncomeExpense), {Alt('j'), Click("OK"), Type("a")});
  Play(FromMenu(MenuIndex::kIncomeExpense), {Alt('j'), Click("OK"), Press(Key::kEscape)});
  Play(FromMenu(MenuIndex::kIncomeExpense),
       {Alt('j'), Click("OK"), Send({.code = EventCode::kClose, .window = WindowId::kModule})});
  Play(FromMenu(MenuIndex::kIncomeExpense), {Click("Abbruch")});
  const std::filesystem::path other = home / "Einnahmen.pdf";
  Play(FromMenu(MenuIndex::kIncomeExpense),
       {Alt('j'), Click("OK"), Click("Ausdrucken"), PrintToPdf(other)});
  EXPECT_THAT(PdfLines(other), Contains("Überschuss -33510.02 -5312.02 -38822.04"_ansi));
}

// A left margin that would push the forms' lines past the paper gives way, so that no figure is
// cut.
TEST_F(Statements, AWideLeftMarginCutsNoFigure) {
  // The checked lines end in the figures furthest to the right, which a margin too wide would be
  // the first to push off the paper.
  gSettingsBytes[kLeftMargin] = 10;
  const std::filesystem::path vatReturn = home / "Umsatzsteuer.pdf";
  Play(FromMenu(MenuIndex::kVatReturn), {Alt('j'), Click("OK"), Type("d"), PrintToPdf(vatReturn)});
  EXPECT_THAT(PdfLines(vatReturn), testing::IsSupersetOf({"Summe der Umsätze 1300.00 179.00"_ansi,
                                                          "Summe der Vorsteuer 34810.02 5491.02",
                                                          "Verbleibende Vorauszahlung -5312.02"}));
  const std::filesystem::path statement = home / "Einnahmen.pdf";
  Play(FromMenu(MenuIndex::kIncomeExpense),
       {Alt('j'), Click("OK"), Click("Ausdrucken"), PrintToPdf(statement)});
  EXPECT_THAT(PdfLines(statement),
              testing::IsSupersetOf({"Summe der Einnahmen 1300.00 179.00 1479.00",
                                     "Überschuss -33510.02 -5312.02 -38822.04"_ansi}));
}

// The statement forms fill every name they hold; the cash book's also lists the bookings.
TEST_F(Statements, TheFormsLeaveNoNameUnfilled) {
  gPeriodDate = "15.05.1996";
  // The forms below are printed without their windows. The VAT return is therefore worked out
  // first, and its table stays in the global after "Abbruch".
  Play(FromMenu(MenuIndex::kVatReturn), {Alt('j'), Click("OK"), Click("Abbruch")});
  // The numbers are positions in the file of bookings. Position 2 is left out, as the deleted
  // booking lies there.
  WritePrintList({ListKind::kBookings, {0, 1, 3, 4, 5, 6, 7, 8}});
  // PrintFormJob is called directly and not through a menu command, so the test opens the two
  // files itself.
  OpenBookingFile();
  OpenAccountFile();
  for (const char* form : {"Ums_For.FOR", "Ein_Aus.FOR", "EA_KASS.FOR"}) {
    const std::filesystem::path pdf = home / (std::string(form) + ".pdf");
    Play([&] { EXPECT_TRUE(PrintFormJob(gPrinterStandard, "Formular", form)); }, {PrintToPdf(pdf)});
    const std::string text = PdfText(pdf);
    // Braces and brackets belong to the form language. One that is left in the printed text would
    // be a name or command that was not filled in.
    EXPECT_EQ(text.find_first_of("{}[]"), text.npos) << form;
  }
  EXPECT_THAT(PdfLines(home / "EA_KASS.FOR.pdf"),
              Contains("1 10.01.1996 1 Text 8400 Erlöse 1000.00 150.00 1150.00"_ansi));
  DeletePrintList();
}

TEST_F(Statements, TheProfitTextAtItsEdges) {
  // Without any account the headings and sums still appear with zeros. A VAT balance of exactly 0
  // is worded as a payment, and the line starting with "Noch" is missing because there is no
  // private share.
  const std::string empty = ProfitStatementText({}, gClientRec);
  EXPECT_THAT(empty, HasSubstr("\r\n\r\ngezahlte Umsatzsteuer ans Finanzamt:           0.00\r\n"));
  EXPECT_THAT(empty, HasSubstr("Eigenverbrauch (Privatanteil):\r\n------------------------------"
                               "\r\n\r\n\r\nSumme der Betriebseinnahmen:                   0.00"));
  EXPECT_THAT(empty, HasSubstr("Überschuß (Gewinn):                            0.00"_ansi));
  EXPECT_THAT(empty, Not(HasSubstr("Noch")));

  // The first name is cut after 31 characters, while the second has exactly 31 and stays whole. An
  // account with gross 0 but net -1 keeps its line. The share of 0.125 is written with a decimal,
  // "12.5%", and takes 1.25 of the 10.
  AccountTotals totals;
  totals.chart.push_back({Account(4100, "Ein Konto mit einem sehr langen Namen", kExpenseAccount),
                          {.vat = 1, .net = -1, .gross = 0}});
  totals.chart.push_back(
      {Account(4101, "Auch ein Konto mit langem Namen", kExpenseAccount), {0, 10, 10}});
  totals.chart.back().account.privat = 0.125;
  const std::string text = ProfitStatementText(totals, gClientRec);
  EXPECT_THAT(text, HasSubstr("\r\nEin Konto mit einem sehr langen               -1.00\r\n"));
  EXPECT_THAT(text, HasSubstr("\r\nAuch ein Konto mit langem Namen               10.00\r\n"));
  EXPECT_THAT(
      text, HasSubstr("\r\nAuch ein Konto mit langem Namen Anteil 12.5%                1.25\r\n"));

  // VAT that cancels out to the cent is paid, not refunded.
  totals.chart = {{Account(8400, "Erlöse"_ansi, kIncomeAccount), {0.3, 1, 1.3}},
                  {Account(3400, "Waren", kExpenseAccount), {0.1, 1, 1.1}},
                  {Account(3401, "Porto", kExpenseAccount), {0.2, 1, 1.2}}};
  // In binary, 0.1 + 0.2 comes out slightly above 0.3, so the unrounded balance is a tiny negative
  // number. Judged by that sign alone, it would be announced as a refund of 0.00.
  EXPECT_THAT(ProfitStatementText(totals, gClientRec),
              HasSubstr("gezahlte Umsatzsteuer ans Finanzamt:           0.00"));
}

// Whole cents, written out without the program's own number texts.
std::string CentsText(int64_t cents) {
  // The sign is taken off first, because the remainder of a negative number is itself negative in
  // C++. So -5 becomes "-0.05", with the zero put in for a single digit.
  const int64_t magnitude = cents < 0 ? -cents : cents;
  const std::string fraction = std::to_string(magnitude % 100);
  return (cents < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." +
         (fraction.size() < 2 ? "0" : "") + fraction;
}

// The nearest whole cent of a fifth; a fifth of whole cents never lies halfway.
int64_t FifthOf(int64_t cents) {
  // Works in tenths and adds half of ten away from zero before the division cuts off. For 13 that
  // is 31 / 10 = 3, for 12 it is 29 / 10 = 2, and for -13 it is -31 / 10 = -3.
  const int64_t tenths = 2 * cents;
  return (tenths >= 0 ? tenths + 5 : tenths - 5) / 10;
}

// Thousands of bookings, summed once more in whole cents, for a year, a quarter, a month and a day.
TEST_F(Statements, GeneratedBooksAgreeToTheCent) {
  // Keeps what was drawn in whole cents next to the record that is stored, so that the expected
  // sums involve no floating point.
  struct Generated {
    Date date;
    int32_t account;
    int64_t net, vat;
    bool live;
  };
  // The fixed seed gives the same books at every run with the same standard library, so a failure
  // can be repeated.
  std::mt19937 random(1996);
  const auto uniform = [&](int64_t low, int64_t high) {
    return std::uniform_int_distribution<int64_t>(low, high)(random);
  };
  std::vector<Generated> generated;
  std::vector<BookingRecord> bookings;
  // Each VAT lies well apart from what any rate of the client gives, so that every booking counts
  // at its account's rate; the rate a booking was charged at has a test of its own.
  const auto vatOfNoRate = [&](int64_t net) {
    for (;;) {
      const int64_t vat = uniform(1, 50000);
      // The differences are in hundredths of a cent, so the VAT must be more than two cents off
      // either rate. For a net of 10000 cents, 15 percent is 1500, and 1498 to 1502 are drawn
      // again. As the draw starts at 1, a VAT of 0, which would fit the rate of 0 percent, cannot
      // occur.
      if (std::abs(vat * 100 - net * 15) > 200 && std::abs(vat * 100 - net * 7) > 200) return vat;
    }
  };
  for (int n = 0; n < 4000; ++n) {
    // Days stop at 28, so that each drawn date exists in every month.
    const Date date{static_cast<int>(uniform(1, 28)), static_cast<int>(uniform(1, 12)),
                    static_cast<int>(uniform(1995, 1996))};
    // Besides the accounts up to the car this draws -1 and the two positions behind the car, which
    // belong to no account once the chart is cut below.
    const auto account = static_cast<int32_t>(uniform(-1, kCar + 2));
    const int64_t net = uniform(-20000, 300000);
    // The order of the draws is fixed, since members in braces are evaluated from left to right.
    // About one booking in twenty is marked as deleted.
    const Generated g{date, account, net, vatOfNoRate(net), uniform(0, 19) > 0};
    generated.push_back(g);
    bookings.push_back(Booking(g.live ? n + 1 : kFreeKey, DateText(g.date), g.account,
                               g.net / 100.0, g.vat / 100.0));
  }
  PutBookings(bookings);
  // The accounts behind the car are gone: bookings on them belong to no account.
  std::vector<AccountRecord> chart = HostRecords<AccountRecord>(clientDir / kAccountFileName);
  // Keeps the car as the last account. The postage and the building of the fixture go, which makes
  // the car the only account left with a private share.
  chart.resize(kCar + 1);
  PutHostRecords(clientDir / kAccountFileName, chart);
  // Comes after both files have been written. The functions tested below are called without a menu
  // command, so the files are opened here.
  OpenBookingFile();
  OpenAccountFile();

  // Each period is taken around this one date: the year 1996, its second quarter, May, and 15 May
  // alone.
  const Date reference{15, 5, 1996};
  for (const PeriodKind kind :
       {PeriodKind::kYear, PeriodKind::kQuarter, PeriodKind::kMonth, PeriodKind::kDay}) {
    // Decides about the period without the program's own filter. The whole division puts the
    // months 4 to 6 into quarter 1, counted from 0, which is that of May.
    const auto inPeriod = [&](const Date& d) {
      return d.year == reference.year &&
             (kind == PeriodKind::kYear ||
              (kind == PeriodKind::kQuarter && (d.month - 1) / 3 == (reference.month - 1) / 3) ||
              (d.month == reference.month &&
               (kind == PeriodKind::kMonth || d.day == reference.day)));
    };
    int64_t vat = 0, net = 0, count = 0;
    std::array<std::array<int64_t, 2>, 23> rows{};  // VAT and net
    int64_t privateUse = 0;
    for (const Generated& g : generated) {
      if (!g.live || !inPeriod(g.date)) continue;
      vat += g.vat, net += g.net, ++count;
      const bool income = g.account == kSales || g.account == kReducedSales;
      // Rows follow the tax table: income from 0, expenses from 10, each plus the index of the
      // rate. Reduced sales go to 1 and the rent to 12. Whatever is not named here, bookings
      // without an account included, is an expense at 15 percent in row 10.
      const int row = g.account == kReducedSales ? 1 : g.account == kRent ? 12 : income ? 0 : 10;
      rows[row][0] += g.vat, rows[row][1] += g.net;
    }
    const auto sumOf = [&](int first, int column) {
      // Three rows are enough, since the accounts in use have the rate indices 0 to 2. Rows 2 and
      // 11 simply stay at 0.
      return rows[first][column] + rows[first + 1][column] + rows[first + 2][column];
    };
    const std::string period = PeriodKey(kind, reference);
    SCOPED_TRACE(period + ", " + std::to_string(count) + " bookings");
    // Guards against a check that passes on nothing. The 4000 bookings spread over 672 possible
    // dates, which is about six a day.
    ASSERT_GT(count, 0);

    // The second argument lets every booking through, so the filter for the period alone decides.
    // The sums cover income and expenses together, like vat and net above.
    const Sums journal = CollectJournal(
                             DateFilter(period), [](auto&) { return true; }, BookingOrder::kByEntry)
                             .sums;
    // Comparing texts allows for the tiny errors of sums in floating point, but not for a
    // difference that shows in the cents.
    EXPECT_EQ(AmountText(journal.vat), CentsText(vat));
    EXPECT_EQ(AmountText(journal.net), CentsText(net));
    EXPECT_EQ(AmountText(journal.gross), CentsText(vat + net));

    const AccountTotals totals = SumByAccount(DateFilter(period));
    const TaxTable table = MakeTaxTable(DateFilter(period));
    // The four rows that the generated accounts can fill.
    for (const int row : {0, 1, 10, 12}) {
      EXPECT_EQ(AmountText(table[row][kVatColumn]), CentsText(rows[row][0])) << row;
      EXPECT_EQ(AmountText(table[row][kNetColumn]), CentsText(rows[row][1])) << row;
    }
    EXPECT_EQ(AmountText(table[kIncomeSumRow][kNetColumn]), CentsText(sumOf(0, 1)));
    EXPECT_EQ(AmountText(table[kExpenseSumRow][kGrossColumn]),
              CentsText(sumOf(10, 0) + sumOf(10, 1)));

    int64_t carNet = 0, carVat = 0;
    for (const Generated& g : generated) {
      if (g.live && inPeriod(g.date) && g.account == kCar) carNet += g.net, carVat += g.vat;
    }
    // The share is taken from the sums of the period and not from each booking, and net and VAT
    // are rounded separately. A fifth of each booking, rounded before adding, could drift by
    // cents.
    privateUse = FifthOf(carNet) + FifthOf(carVat);
    const std::string text = ProfitStatementText(totals, gClientRec);
    // The VAT drops out of the surplus: what is collected and refunded equals what is paid to
    // suppliers and to the tax office. That leaves net income plus private use less net expenses.
    EXPECT_EQ(FigureOn(text, "Überschuß (Gewinn):"_ansi),
              CentsText(sumOf(0, 1) + privateUse - sumOf(10, 1)));
    const int64_t collected = sumOf(0, 0), paid = sumOf(10, 0);
    // A refund counts among the receipts only if more VAT was paid than collected. In the other
    // case the balance is a payment and belongs to the expenses, so the maximum adds 0 here.
    EXPECT_EQ(
        FigureOn(text, "Summe der Betriebseinnahmen:"),
        CentsText(sumOf(0, 1) + collected + std::max<int64_t>(paid - collected, 0) + privateUse));
    EXPECT_EQ(FigureOn(text, "Noch abzuführende Umsatzsteuer:"_ansi), CentsText(FifthOf(carVat)));
  }
}

}  // namespace
}  // namespace kob
