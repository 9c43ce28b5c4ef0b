// The bank orders: typed on the form, printed, and written to the diskette for the bank.
#include <set>

#include "books/records/dta_records.h"
#include "books/rules/dtaus.h"
#include "frame/app/commands.h"
#include "frame/base/numbers.h"
#include "frame/base/strings.h"
#include "frame/settings/settings.h"
#include "frame/store/client_record.h"
#include "frame/store/run_record.h"
#include "frame/ui/button_rows.h"
#include "tests/support/books.h"
#include "tests/support/printing.h"
#include "tests/support/run_notes.h"

namespace kob {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

constexpr ControlId kDebitBox = 88;
constexpr ControlId kWrite = 100, kShow = 101, kVoucher = 102, kClose = 103;
// The same number as kWrite, which is no clash: one belongs to the window of the clients, the
// other to that of the diskette.
constexpr ControlId kClientList = 100;

// A complete order that can go to the bank as it stands; tests that need a faulty one spoil a
// single field. Name, account and purpose follow from the number, so order 2 has the account 1002
// and the purpose "Rechnung 2".
DtaBookingRecord Order(int32_t n, double amount, std::string_view payee, bool debit = false) {
  DtaBookingRecord order = AllBlanks<DtaBookingRecord>();
  order.nummer = n;
  order.betrag = amount;
  order.party.name = payee;
  order.party.kontonummer = std::to_string(1000 + n);
  order.party.bankleitzahl = "20050550";
  order.orderer.name = "Müller & Söhne"_ansi;
  order.orderer.kontonummer = "1234567";
  order.orderer.bankleitzahl = "37050198";
  order.verwendungszweck[0] = "Rechnung " + std::to_string(n);
  order.datum = "01.03.1996";
  // In the expected lines below, flags read 0 for an open transfer, 1 for an open debit, 2 for an
  // executed transfer and 3 for an executed debit.
  order.flags = debit ? kDtaDebit : 0;
  return order;
}

// Tests work on the order file from both ends: they put records into it, drive the windows through
// steps, and read the file again to see what was stored.
class DtaOrders : public BooksTest {
 protected:
  // Adds the Escape that leaves the window, so the steps passed in must end where one Escape is
  // enough.
  static void Edit(MenuIndex command, std::vector<Step> steps) {
    steps.push_back(Press(Key::kEscape));
    Play(FromMenu(command), steps);
  }
  // Titles count from 0 like the order numbers: ExpectRecord(1) looks for "[1. Datensatz]".
  static Step ExpectRecord(int n) { return ExpectTitle("[" + std::to_string(n) + ". Datensatz]"); }
  // Checks that the print dialog is really up before Escape, which would otherwise close the order
  // window instead.
  static Step CancelPrinting() {
    return [] {
      ExpectText("Ausgabe&datei")();
      Press(Key::kEscape)();
    };
  }

  void PutOrders(const std::vector<DtaBookingRecord>& orders) {
    PutHostRecords(clientDir / kDtaBookingFileName, orders);
  }
  // Reads the file anew at each call, so a change that the window holds but has not stored does
  // not show.
  std::vector<DtaBookingRecord> Stored() const {
    return HostRecords<DtaBookingRecord>(clientDir / kDtaBookingFileName);
  }
  // "key flags payee account/bank code amount; orderer account/bank code"
  std::vector<std::string> Described() const {
    std::vector<std::string> lines;
    // Free records are listed too and begin with -1, so a test also sees that they were left
    // alone.
    for (const DtaBookingRecord& o : Stored()) {
      lines.push_back(std::to_string(o.nummer) + ' ' + std::to_string(o.flags) + ' ' +
                      o.party.name.str() + ' ' + o.party.kontonummer.str() + '/' +
                      o.party.bankleitzahl.str() + ' ' + PlainNumberText(o.betrag) + "; " +
                      o.orderer.kontonummer.str() + '/' + o.orderer.bankleitzahl.str());
    }
    return lines;
  }

