/*
 * Runs the journal and cash book commands over a fixed set of bookings and checks the window title
 * with its totals and the records listed. The fixture stores the chart and six bookings before
 * each test; ExpectList then drives the dialog and compares the list file while the window is
 * open. Choices made in one dialog can carry over to the next, so calls within a test depend on
 * their order.
 */
#include "books/records/booking_list.h"
#include "books/windows/journal_dialogs.h"
#include "frame/base/date_filter.h"
#include "frame/ui/period_dialog.h"
#include "platform/text.h"
#include "tests/support/books.h"
#include "tests/support/printing.h"

namespace kob {
namespace {

constexpr int kListPrintItem = 11;

// A VAT of 0.125 counts as 0.12, ties going to the even cent, in the titles as in the rows.
class Journals : public BooksTest {
 protected:
  Journals() {
    auto chart = TestChart();
    chart[kCash].openingBalance = 500;
    PutHostRecords(clientDir / kAccountFileName, chart);
    // Records 0, 1, 4 and 5 give the totals below: 50 + 10 + 100 + 1 = 161 net and 0 + 0.12 + 15 +
    // 0.12 = 15.24 VAT. Records 2 and 3, with a free key and the number 0, appear in no list.
    PutBookings({Booking(1, "02.01.1995", kRent, 50, 0, "Miete", kCash),
                 Booking(2, "25.12.1994", kGoods, 10, 0.125),
                 Booking(kFreeKey, "25.12.1994", kGoods, 1000, 150, "frei", kCash),
                 Booking(0, "25.12.1994", kGoods, 1000, 150, "ohne Nummer", kCash),
                 Booking(3, "01.10.1994", kSales, 100, 15, "Rechnung", kCash),
                 Booking(4, "", kSales, 1, 0.125, "ohne Datum", kBank)});
    gPeriodDate = "15.11.1994";
  }

  // Takes the steps in the command's dialog, confirms it, and looks at the list.
  void ExpectList(MenuIndex command, std::vector<Step> steps, const std::string& title,
                  const std::vector<std::string>& records) {
    steps.push_back(Click("OK"));
    steps.push_back([&] {
      EXPECT_EQ(TopWindowTitle(), title);
      // Records are named by position, counted from 0. The file exists only while the list is
      // shown, so it is read before Escape and has to be gone afterwards.
      EXPECT_EQ(HostBytes(listFile), Lines(records)) << title;
    });
    steps.push_back(Press(Key::kEscape));
    Play(FromMenu(command), steps);
    EXPECT_FALSE(exists(listFile));
  }

  const std::filesystem::path listFile = programDir / kBookingListFileName;
};

TEST_F(Journals, TheBookingJournalListsAPeriodInTheChosenOrder) {
  const std::string all = "Buchungsjournal => MwSt=15.24 ; Netto=161.00 ; Brutto=176.24";
  ExpectList(MenuIndex::kBookingJournal, {Alt('g'), Alt('k'), Alt('d')}, all, {"5", "4", "1", "0"});
  ExpectList(MenuIndex::kBookingJournal, {Alt('k'), Alt('k')}, all, {"4", "5", "1", "0"});
  ExpectList(MenuIndex::kBookingList, {}, all, {"0", "1", "4", "5"});
  // The quarter around 15.11.1994 takes in 01.10. and 25.12., but neither 02.01.1995 nor the
  // booking without a date.
  ExpectList(MenuIndex::kBookingJournal, {Alt('q')},
             "Buchungsjournal => MwSt=15.12 ; Netto=110.00 ; Brutto=125.12", {"1", "4"});
}

TEST_F(Journals, TheAccountJournalListsOneAccountOrAll) {
  ExpectList(MenuIndex::kAccountJournal, {Alt('g')},
             "Kontojournal => MwSt=15.12 ; Netto=101.00 ; Brutto=116.12", {"4", "5"});
  // Choosing an account after the click on all accounts overrides that click, so only the rent
  // booking is left.
  ExpectList(MenuIndex::kAccountJournal, {Click("alle Konten"), Choose(kJournalAccountList, 3)},
             "Kontojournal => MwSt=0.00 ; Netto=50.00 ; Brutto=50.00", {"0"});
  ExpectList(MenuIndex::kAccountJournal, {Alt('d'), Type(" "), Alt('j'), Click("alle Konten")},
             "Kontojournal => MwSt=15.12 ; Netto=110.00 ; Brutto=125.12", {"4", "1"});
}

TEST_F(Journals, TheCashBookListsByMoneyAccount) {
  ExpectList(MenuIndex::kCashBook, {Alt('g'), Choose(kJournalAccountList, 1)},
             "Umsatzliste für Kasse: Anfangsbestand=500.00 ; Umsatz=165.00"_ansi, {"0", "4"});
  ExpectList(MenuIndex::kCashBook, {},
             "Umsatzliste für Sonstige Konten: Anfangsbestand=0.00 ; Umsatz=10.12"_ansi, {"1"});
  // The opening 500.00 belongs to the cash account and shows when that account is chosen; over all
  // accounts the figure is 0.00.
  ExpectList(MenuIndex::kCashBook, {Click("alle Konten")},
             "Umsatzliste für alle Konten: Anfangsbestand=0.00 ; Umsatz=176.24"_ansi,
             {"0", "1", "4", "5"});
}

TEST_F(Journals, NoListWithoutARealDateABookingOrAnAccount) {
  for (const MenuIndex command : {MenuIndex::kBookingJournal, MenuIndex::kCashBook}) {
    // November has 30 days, so OK beeps once and leaves the dialog open for Abbruch to end.
    gPeriodDate = "31.11.1994";
    Play(FromMenu(command), {Alt('j'), Click("OK"), ExpectText("Jahr"), Click("Abbruch")});
    EXPECT_EQ(TakeBeepCount(), 1);
  }
  gPeriodDate = "15.11.1994";
  // The bookings are from 1994 and 1995, so the year of today's date holds none; no step closes a
  // list, since none opens.
  Play(FromMenu(MenuIndex::kBookingJournal), {Alt('j'), Click(kTodayButton), Click("OK")});

  PutHostBytes(clientDir / kAccountFileName, "");
  Play(FromMenu(MenuIndex::kAccountJournal), {Answer("noch kein Buchkonto", "Abbruch")});
}

// One large amount widens the amount columns of the whole journal; on paper its lines come in a
// narrower font, and every figure keeps all of its digits.
TEST_F(Journals, APrintedJournalKeepsEveryFigureWhole) {
  PutBookings({Booking(1, "02.11.1994", kSales, 5666.67, 850, "Rechnung", kCash),
               Booking(2, "03.11.1994", kRent, 12.90, 0, "Miete", kBank),
               Booking(3, "04.11.1994", kSales, 86956521.73, 13043478.26, "Grosser Auftrag")});
  const std::filesystem::path pdf = home / "Journal.pdf";
  Play(FromMenu(MenuIndex::kBookingJournal), {Alt('g'), Click("OK"), PickMenuItem(kListPrintItem),
                                              Click("OK"), PrintToPdf(pdf), Press(Key::kEscape)});
  std::vector<std::string> words;
  for (std::string line : PdfLines(pdf)) {
    // Column rules become blanks, so that a figure next to one is a word of its own, and a figure
    // cut short would not match.
    std::ranges::replace(line, '|', ' ');
    for (const auto word : Split(line, ' ')) words.emplace_back(word);
  }
  EXPECT_THAT(words, testing::IsSupersetOf({"850.00", "5666.67", "6516.67", "12.90", "13043478.26",
                                            "86956521.73", "99999999.99"}));
}

}  // namespace
}  // namespace kob
