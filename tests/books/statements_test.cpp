#include "books/records/profit_totals_record.h"
#include "books/rules/profit_text.h"
#include "books/rules/tax_table.h"
#include "frame/base/date_filter.h"
#include "frame/base/numbers.h"
#include "frame/base/strings.h"
#include "frame/store/client_record.h"
#include "tests/support/books.h"
#include "tests/support/printing.h"

namespace kob {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

constexpr ControlId kStatementText = 200;

std::vector<std::string> TotalsOf(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  for (const ProfitTotalsRecord& r : HostRecords<ProfitTotalsRecord>(file)) {
    lines.push_back(AmountText(r.mwst) + " " + AmountText(r.netto) + " " + AmountText(r.brutto));
  }
  return lines;
}

// A small year, worked out by hand: 15 and 7 percent, a car with a private share of a fifth, an
// asset account, a deleted booking, a first quarter that pays VAT and a second that gets it back.
class Statements : public BooksTest {
 protected:
  Statements() {
    auto chart = TestChart();
    chart.push_back(Account(4500, "Kfz-Kosten", kExpenseAccount, 0));
    chart.back().privat = 0.2;
    PutHostRecords(clientDir / kAccountFileName, chart);
    PutBookings({Booking(1, "10.01.1996", kSales, 1000, 150),
                 Booking(2, "20.02.1996", kReducedSales, 200, 14),
                 Booking(kFreeKey, "01.02.1996", kSales, 5000, 750, "gelöscht"_ansi),
                 Booking(3, "05.03.1996", kGoods, 400, 60), Booking(4, "15.03.1996", kCar, 100, 15),
                 Booking(5, "10.04.1996", kSales, 100, 15),
                 Booking(6, "12.05.1996", kDepreciation, 1000, 150),
                 Booking(7, "20.06.1996", kRent, 300, 0),
                 Booking(8, "15.12.1995", kSales, 50, 7.5)});
  }

  // What the window of the command shows for the period chosen with `kind`.
  std::string Shown(MenuIndex command, char kind, std::string date = "15.05.1996") {
    gPeriodDate = date;
    std::string shown;
    Play(FromMenu(command), {Alt(kind), Click("OK"),
                             [&] {
                               shown = TopWindowText();
                               if (command == MenuIndex::kProfitStatement) {
                                 shown = ControlText(kStatementText);
                               }
                             },
                             Click("Abbruch")});
    return shown;
  }

  static constexpr int32_t kCar = kDepreciation + 1;
  const std::filesystem::path totalsFile = clientDir / "GuVRech.KDT";
};

TEST_F(Statements, TheVatReturnOfTheYear) {
  EXPECT_EQ(Shown(MenuIndex::kVatReturn, 'j'),
            "Einnahmen (Verkauf)\n"
            "MwSt Netto Brutto\n"
            "   15 %       165.00        1100.00        1265.00\n"
            "    7 %        14.00         200.00         214.00\n"
            "    0 %         0.00           0.00           0.00\n"
            "    0 %         0.00           0.00           0.00\n"
            "    0 %         0.00           0.00           0.00\n"
            "Summe       179.00        1300.00        1479.00\n"
            "Ausgaben (Einkauf)\n"
            "MwSt Netto Brutto\n"
            "   15 %       225.00        1500.00        1725.00\n"
            "    7 %         0.00           0.00           0.00\n"
            "    0 %         0.00         300.00         300.00\n"
            "    0 %         0.00           0.00           0.00\n"
            "    0 %         0.00           0.00           0.00\n"
            "Summe       225.00        1800.00        2025.00\n"
            "zu Zahlen       -46.00        -500.00        -546.00");
  EXPECT_EQ(gTaxTable[kIncomeSumRow][kVatColumn], 179);
}

TEST_F(Statements, TheQuartersPayAndGetBack) {
  EXPECT_THAT(Shown(MenuIndex::kVatReturn, 'q', "01.03.1996"),
              HasSubstr("Summe        75.00         500.00         575.00\n"
                        "zu Zahlen        89.00         700.00         789.00"));
  EXPECT_THAT(Shown(MenuIndex::kIncomeExpense, 'q', "30.06.1996"),
              HasSubstr("Summe       150.00        1300.00        1450.00\n"
                        "Überschuß      -135.00       -1200.00       -1335.00"_ansi));
  EXPECT_THAT(Shown(MenuIndex::kIncomeExpense, 'm', "30.12.1995"),
              HasSubstr("Überschuß         7.50          50.00          57.50"_ansi));
}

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
      "Mehrwertsteuererstattung vom Finanzamt:       46.00",
      "",
      "Eigenverbrauch (Privatanteil):",
      "------------------------------",
      "",
      "Kfz-Kosten Anteil 20%                         20.00",
      "Umsatzsteuer 15%                               3.00",
      "",
      "Summe der Betriebseinnahmen:                1548.00",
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
      "",
      "Vorsteuer (aus Einkauf):                     225.00",
      "",
      "Summe der Betriebsausgaben:                 2025.00",
      "===================================================",
      "",
      "Überschuß (Gewinn):                         -477.00"_ansi,
      "===================================================",
      "",
      "",
      "Noch abzuführende Umsatzsteuer:                3.00"_ansi,
      "---------------------------------------------------",
  };
  // Records past the chart belong to no account and stay as they were.
  ProfitTotalsRecord old;
  old.mwst = 1, old.netto = 2, old.brutto = 3;
  PutHostRecords(totalsFile, std::vector<ProfitTotalsRecord>(10, old));
  gTaxTable[0][0] = 1;
  EXPECT_EQ(Shown(MenuIndex::kProfitStatement, 'j'), Lines(text));
  EXPECT_EQ(gTaxTable, TaxTable{});
  EXPECT_EQ(TotalsOf(totalsFile),
            (std::vector<std::string>{"0.00 0.00 0.00", "0.00 0.00 0.00", "165.00 1100.00 1265.00",
                                      "14.00 200.00 214.00", "60.00 400.00 460.00",
                                      "0.00 300.00 300.00", "150.00 1000.00 1150.00",
                                      "15.00 100.00 115.00", "1.00 2.00 3.00", "1.00 2.00 3.00"}));
}

TEST_F(Statements, AQuarterThatPaysVatShowsThePayment) {
  const std::string text = Shown(MenuIndex::kProfitStatement, 'q', "01.02.1996");
  for (const char* line :
       {"Umsatzsteuer (aus Einnahmen):                164.00\r\n\r\nEigenverbrauch",
        "Vorsteuer (aus Einkauf):                      75.00\r\n\r\n"
        "gezahlte Umsatzsteuer ans Finanzamt:          89.00\r\n",
        "Summe der Betriebseinnahmen:                1387.00",
        "Summe der Betriebsausgaben:"
        "                  664.00",
        "Überschuß (Gewinn):                          723.00"_ansi}) {
    EXPECT_THAT(text, HasSubstr(line));
  }
  EXPECT_THAT(text, Not(HasSubstr("Mehrwertsteuererstattung")));
}

}  // namespace
}  // namespace kob