  const fs::path pdf = home / "Ausdruck.pdf";
};

TEST_F(DtaOrders, NumbersAreStoredAsDigitsOfAllTheirGroupsAndAnEmptyOneKeepsTheOrderIncomplete) {
  // "abc" is refused as a bank code, while a typed 0 counts as filled in. The orderer's empty
  // account is what keeps the first order from being stored: after "Nein" ten Enters lead from the
  // first field to that account, and 0999 completes the order. The amount is worked out, 2*6,15
  // being 12.3. In the second order 0987 654 becomes 987654, and 12 3a4 is refused for its letter
  // although its groups would be fine.
  Edit(
      MenuIndex::kDtaBookings,
      {ExpectRecord(0), ExpectText("Überweisungsauftrag vom 15.03.1996"_ansi),
       Type("meier\nberlin\n0012345\nabc\n"), Answer("nur Ziffern", "OK"),
       Type("0\nbank\n2*6,15\nre 1\n\nich\nhier\n\n00370\n"), Alt('b'), Answer("fast leer", "Nein"),
       ExpectRecord(0), ExpectText("Meier"), Type("\n\n\n\n\n\n\n\n\n\n 0999"), Alt('b'),
       ExpectRecord(1), Type("zwei\n\n0987 654\n2005 055\n\n1\n\n\n\n\n12 3a4\n"),
       Answer("nur Ziffern", "OK"), Type("12 3\n1\n"), Alt('b'), ExpectRecord(2)});
  EXPECT_THAT(Described(),
              ElementsAre("0 0 Meier 12345/0 12.3; 999/370", "1 0 Zwei 987654/2005055 1; 123/1"));
  // The order carries the day that the form's heading showed, without anyone typing it.
  EXPECT_EQ(Stored()[0].datum.str(), "15.03.1996");
}

TEST_F(DtaOrders, PickedConnectionsFillTheirSideOfTheOrder) {
  // The supplier is copied while own still holds blanks alone, so both start blank.
  DtaAccountRecord own = AllBlanks<DtaAccountRecord>(), supplier = own;
  own.nummer = 0;
  own.holder.name = "Eigene Firma";
  own.holder.kontonummer = "111";
  own.holder.bankleitzahl = "222";
  // A purpose on the orderer's side must not reach the order. The orderer is picked after the
  // payee, so it would overwrite "Kunde 77" if it were taken over.
  own.verwendungszweck[0] = "nicht übernommen"_ansi;
  supplier.nummer = 1;
  supplier.holder.name = "Lieferant";
  supplier.holder.ort = "Bonn";
  supplier.holder.kontonummer = "333";
  supplier.holder.bankleitzahl = "444";
  supplier.verwendungszweck[0] = "Kunde 77";
  supplier.verwendungszweck[1] = "Danke";
  PutHostRecords(clientDir / kDtaAccountFileName, std::vector{own, supplier});
  // The first half stores an order with the supplier as payee and the own firm as orderer. The
  // second half picks them the other way round by the letters and leaves with Escape, so the file
  // holds one order at the end.
  Edit(MenuIndex::kDtaBookings,
       {Click(kPartyButton), ExpectTitle("Zahler"), Press(Key::kDown), Type("\n"),
        ExpectText("Lieferant"), Click(kOrdererButton), ExpectTitle("Auftraggeber"), Type("\n"),
        Type("\n\n\n\n\n100\n"), Alt('b'), ExpectRecord(1),
        // The pictures' letters pick the parties as well.
        Alt('e'), ExpectTitle("Zahler"), Type("\n"), Alt('g'), ExpectTitle("Auftraggeber"),
        Press(Key::kDown), Type("\n"), ExpectText("Lieferant"), ExpectText("Eigene Firma")});
  // An assertion and not an expectation, because the next line takes the first record and there
  // must be one.
  ASSERT_THAT(Described(), ElementsAre("0 0 Lieferant 333/444 100; 111/222"));
  const DtaBookingRecord order = Stored()[0];
  EXPECT_EQ(order.party.ort.str(), "Bonn");
  EXPECT_EQ(order.orderer.name.str(), "Eigene Firma");
  EXPECT_EQ(order.verwendungszweck[0].str(), "Kunde 77");
  EXPECT_EQ(order.verwendungszweck[1].str(), "Danke");
}

TEST_F(DtaOrders, TheBoxesSetTheFlagsAndAClearedOrderKeepsItsPlace) {
  PutOrders({Order(0, 10, "Eins"), Order(1, 20, "Zwei")});
  // The first order gets both flags by its boxes, one by a click and one by its letter, and moving
  // on stores it. The second is cleared and typed anew twice: the first time it is left with F4
  // and comes back as "Zwei", the second time it is stored with Alt+B.
  Edit(MenuIndex::kDtaBookings,
       {Press(Key::kF2), ExpectRecord(0), Click(kDebitBox), ExpectText("Lastschriftauftrag vom"),
        ExpectText("Zahlungpflichtiger"), Alt('u'), Press(Key::kF5), ExpectRecord(1), Alt('s'),
        Answer("ubern", "Ja"), Type("neu\n\n5\n6\n\n7\n\n\n\n\n8\n9"), Alt('l'),
        ExpectText("Lastschriftauftrag vom"),
        // Moving on from a cleared order writes nothing; storing does.
        Press(Key::kF4), ExpectRecord(0), Press(Key::kF5), ExpectText("Zwei"), Alt('s'),
        Answer("ubern", "Ja"), Type("neu\n\n5\n6\n\n7\n\n\n\n\n8\n9"), Alt('l'), Alt('b'),
        ExpectRecord(2), Press(Key::kF4), ExpectRecord(1), Alt('s'), Answer("ubern", "Ja"),
        Type("halb"), Press(Key::kF3)});
  // The flags 3 are debit and executed together. The new order keeps number 1 and its place, and
  // the last clearing, with nothing but "halb" typed, has left no trace in the file.
  EXPECT_THAT(Described(),
              ElementsAre("0 3 Eins 1000/20050550 10; 1234567/37050198", "1 1 Neu 5/6 7; 8/9"));
}

TEST_F(DtaOrders, TheThumbFindsALiveOrderAndTheSearchLooksAtThePayee) {
  DtaBookingRecord free = Order(0, 1, "Frei");
  // The record at the start of the file is free, so the thumb at 0 has to land on order 1.
  free.nummer = kFreeKey;
  PutOrders({free, Order(1, 2, "Zwei"), Order(2, 3, "Drei")});
  const auto thumb = [](int at) { return Send({.code = EventCode::kVerticalThumb, .id = at}); };
  // Counts the beeps since the last look: one for a search that finds nothing, none for one that
  // finds its order.
  const auto beeps = [](int count) { return [count] { EXPECT_EQ(TakeBeepCount(), count); }; };
  // The thumb's far end is the new order after the last, number 3. Every order has Müller as its
  // orderer, so the beep on "müller" shows that the search does not look there; "drei" is a payee
  // and is found without regard to case.
  Edit(MenuIndex::kDtaBookings,
       {thumb(0), ExpectRecord(1), thumb(1000), ExpectRecord(3), Press(Key::kPageDown),
        Press(Key::kUp), Press(Key::kUp), Press(Key::kUp), Press(Key::kUp), Press(Key::kUp),
        Type("müller"_ansi), Click(kSearchButton), beeps(1), Press(Key::kPageUp), Type("drei"),
        Click(kSearchButton), beeps(0), ExpectRecord(2)});
}

TEST_F(DtaOrders, AnOrderIsMarkedExecutedOnlyOnceItsFormIsPrinted) {
  // The second order is a debit, and it must come out of the transfer window unchanged.
  PutOrders({Order(0, 12.3, "Eins"), Order(1, 20, "Zwei", true), Order(2, 30, "Drei")});
  // Order 0 is printed and becomes executed. Order 2 is stopped in the print dialog and stays
  // open. The new order is nearly empty, so it is questioned instead of printed.
  Edit(MenuIndex::kPrintTransfers,
       {ExpectTitle("Überweisungsträger drucken"_ansi), Press(Key::kF2), Alt('d'), PrintToPdf(pdf),
        ExpectRecord(0), Press(Key::kF5), Press(Key::kF5), Alt('d'), CancelPrinting(),
        ExpectRecord(2), Press(Key::kF7), Type("neu"), Alt('d'), Answer("fast leer", "Nein"),
        ExpectRecord(3)});
  // The debit form now names a file that is not there: printing beeps, no dialog comes up, and
  // order 1 keeps the flags 1.
  gSettingsTexts[kDebitForm] = "C:\\FEHLT.FOR";
  Edit(MenuIndex::kPrintDebits, {Press(Key::kF2), Press(Key::kF5), Alt('d'),
                                 [] { EXPECT_EQ(TakeBeepCount(), 1); }, ExpectRecord(1)});
  EXPECT_THAT(Described(), ElementsAre("0 2 Eins 1000/20050550 12.3; 1234567/37050198",
                                       "1 1 Zwei 1001/20050550 20; 1234567/37050198",
                                       "2 0 Drei 1002/20050550 30; 1234567/37050198"));
  // The page shows the amount with two decimals, 12.30, where the described line has 12.3.
  const std::string page = PdfText(pdf);
  for (const char* part : {"Eins", "1000", "20050550", "12.30", "Rechnung 0", "Müller"_ansi}) {
    EXPECT_THAT(page, testing::HasSubstr(part)) << page;
  }
  Edit(MenuIndex::kPrintPayments, {ExpectTitle("Zahlschein drucken")});
}

// Adds the window that writes the diskette. The program writes the file twice, as a copy in the
// client's folder and as DTAUS0.TXT on the drive, and keeps a note of the run beside the orders
// until both are done.
class DtaDiskette : public DtaOrders {
 protected:
  static Step Drive(const char* letter) {
    return Answer("Datenträgeraustasch"_ansi, std::string("Laufwerk ") + letter + ":");
  }

  // Leaves by the close button instead of the Escape that Edit adds. The steps must end with the
  // diskette window on top, all messages answered.
  void Run(MenuIndex command, std::vector<Step> steps) {
    steps.push_back(Click(kClose));
    Play(FromMenu(command), steps);
  }

  // Built by the same rules for the day the tests take as today. Equality therefore shows which
  // orders went in and in which order; what stands at which byte is checked apart, with substr.
  std::string ExpectedFile(DtausKind kind, const std::vector<DtaBookingRecord>& orders) const {
    return MakeDtausFile(kind, orders, kTestToday).bytes;
  }

  std::vector<int> Flags() const {
    std::vector<int> flags;
    for (const DtaBookingRecord& order : Stored()) flags.push_back(order.flags);
    return flags;
  }

  // Twenty orders: 0 to 9 in the file of the day, which went to the bank, and 10 to 19 in a second
  // one, of a run that was cut short after it had marked 10 to 14.
  struct TwoRuns {
    // The orders here are all open, whatever marks the books on disk have, so a test can build an
    // expected file from them.
    std::vector<DtaBookingRecord> orders;
    std::string sent, cut;
  };
  // Puts books, both files and the diskette in place of what an earlier round left, which lets a
  // test call it once per case. The diskette holds the sent file, not the cut one.
  TwoRuns PutTwoRuns() {
    TwoRuns runs;
    for (int n = 0; n < 20; ++n) runs.orders.push_back(Order(n, n + 1, "Nr. " + std::to_string(n)));
    const std::span all(runs.orders);
    runs.sent = ExpectedFile(DtausKind::kTransfers, {all.begin(), all.begin() + 10});
    runs.cut = ExpectedFile(DtausKind::kTransfers, {all.begin() + 10, all.end()});
    std::vector books = runs.orders;
    // Marks 0 to 9 of the first run and 10 to 14 of the second. Orders 15 to 19 are open although
    // the second file holds them.
    for (int n = 0; n < 15; ++n) books[n].flags = kDtaExecuted;
    PutOrders(books);
    PutHostBytes(copy, runs.sent);
    PutHostBytes(diskette, runs.sent);
    PutHostBytes(second, runs.cut);
    return runs;
  }
  static std::string Noted(std::string_view step, std::initializer_list<int> orders,
                           std::string_view file = "UE150396.DTB") {
    // The file's name, the step and one order per line: Noted("DISKETTE", {0, 1}) gives
    // "UE150396.DTB", "DISKETTE", "0" and "1". This is the body alone; RunNoteBytes or
    // ForeignRunNote makes a note of it.
    std::string body = std::string(file) + "\r\n" + std::string(step) + "\r\n";
    for (const int n : orders) body += std::to_string(n) + "\r\n";
    return body;
  }

  const fs::path diskette = home / "KOB-Laufwerk-A" / "DTAUS0.TXT";
  // UE stands for transfers, LA for debits, followed by the day 15.03.96. The first file of a day
  // ends in DTA and the next in DTB, so that none replaces an earlier one.
  const fs::path copy = clientDir / "UE150396.DTA";
  const fs::path second = clientDir / "UE150396.DTB";
  const fs::path run = clientDir / "DTAUS.RUN";
};

TEST_F(DtaDiskette, TheOpenOrdersOfOneKindGoToTheBankAndAreMarked) {
  DtaBookingRecord executed = Order(1, 5, "Schon bezahlt");
  executed.flags = kDtaExecuted;
  DtaBookingRecord free = Order(4, 5, "Frei");
  free.nummer = kFreeKey;
  // Just orders 0 and 3 may go: 1 is executed, 2 is a debit and 4 is free. Each of the three is
  // left out for a reason of its own.
  const std::vector orders{Order(0, 0.70, "Eins"), executed, Order(2, 0.10, "Zwei", true),
                           Order(3, 0.20, "Drei"), free};
  PutOrders(orders);
  // The voucher describes a written file, so the button refuses before the write and prints after
  // it.
  Run(MenuIndex::kTransferDiskette,
      {Press(Key::kF1),
       [] { EXPECT_THAT(HelpText(), testing::HasSubstr("Lastschriftendiskette")); },
       Click(kVoucher), Answer("zuerst die DTA-Disk", "Abbruch"), Click(kShow),
       ExpectTitle("DTA Buchungsliste"), ExpectText("Drei"), Press(Key::kEscape), Click(kWrite),
       Drive("A"), Click(kVoucher), PrintToPdf(pdf)});
  const std::string expected = ExpectedFile(DtausKind::kTransfers, {orders[0], orders[3]});
  EXPECT_EQ(HostBytes(diskette), expected);
  EXPECT_EQ(HostBytes(clientDir / "UE150396.DTA"), expected);
  // Two orders put the E record at 128 + 2 * 256 = 640. Its sum is in pfennigs: 0.70 and 0.20 make
  // 90. Added as doubles they come to slightly less than 0.9, so cutting off instead of rounding
  // would give 89.
  EXPECT_EQ(expected.substr(640 + 17, 13), "0000000000090");
  EXPECT_THAT(Described(), ElementsAre("0 2 Eins 1000/20050550 0.7; 1234567/37050198",
                                       "1 2 Schon bezahlt 1001/20050550 5; 1234567/37050198",
                                       "2 1 Zwei 1002/20050550 0.1; 1234567/37050198",
                                       "3 2 Drei 1003/20050550 0.2; 1234567/37050198",
                                       "-1 0 Frei 1004/20050550 5; 1234567/37050198"));
  // The voucher repeats the totals of the E record: 2 orders, accounts 1000 + 1003 = 2003, bank
  // codes 2 * 20050550 = 40101100, and 0.9 marks.
  const std::string voucher = PdfText(pdf);
  for (const char* part : {"UE150396.DTA", "Müller & Söhne"_ansi, "1234567", "37050198", " 2\n",
                           " 2003\n", " 40101100\n", " 0.9\n"}) {
    EXPECT_THAT(voucher, testing::HasSubstr(part)) << voucher;
  }
  // With both orders marked, no open transfer is left and the command has nothing to offer.
  Play(FromMenu(MenuIndex::kTransferDiskette), {Answer("Keine DTA-Buchung", "Abbruch")});
}

TEST_F(DtaDiskette, NothingIsWrittenOrMarkedUnlessEveryOrderCanGo) {
  DtaBookingRecord incomplete = Order(2, 7, "Ohne Bank", true);
  incomplete.party.bankleitzahl = "";
  // Each case puts its orders anew and clicks write; the voucher must then still refuse, which
  // shows that the window does not believe a file was written either.
  const auto unchanged = [this](const std::vector<DtaBookingRecord>& orders, Step step) {
    PutOrders(orders);
    Run(MenuIndex::kDebitDiskette,
        {Click(kWrite), step, Click(kVoucher), Answer("zuerst die DTA-Disk", "Abbruch")});
    // Compares the whole order file byte by byte, so a change to any field would show, not just
    // one to the flags.
    EXPECT_EQ(HostBytes(clientDir / kDtaBookingFileName),
              std::string(reinterpret_cast<const char*>(orders.data()),
                          orders.size() * sizeof(DtaBookingRecord)));
    EXPECT_FALSE(fs::exists(diskette));
    EXPECT_FALSE(fs::exists(clientDir / "LA150396.DTA"));
  };
  // Two orders are faulty and the first of them is named. 0.004 is more than nothing but comes to
  // no whole pfennig.
  unchanged({Order(0, 5, "Gut", true), Order(1, 0.004, "Zu wenig", true), incomplete},
            Answer("Nr. 1 (Zu wenig)", "OK"));
  unchanged({Order(0, 5, "Gut", true), Order(1, 6, "Auch gut", true), incomplete},
            Answer("Nr. 2 (Ohne Bank)", "OK"));
  // Nothing is wrong with this order; the user cancels at the choice of the drive, which must
  // leave as little behind as a refusal.
  unchanged({Order(0, 5, "Gut", true)}, Answer("Laufwerk", "Abbruch"));
  // An account with letters and a purpose with a character that the bank's file cannot carry, each
  // behind a good order.
  DtaBookingRecord letters = Order(1, 8, "Buchstaben", true), euro = Order(1, 9, "Euro", true);
  letters.party.kontonummer = "12 AB";
  euro.verwendungszweck[1] = "Miete 100 €"_ansi;
  unchanged({Order(0, 5, "Gut", true), letters}, Answer("Nr. 1 (Buchstaben)", "OK"));
  unchanged({Order(0, 5, "Gut", true), euro}, Answer("Nr. 1 (Euro)", "OK"));
}

TEST_F(DtaDiskette, NumbersWrittenInGroupsGoWholeIntoTheFileAndOntoTheVoucher) {
  DtaBookingRecord grouped = Order(0, 5, "Gruppen");
  grouped.party.kontonummer = "987 654";
  grouped.party.bankleitzahl = "200 505 5";
  grouped.orderer.kontonummer = "12 345 67";
  PutOrders({grouped, Order(1, 6, "Eins")});
  Run(MenuIndex::kTransferDiskette, {Click(kWrite), Drive("A"), Click(kVoucher), PrintToPdf(pdf)});
  const std::string file = HostBytes(diskette);
  // The blanks between groups are dropped and zeros put in front: "12 345 67" fills ten digits as
  // 0001234567. The A record has the orderer's account at 60.
  EXPECT_EQ(file.substr(60, 10), "0001234567");
  // The C record begins at 128. At 13 it has the bank code in eight digits, directly followed by
  // the account in ten; the orderer's account comes at 69.
  EXPECT_EQ(file.substr(128 + 13, 18), "02005055" + std::string("0000987654"));
  EXPECT_EQ(file.substr(128 + 69, 10), "0001234567");
  // The sums of 987654 and 1001, and of 2005055 and 20050550.
  EXPECT_EQ(file.substr(640 + 30, 34), "00000000000988655" + std::string("00000000022055605"));
  // The sums on the voucher are those of the file, while the orderer's account is printed in the
  // groups in which it was typed.
  const std::string voucher = PdfText(pdf);
  for (const char* part : {" 988655\n", " 22055605\n", "12 345 67"}) {
    EXPECT_THAT(voucher, testing::HasSubstr(part)) << voucher;
  }
}

TEST_F(DtaDiskette, AFileThatCannotBeWrittenLeavesTheOrdersOpen) {
  const std::vector orders{Order(0, 5, "Gut")};
  PutOrders(orders);
  // The very first write fails, so the run ends before it has a file or a mark. No step closes the
  // window: the command itself ends and returns false.
  Play([] { EXPECT_FALSE(CommandDispatcher(MenuIndex::kTransferDiskette)); },
       {[] { FailNthWrite(1); }, Click(kWrite), Drive("A")});
  EXPECT_THAT(Described(), ElementsAre("0 0 Gut 1000/20050550 5; 1234567/37050198"));
  EXPECT_FALSE(fs::exists(clientDir / "UE150396.DTA"));
  EXPECT_FALSE(fs::exists(diskette));
}

// Lets the first write fail, then the second, and so on, until a run gets through. After each
// round the user must have been told exactly once, and orders, copy, diskette and note must fit
// together.
TEST_F(DtaDiskette, WhicheverWriteFailsTheUserIsToldAndTheOrdersAreAllMarkedOrNone) {
  const std::vector orders{Order(0, 5, "Eins"), Order(1, 6, "Zwei"), Order(2, 7, "Drei")};
  const std::string file = ExpectedFile(DtausKind::kTransfers, orders);
  std::vector books = orders;
  // A debit, which a run for transfers must not touch whatever fails.
  books.push_back(Order(3, 8, "Lastschrift", true));
  int n = 0;
  // Ends with the first round whose nth write never comes, because by then each write of the run
  // has failed once.
  for (bool failed = true; failed;) {
    SCOPED_TRACE(++n);
    PutOrders(books);
    // Without this the file of the round before would still be there, and the new one would get
    // the next name of the day.
    fs::remove(copy);
    fs::remove(diskette);
    int complaints = 0;
    bool written = false;
    // A hook instead of a list of steps, since which windows come up depends on the write that
    // fails. It answers by what is on top: the choice of the drive, the diskette window, or else a
    // message.
    SetIdleHook([&] {
      const std::string text = TopWindowText();
      if (text.find("Datenträgeraustasch"_ansi) != std::string::npos) {
        ClickButton("Laufwerk A:");
      } else if (TopWindowTitle().starts_with("DTA-")) {
        // Set directly before the click, so that the count starts with the run's own writes. The
        // second time round the button clicked is the one that closes.
        if (!written) FailNthWrite(n);
        ClickControl(written ? kClose : kWrite);
        written = true;
      } else {
        // A message counts as a complaint when it says ACHTUNG; Escape puts it away in any case.
        complaints += text.find("ACHTUNG") != std::string::npos;
        InjectKey(Key::kEscape);
      }
    });
    // A command that returns false has failed too, which counts as the one complaint where no
    // message came.
    complaints += CommandDispatcher(MenuIndex::kTransferDiskette) ? 0 : 1;
    // The hook refers to variables of this round and must be gone before they are.
    SetIdleHook(nullptr);
    // A failure still pending was not reached, so this round went through. It has to be read
    // before the next line clears it.
    failed = !WriteFailurePending();
    FailNthWrite(0);

    EXPECT_EQ(complaints, failed ? 1 : 0);
    const std::vector<DtaBookingRecord> stored = Stored();
    EXPECT_EQ(BytesOf(stored.back()), BytesOf(books.back()));
    std::set<int> marks;
    for (const DtaBookingRecord& order : std::span(stored).first(orders.size())) {
      marks.insert(order.flags);
    }
    // One distinct value means all or none are marked. The assertion also makes sure that the set
    // is not empty before its first element is read.
    ASSERT_EQ(marks.size(), 1u) << "marked in part";
    const bool marked = *marks.begin() == kDtaExecuted;
    // Marked orders leave the selection, so the client's copy is all that is left of them; open
    // ones go with the next file, and must be in no other.
    EXPECT_EQ(marked, fs::exists(copy));
    // Read "!marked || x" as "if marked, then x": a copy of marked orders is whole, open orders
    // leave no diskette, and a diskette that exists is whole.
    EXPECT_TRUE(!marked || HostBytes(copy) == file);
    EXPECT_TRUE(marked || !fs::exists(diskette));
    EXPECT_TRUE(!fs::exists(diskette) || HostBytes(diskette) == file);
    // The user is told of a failure exactly when something is missing: the marks, or the diskette
    // of orders that are marked.
    EXPECT_EQ(failed, !marked || !fs::exists(diskette));
    // A run whose orders are all marked stays noted only for its diskette, which is offered again.
    if (fs::exists(run)) {
      // Settling here also clears the note away, so that the next round does not begin with a
      // question.
      EXPECT_TRUE(marked && !fs::exists(diskette));
      Play(FinishInterruptedRuns, {Answer("vollständig beim Mandanten"_ansi, "Laufwerk A:")});
      EXPECT_EQ(HostBytes(diskette), file);
    }
    EXPECT_FALSE(fs::exists(run));
  }
  EXPECT_GT(n, 5);  // the file, a mark for each order and the diskette
}

TEST_F(DtaDiskette, AFileOfTheDayIsKeptBesideALaterOneAndTheButtonWritesTheDisketteAgain) {
  DtaBookingRecord earlier = Order(0, 5, "Früher"_ansi);
  earlier.flags = kDtaExecuted;
  PutOrders({earlier, Order(1, 6, "Heute")});
  // Any bytes will do: a file of the day keeps its name whatever it holds, and the new one goes to
  // DTB.
  PutHostBytes(copy, "die Bank hat sie schon");
  // The diskette is removed after the first write, so the second click must bring it back. It does
  // so without a new message and without a third file.
  Run(MenuIndex::kTransferDiskette, {Click(kWrite), Drive("A"),
                                     Answer("UE150396.DTA von heute bleibt erhalten.\n"
                                            "Die Datei dieser Diskette heißt UE150396.DTB."_ansi,
                                            "OK"),
                                     [this] { fs::remove(diskette); }, Click(kWrite), Drive("A")});
  EXPECT_EQ(HostBytes(copy), "die Bank hat sie schon");
  const std::string later = ExpectedFile(DtausKind::kTransfers, {Stored()[1]});
  EXPECT_EQ(HostBytes(clientDir / "UE150396.DTB"), later);
  EXPECT_EQ(HostBytes(diskette), later);
  EXPECT_EQ(FilesBelow(clientDir).size(), 4u);  // the orders, the configuration and the two files
}

TEST_F(DtaDiskette, ARunCutShortWhileMarkingIsUndoneAndOneCutShortAfterIsFinished) {
  std::vector<DtaBookingRecord> orders;
  for (int n = 0; n < 5; ++n) orders.push_back(Order(n, n + 1, "Nr. " + std::to_string(n)));
  const std::string file = ExpectedFile(DtausKind::kTransfers, orders);
  // Puts the state of a run that noted five orders, wrote its file and then marked the first few.
  // The diskette holds 300 bytes, which ends inside the first C record.
  const auto cutShort = [&](int marked) {
    std::vector books = orders;
    for (int n = 0; n < marked; ++n) books[n].flags = kDtaExecuted;
    PutOrders(books);
    PutHostBytes(copy, file);
    PutHostBytes(diskette, file.substr(0, 300));
    PutHostBytes(run, RunNoteBytes("UE150396.DTA\r\nMARKIEREN\r\n0\r\n1\r\n2\r\n3\r\n4\r\n"));
  };
  const auto expectWritten = [&] {
    EXPECT_THAT(Stored(), testing::Each(testing::Field(&DtaBookingRecord::flags, kDtaExecuted)));
    EXPECT_EQ(HostBytes(copy), file);
    EXPECT_EQ(HostBytes(diskette), file);
    EXPECT_FALSE(fs::exists(run));
  };

  // Two of five are marked: the run is undone, all five are open again, and copy and note are
  // gone. The next run can therefore use the same name, as expectWritten checks.
  cutShort(2);
  Play(FinishInterruptedRuns, {Answer("UE150396.DTA wurde zuletzt nicht fertig", "OK")});
  EXPECT_THAT(Described(), ElementsAre("0 0 Nr. 0 1000/20050550 1; 1234567/37050198",
                                       "1 0 Nr. 1 1001/20050550 2; 1234567/37050198",
                                       "2 0 Nr. 2 1002/20050550 3; 1234567/37050198",
                                       "3 0 Nr. 3 1003/20050550 4; 1234567/37050198",
                                       "4 0 Nr. 4 1004/20050550 5; 1234567/37050198"));
  EXPECT_FALSE(fs::exists(copy));
  EXPECT_FALSE(fs::exists(run));
  Run(MenuIndex::kTransferDiskette, {Click(kWrite), Drive("A")});
  expectWritten();

  // All five are marked, so the run is finished, not undone. The command settles it first and then
  // finds no order left.
  cutShort(5);
  Play(FromMenu(MenuIndex::kTransferDiskette),
       {Answer("vollständig beim Mandanten"_ansi, "Laufwerk A:"),
        Answer("Keine DTA-Buchung", "Abbruch")});
  expectWritten();

  // Four of five still counts as cut short. Here the diskette command itself settles the run, and
  // its window then opens with all five orders to write.
  cutShort(4);
  Run(MenuIndex::kTransferDiskette,
      {Answer("Ich habe die Datei gelöscht"_ansi, "OK"), Click(kWrite), Drive("A")});
  expectWritten();
}

// Damaged, cut by a power cut, or copied from another client, a note says nothing that may be
// trusted: it is kept, the user is told once, and nothing changes until the user lets a new run
// begin over it.
TEST_F(DtaDiskette, ANoteThatCannotBeUsedChangesNothingAndNoRunBeginsOverItUnasked) {
  const std::string body = Noted("MARKIEREN", {10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
  std::vector notes = DamagedRunNotes(body);
  notes.emplace_back("another client's", ForeignRunNote(body));
  // Order 3 went out with the sent file, 15 belongs to the cut one, and the last two lines name no
  // order. Acting on such a list would open an order that the bank already has.
  notes.emplace_back("holding a sent file's orders", Noted("MARKIEREN", {3, 15}) + "-5\r\n1e9\r\n");
  notes.emplace_back("a directory", "");
  const fs::path aside = clientDir / "DTAUS.001";
  for (const auto& [what, bytes] : notes) {
    SCOPED_TRACE(what);
    const TwoRuns runs = PutTwoRuns();
    // These are left by the round before. The note kept aside may be a directory with something in
    // it, which needs remove_all.
    fs::remove(clientDir / "UE150396.DTC");
    fs::remove_all(aside);
    fs::remove_all(run);
    if (what == "a directory") {
      // Something inside keeps a plain remove from clearing the directory away.
      fs::create_directories(run / "Inhalt");
    } else {
      PutHostBytes(run, bytes);
    }
    const std::vector<int> flags = Flags();
    // Runs after the start and again after the user's "Nein", so neither may change a mark, a file
    // or the note.
    const auto expectUnchanged = [&] {
      EXPECT_EQ(Flags(), flags);
      EXPECT_EQ(HostBytes(copy), runs.sent);
      EXPECT_EQ(HostBytes(second), runs.cut);
      EXPECT_EQ(HostBytes(diskette), runs.sent);
      EXPECT_TRUE(fs::is_directory(run) || HostBytes(run) == bytes);
    };

    // A note of another client can be read and gets its own text; the others share one.
    const char* told =
        what == "another client's" ? "anderen Mandanten" : "nicht vollständig lesen"_ansi;
    Play(FinishInterruptedRuns, {Answer("Die Notiz DTAUS.RUN", "OK")});
    expectUnchanged();
    // Told once; a new run asks.
    Run(MenuIndex::kTransferDiskette,
        {Click(kWrite), Answer(told, "Nein"), [&] { expectUnchanged(); }, Click(kWrite),
         Answer("als DTAUS.001 erhalten", "Ja"), Drive("A"), Answer("bleibt erhalten", "OK")});
    // After "Ja" the note is moved to DTAUS.001 with the same bytes, and the new run has put its
    // own note away.
    EXPECT_TRUE(fs::is_directory(aside) || HostBytes(aside) == bytes);
    EXPECT_FALSE(fs::exists(run));
    // The new run takes what is open in the books, 15 to 19. Orders 10 to 14 keep their marks,
    // since the note that could have opened them is not used. DTA and DTB are taken, so the file
    // becomes DTC.
    const std::span open(runs.orders.begin() + 15, runs.orders.end());
    EXPECT_EQ(HostBytes(diskette), ExpectedFile(DtausKind::kTransfers, {open.begin(), open.end()}));
    EXPECT_EQ(HostBytes(clientDir / "UE150396.DTC"), HostBytes(diskette));
    EXPECT_EQ(HostBytes(copy), runs.sent);
  }
}

// A recurring order goes to the bank in the same C record every month. Undone, a run puts back what
// it noted of each order, so this month's rent is open again whatever last month's file holds:
// after a kill while marking, and when a mark cannot be stored.
TEST_F(DtaDiskette, AnUndoneRunOpensARecurringOrderThatAnEarlierFileHoldsToo) {
  DtaBookingRecord february = Order(0, 650, "Vermieter");
  february.flags = kDtaExecuted;
  DtaBookingRecord march = february;
  march.nummer = 1;
  march.flags = 0;
  const DtaBookingRecord power = Order(2, 7, "Strom");
  const fs::path sent = clientDir / "UE150296.DTA";
  const std::string thisMonth = ExpectedFile(DtausKind::kTransfers, {march, power});
  // Bytes 128 to 383 are the first C record. This makes sure of the premise: if the two differed,
  // the test would prove nothing.
  ASSERT_EQ(thisMonth.substr(128, 256),
            ExpectedFile(DtausKind::kTransfers, {february}).substr(128, 256));

  for (const bool killed : {true, false}) {
    SCOPED_TRACE(killed ? "killed while marking" : "a mark not stored");
    PutHostBytes(sent, ExpectedFile(DtausKind::kTransfers, {february}));
    fs::remove(copy);
    if (killed) {
      DtaBookingRecord marked = march;
      marked.flags = kDtaExecuted;
      PutOrders({february, marked, power});
      PutHostBytes(copy, thisMonth);
      // Each line has the order's number and the flags it had before the run: "1 0" says that
      // order 1 was open. Undoing needs no look into any file.
      PutHostBytes(run, RunNoteBytes("UE150396.DTA\r\nMARKIEREN\r\n1 0\r\n2 0\r\n"));
      Play(FinishInterruptedRuns, {Answer("sind wieder", "OK")});
    } else {
      PutOrders({february, march, power});
      // The writes before it note the run, write the file and mark the rent.
      Run(MenuIndex::kTransferDiskette, {[] { FailNthWrite(4); }, Click(kWrite), Drive("A"),
                                         Answer("nicht speichern", "Abbruch")});
      FailNthWrite(0);
    }
    // February stays executed, and March and the power bill are open. The same result is expected
    // of both ways of failing.
    EXPECT_EQ(Flags(), std::vector<int>({kDtaExecuted, 0, 0}));
    EXPECT_FALSE(fs::exists(run));
    EXPECT_FALSE(fs::exists(copy));

    Run(MenuIndex::kTransferDiskette, {Click(kWrite), Drive("A")});
    EXPECT_EQ(HostBytes(diskette), thisMonth);
    EXPECT_EQ(Flags(), std::vector<int>({kDtaExecuted, kDtaExecuted, kDtaExecuted}));
    // The new run adds a file of its own day and leaves last month's as it was.
    EXPECT_EQ(HostBytes(sent), ExpectedFile(DtausKind::kTransfers, {february}));
  }
}

TEST_F(DtaDiskette, AnUndoThatFailsIsToldAndTheCommandDoesNotGoOn) {
  PutTwoRuns();
  // The note names 10 to 19, of which 10 to 14 are marked, so settling has to open five orders
  // again.
  PutHostBytes(run, RunNoteBytes(Noted("MARKIEREN", {10, 11, 12, 13, 14, 15, 16, 17, 18, 19})));
  bool ran = true;
  Play(
      [&] {
        FailNthWrite(2);  // the first takes the network lock
        // Settling comes before the command's own window. As it fails, the command returns false
        // and the window for the orders does not open.
        ran = CommandDispatcher(MenuIndex::kDtaBookings);
      },
      {Answer("nicht speichern", "Abbruch"),
       Answer("eine DTA-Diskette, die zuletzt nicht fertig wurde", "OK")});
  FailNthWrite(0);
  EXPECT_FALSE(ran);
  // The note must stay, since nothing else says which orders are still to be opened. The next
  // start succeeds with it.
  EXPECT_TRUE(fs::exists(run));
  Play(FinishInterruptedRuns, {Answer("UE150396.DTB wurde zuletzt nicht fertig", "OK")});
  // Orders 0 to 9 belong to the sent file and stay executed; all of the second run are open and
  // its file is gone.
  std::vector<int> flags(20, 0);
  std::fill_n(flags.begin(), 10, kDtaExecuted);
  EXPECT_EQ(Flags(), flags);
  EXPECT_FALSE(fs::exists(second));
}

// Once every order of a run is marked, its file may be at the bank: the run is never undone, also
// when the user opens one of its orders again meanwhile, and its file is offered until the user
// writes it or plainly declines.
TEST_F(DtaDiskette, ARunWhoseOrdersWereAllMarkedIsNeverUndoneAndItsFileWaitsForTheDiskette) {
  std::vector<DtaBookingRecord> orders;
  for (int n = 0; n < 5; ++n) orders.push_back(Order(n, n + 1, "Nr. " + std::to_string(n)));
  const std::string file = ExpectedFile(DtausKind::kTransfers, orders);
  // Marks every order, leaves out the diskette and notes the run with the given step. The marked
  // books are returned so that the test can change one of them.
  const auto putRun = [&](std::string_view step) {
    std::vector books = orders;
    for (DtaBookingRecord& order : books) order.flags = kDtaExecuted;
    PutOrders(books);
    PutHostBytes(copy, file);
    fs::remove(diskette);
    PutHostBytes(run, RunNoteBytes(Noted(step, {0, 1, 2, 3, 4}, "UE150396.DTA")));
    return books;
  };
  // Declining the drive alone does not drop the offer. A second question asks whether to offer the
  // file later, and its "Ja" keeps the note.
  const Step offered = Answer("vollständig beim Mandanten"_ansi, "Abbruch");
  const Step later = Answer("später noch einmal"_ansi, "Ja");

  // A run may be cut after its last mark and before it notes the next step, so MARKIEREN with all
  // orders marked has to be treated like DISKETTE.
  for (const char* step : {"MARKIEREN", "DISKETTE"}) {
    SCOPED_TRACE(step);
    std::vector books = putRun(step);
    // This start finds all orders marked; order 2 is opened afterwards. From then on the marks
    // look like those of a run cut short while marking.
    Play(FinishInterruptedRuns, {offered, later});
    // The user opens an order of the file again, in the booking editor say.
    books[2].flags = 0;
    PutOrders(books);
    Run(MenuIndex::kTransferDiskette, {offered, later});
    Edit(MenuIndex::kDtaBookings, {});
    // Order 2 alone is open, as the user left it. Undoing would have opened the other four as
    // well, and the copy would be gone.
    EXPECT_EQ(Flags(),
              std::vector<int>({kDtaExecuted, kDtaExecuted, 0, kDtaExecuted, kDtaExecuted}));
    EXPECT_EQ(HostBytes(copy), file);
    Play(FinishInterruptedRuns, {Answer("vollständig beim Mandanten"_ansi, "Laufwerk A:")});
    EXPECT_EQ(HostBytes(diskette), file);
    EXPECT_FALSE(fs::exists(run));
  }

  // "Nein" to the second question ends the offer: the note goes, the copy stays, and the last
  // start asks nothing.
  putRun("DISKETTE");
  Play(FinishInterruptedRuns, {offered, Answer("später noch einmal"_ansi, "Nein")});
  EXPECT_FALSE(fs::exists(run));
  EXPECT_EQ(HostBytes(copy), file);
  Play(FinishInterruptedRuns, {});
}

// The program starts in the client it last ended in, so a run cut short in another waits there:
// until the user switches to that client, whose notes are then settled.
TEST_F(DtaDiskette, ARunOfAnotherClientIsSettledWhenTheUserSwitchesToIt) {
  const fs::path other = programDir / "ANDERE";
  std::vector<ClientRecord> clients = HostRecords<ClientRecord>(programDir / kClientFileName);
  // A copy of the first client with a number and a directory of its own. The directory is written
  // as the program sees it and is the folder ANDERE below programDir.
  clients.push_back(clients[0]);
  clients[1].nummer = 1;
  clients[1].directory = "C:\\KOB_EA\\ANDERE";
  PutHostRecords(programDir / kClientFileName, clients);
  std::vector<DtaBookingRecord> orders;
  for (int n = 0; n < 3; ++n) orders.push_back(Order(n, n + 1, "Nr. " + std::to_string(n)));
  const std::string file = ExpectedFile(DtausKind::kTransfers, orders);
  // Marked after the file has been built, so the books show a finished marking with just the
  // diskette missing.
  for (DtaBookingRecord& order : orders) order.flags = kDtaExecuted;
  PutHostRecords(other / kDtaBookingFileName, orders);
  PutHostBytes(other / "UE150396.DTA", file);
  // Written there, so the other client's own.
  PutHostBytes(other / "DTAUS.RUN", ForeignRunNote(Noted("DISKETTE", {0, 1, 2}, "UE150396.DTA")));

  // An empty list of steps: this start settles the client it opens and asks nothing about the
  // other.
  Play(FinishInterruptedRuns, {});
  EXPECT_FALSE(fs::exists(diskette));
  // Switching to the second client in the list brings up the offer at once, without a new start or
  // a command for the diskette.
  Play(FromMenu(MenuIndex::kClients), {Choose(kClientList, 1), Alt('w'),
                                       Answer("vollständig beim Mandanten"_ansi, "Laufwerk A:")});
  EXPECT_EQ(HostBytes(diskette), file);
  EXPECT_FALSE(fs::exists(other / "DTAUS.RUN"));
}

TEST_F(DtaDiskette, WhatARunWritesHoldsThroughAPowerCut) {
  PutOrders({Order(0, 5, "Eins"), Order(1, 6, "Zwei"), Order(2, 7, "Drei")});
  // Switched on after the orders are in place, so the record covers the run and not its
  // preparation.
  RecordFileOperations(true);
  Run(MenuIndex::kTransferDiskette, {Click(kWrite), Drive("A")});
  const std::vector<FileEvent> events = RecordedFileOperations();
  RecordFileOperations(false);
  EXPECT_EQ(HostBytes(diskette), HostBytes(copy));
  ExpectPowerCutSafe(events, run, {{clientDir / kDtaBookingFileName, diskette}});
}

TEST_F(DtaDiskette, ARunThatCouldNotBeUndoneIsUndoneBeforeTheNext) {
  const std::vector orders{Order(0, 5, "Eins"), Order(1, 6, "Zwei"), Order(2, 7, "Drei")};
  PutOrders(orders);
  const Step notSaved = Answer("nicht speichern", "Abbruch");
  // The second mark fails, and so does opening the first again.
  Run(MenuIndex::kTransferDiskette,
      {[] { FailNthWrite(4); }, Click(kWrite), Drive("A"), [] { FailNthWrite(1); }, notSaved,
       notSaved, [this] { EXPECT_TRUE(fs::exists(run)); }, Click(kWrite),
       Answer("nicht fertig", "OK"), Drive("A")});
  // The file holds all three orders, so the one whose mark could not be taken back went out with
  // the rest, once.
  const std::string file = ExpectedFile(DtausKind::kTransfers, orders);
  EXPECT_EQ(HostBytes(copy), file);
  EXPECT_EQ(HostBytes(diskette), file);
  EXPECT_THAT(Stored(), testing::Each(testing::Field(&DtaBookingRecord::flags, kDtaExecuted)));
  EXPECT_FALSE(fs::exists(run));
  // Undoing the first attempt removed its file and freed the name. A DTB here would mean that the
  // same orders stood in two files.
  EXPECT_FALSE(fs::exists(clientDir / "UE150396.DTB"));
}

// The file stays offered until a copy on a diskette is whole, and a failed copy says where it is.
TEST_F(DtaDiskette, AFailedCopyToTheDisketteLeavesTheOrdersMarkedAndTheFileOffered) {
  // Drive B is a folder that does not exist yet, so a write to it fails by itself without
  // FailNthWrite.
  setenv("KOB_DRIVE_B", (home / "unplugged").c_str(), 1);
  const std::vector orders{Order(0, 5, "Gut", true)};
  PutOrders(orders);
  const std::string file = ExpectedFile(DtausKind::kDebits, orders);
  const Step notThere =
      Answer("LA150396.DTA ist nicht auf der Diskette.\nSie steht im Verzeichnis", "OK");
  // Each try brings two messages, the error and where the file is. Between them the voucher can be
  // printed, since the client's copy is whole, and the note is still there. The second click tries
  // the diskette again for the same file.
  Run(MenuIndex::kDebitDiskette,
      {Click(kWrite), Drive("B"), Answer("nicht speichern", "Abbruch"), notThere, Click(kVoucher),
       PrintToPdf(pdf), [&] { EXPECT_TRUE(fs::exists(run)); }, Click(kWrite), Drive("B"),
       Answer("nicht speichern", "Abbruch"), notThere});
  EXPECT_EQ(HostBytes(clientDir / "LA150396.DTA"), file);
  // The flags 3 show that the debit stays executed: the file is complete, and just its way to the
  // diskette is open.
  EXPECT_THAT(Described(), ElementsAre("0 3 Gut 1000/20050550 5; 1234567/37050198"));
  EXPECT_THAT(PdfText(pdf), testing::HasSubstr("LA150396.DTA"));

  // Offered at the next start, and written with the drive plugged in.
  fs::create_directories(home / "unplugged");
  Play(FinishInterruptedRuns, {Answer("vollständig beim Mandanten"_ansi, "Laufwerk B:")});
  EXPECT_EQ(HostBytes(home / "unplugged" / "DTAUS0.TXT"), file);
  EXPECT_FALSE(fs::exists(run));
}

// A run killed before its diskette whose file has gone since: the copy fails on a cause of its own,
// the message names that one, and the offer stays until the file is back and written.
TEST_F(DtaDiskette, AnOfferedFileThatHasGoneStaysOfferedAndTheMessageNamesItsOwnError) {
  std::vector orders{Order(0, 5, "Eins"), Order(1, 6, "Zwei")};
  const std::string file = ExpectedFile(DtausKind::kTransfers, orders);
  for (DtaBookingRecord& order : orders) order.flags = kDtaExecuted;
  PutOrders(orders);
  // The note names a file that is not put in place, while the marks say that the run got as far as
  // its diskette.
  PutHostBytes(run, RunNoteBytes(Noted("DISKETTE", {0, 1}, "UE150396.DTA")));
  // An error of an earlier call, which is not this one's.
  EXPECT_FALSE(Succeeds([] { throw RunTimeError(ErrorNumber::kPathNotFound); }));

  const Step offered = Answer("vollständig beim Mandanten"_ansi, "Laufwerk A:");
  // Error 53 is that of the missing file. A message built from the last error recorded would name
  // the missing path instead.
  Play(FinishInterruptedRuns, {offered, Answer("Fehler 53: Datei nicht gefunden", "Abbruch"),
                               Answer("Ich finde sie nicht mehr im Verzeichnis", "OK")});
  EXPECT_TRUE(fs::exists(run));
  EXPECT_FALSE(fs::exists(diskette));

  PutHostBytes(copy, file);
  // With the file back, the same offer goes through without a further message, and the note is
  // cleared away.
  Play(FinishInterruptedRuns, {offered});
  EXPECT_EQ(HostBytes(diskette), file);
  EXPECT_FALSE(fs::exists(run));
}

}  // namespace
}  // namespace kob
