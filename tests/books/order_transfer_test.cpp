#include <map>
#include <set>

#include "books/records/sister_records.h"
#include "books/rules/order_sums.h"
#include "books/windows/booking_mask.h"
#include "frame/app/commands.h"
#include "frame/settings/config.h"
#include "frame/settings/tagged_file.h"
#include "tests/support/books.h"
#include "tests/support/run_notes.h"
#include "tests/support/sister_orders.h"

namespace kob {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

constexpr ControlId kDateEdit = 105, kAccountBox = 120, kMoneyBox = 121, kDirectoryButton = 123;
constexpr ControlId kRateBox = 125, kPaymentBox = 126;

class OrderTransfer : public BooksTest {
 protected:
  OrderTransfer() { PutSisterProduct(sister, kPricesIncludeVat); }

  void PutSettings(const char* name, int priceMode) const {
    PutSisterSettings(sister / name, priceMode);
  }
  void PutOrders(const std::vector<Order>& orders, const std::string& stem = "ORDHD",
                 const std::string& lineStem = "LINES") const {
    PutSisterOrders(sister, orders, stem, lineStem);
  }
  std::string Marks() const { return TransferMarks(sister); }

  // Takes the steps in the transfer dialog, and leaves the editor when it is back.
  static void Transfer(std::vector<Step> steps, const char* answer = "Aufträge"_ansi,
                       char letter = 'f') {
    steps.insert(steps.begin(), {Alt(letter), Answer("importieren", answer)});
    steps.insert(steps.end(), {ExpectTitle("Buchen ["), Press(Key::kEscape)});
    Play(FromMenu(MenuIndex::kBookings), steps);
  }

  // Transfers with the n-th write from the start of the run failing, and answers how often the
  // user was told that something could not be stored.
  static int TransferFailingWrite(int n) {
    int complaints = 0;
    bool started = false;
    SetIdleHook([&] {
      if (started) {
        complaints += TopWindowText().find("Sehr wichtig") != std::string::npos;
        InjectKey(Key::kEscape);
      } else if (TopWindowTitle().starts_with("Buchen")) {
        InjectAccessLetter('f');
      } else {
        started = TopWindowTitle().starts_with("Auftr");
        if (started) FailNthWrite(n);
        InjectKey(Key::kEnter);
      }
    });
    complaints += CommandDispatcher(MenuIndex::kBookings) ? 0 : 1;
    SetIdleHook(nullptr);
    return complaints;
  }
  // One order, marked without its booking and noted, as a kill between the two leaves it.
  void LeaveOneOrderMarkedAndNoted() const {
    PutSettings("KOBFAKT.CFG", kPricesPlusVat);
    for (int n = 1; !fs::exists(note) || fs::is_empty(note); ++n) {
      ASSERT_LT(n, 30) << "no write leaves the run noted";
      PutOrders({{{{kFull, 1}}, 1}});
      TransferFailingWrite(n);
      FailNthWrite(0);
    }
    ASSERT_EQ(StoredBookings().size(), 0);
    auto extras = HostRecords<OrderExtraRecord>(sister / "ORDHD2.KDT");
    extras[0].flags.Set(kTransferredFlag);
    PutHostRecords(sister / "ORDHD2.KDT", extras);
  }
  // Two orders, the first booked and marked and the run's note left, as a run cut short after it
  // leaves them.
  void CutShortAfterTheFirstOfTwo() {
    PutSettings("KOBFAKT.CFG", kPricesPlusVat);
    for (int n = 1; !fs::exists(note) || Marks() != "x-"; ++n) {
      ASSERT_LT(n, 30) << "no write leaves the first order booked and the run open";
      PutOrders({{{{kFull, 1}}, 1}, {{{kFull, 1}}, 1}});
      PutBookings({});
      fs::remove(note);
      TransferFailingWrite(n);
      FailNthWrite(0);
    }
  }
  static void ExpectOwnSettings() {
    EXPECT_EQ(gVatRates[0], "15");
    EXPECT_EQ(gSettingsBytes[kVatMode], kPricesIncludeVat);
  }

  const fs::path sister = home / "FAKT";
  const fs::path note = clientDir / "UEBERNAH.RUN";
  const Step ok = Click("OK");
  const Step closeList = [] {
    ExpectTitle("die gebucht wurden")();
    Press(Key::kEscape)();
  };
};

TEST_F(OrderTransfer, TheSumsOfALineChain) {
  PutOrders({{{{kFull, 11.5, 2}}, 0},
             {{{kPerHundred, 500, 2, 10, 3}, {kDamaged, 3}, {kNoRecord, 9}, {kFull, 9}}, 0}});
  auto lines = HostRecords<OrderLineRecord>(sister / "LINES.KDT");
  lines[0].nextLine = 0;
  PutHostRecords(sister / "LINES.KDT", lines);
  gSisterMasterDir = gSisterOrderDir = gInvoicingPath;
  OpenOrderLineFiles();
  OpenArticleFile();

  const struct {
    double firstLine;
    uint8_t mode;
    Customer customer;
    std::vector<double> payableVatTotalNetGross;
  } cases[] = {
      {0, kPricesIncludeVat, kPlain, {23, 3, 23, 20, 23}},
      {0, kPricesIncludeVat, kExempt, {20, 0, 23, 0, 0}},
      {0, kPricesPlusVat, kPlain, {26.45, 3.45, 26.45, 23, 26.45}},
      {0, kPricesPlusVat, kExempt, {23, 0, 23, 0, 0}},
      {1, kPricesPlusVat, kPlain, {34.5, 4.5, 34.5, 30, 34.5}},
  };
  for (const auto& [first, mode, customer, expected] : cases) {
    gSettingsBytes[kVatMode] = mode;
    gCustomerRec.mwst = customer == kExempt ? kVatExempt : 0;
    const OrderTotals totals = OrderLineTotals(first);
    EXPECT_EQ((std::vector{OrderChainTotal(first), OrderChainVat(first), totals.total,
                           totals.byRate[0].net, totals.byRate[0].gross}),
              expected);
  }
}

TEST_F(OrderTransfer, BooksEveryCompletedOrderOnce) {
  gTransferMoneyAccounts[2] = kBank;
  PutOrders({
      {.lines = {{kFull, 119}}, .paid = 119, .shipping = "Bar auf RECHNUNG"},
      {.lines = {{kFull, 119}}, .paid = 59.5, .open = 70.5, .shipping = "per Barzahlung"},
      {{{kFull, 60}, {kReduced, 40}}, 50},
      {.lines = {{kFull, 119}}, .paid = 100, .customer = kExempt},
      {.lines = {{kDirectReduced, 107}}, .paid = 107, .customer = kNoRecord},
      {.lines = {{kFull, 1}}, .paid = 1, .number = " **gelöscht**"_ansi},
      {.lines = {{kFull, 1}}, .paid = 1, .status = kInvoicePrinted},
      {{{kFull, 119}, {kReduced, -119}}, 0},
  });
  const std::string heads = HostBytes(sister / "ORDHD.KDT");
  const std::vector<std::string> expected = {
      "1 01.02.1996 2/1 100+19=119 Aufnr.A Rechnr.0",
      "2 01.02.1996 2/0 50+9.5=59.5 *Aufnr.A Rechnr.1*",
      "3 01.02.1996 2/0 25.21+4.79=30 Splittung:1 Au:A Re:2",
      "4 01.02.1996 3/0 18.69+1.31=20 Splittung:2 Au:A Re:2",
      "5 01.02.1996 2/0 100+0=100 *Aufnr.A Rechnr.3*",
      "6 01.02.1996 3/0 100+7=107 Aufnr.A Rechnr.4",
      "7 01.02.1996 2/0 100+19=119 Splittung:1 Au:A Re:7",
      "8 01.02.1996 3/0 -111.21+-7.79=-119 Splittung:2 Au:A Re:7",
  };
  Transfer({ExpectTitle("Aufträge aus KOB-Faktura"_ansi), ok, ExpectText("per Barzahlung"),
            closeList, ExpectTitle("Buchen [8]")});
  EXPECT_EQ(StoredBookings(), expected);
  EXPECT_EQ(Marks(), "xxxxx--x");
  EXPECT_EQ(HostBytes(sister / "ORDHD.KDT"), heads);
  ExpectOwnSettings();

  Transfer({ok});
  EXPECT_EQ(StoredBookings(), expected);
  RevertConfig();
  EXPECT_EQ(gNextBookingNumber, 9);
  ExpectOwnSettings();
}

TEST_F(OrderTransfer, PurchasesAndTillReceiptsHaveFilesOfTheirOwn) {
  PutOrders({{.lines = {{kFull, 119}}, .paid = 119, .number = "B"}}, "PURCH");
  PutOrders({{.lines = {{kReduced, 100}}, .paid = 107, .number = "K"}}, "TILLO", "TILLL");
  PutSettings("KOBKASSE.CFG", kPricesPlusVat);
  Transfer({ExpectTitle("Bestellungen aus KOB-Faktura"), ok, ExpectText("Bestellung erhalten"),
            closeList, Alt('e'), Answer("KOB-Kasse", "Ja"), ExpectTitle("aus KOB-Kasse"), ok,
            closeList, Click(kTillTransferButton), Answer("KOB-Kasse", "Nein"),
            Click(kInvoicingTransferButton), Answer("KOB-Faktura", "Abbruch")},
           "Bestellungen");
  EXPECT_THAT(StoredBookings(), ElementsAre("1 01.02.1996 2/0 100+19=119 Aufnr.B Rechnr.0",
                                            "2 01.02.1996 3/0 100+7=107 Aufnr.K Rechnr.0"));
  ExpectOwnSettings();
}

TEST_F(OrderTransfer, ThePeriodIsThatOfCompletionUnlessInvoicesCount) {
  PutOrders({{.lines = {{kFull, 1}}, .paid = 1, .completed = "30.09.1995"},
             {.lines = {{kFull, 1}}, .paid = 1, .completed = "01.10.1995"},
             {.lines = {{kFull, 1}}, .paid = 1, .completed = "", .status = kInvoicePrinted},
             {.lines = {{kFull, 1}}, .paid = 1, .completed = "01.10.1995", .status = 0}});
  // A day that does not exist is refused and the date before it comes back; one written short is
  // shown in full, to be confirmed once more.
  Transfer({Click("dieses Quartal"), Fill(kDateEdit, "31.02.1995\n"), Answer("Datum", "Abbruch"),
            [] { EXPECT_EQ(ControlText(kDateEdit), "15.03.1996"); }, Fill(kDateEdit, "1.12.95\n"),
            [] { EXPECT_EQ(ControlText(kDateEdit), "01.12.1995"); }, ok, closeList});
  EXPECT_EQ(Marks(), "-x--");
  Transfer({Click("Rechnung gedruckt"), Click("diesen Monat"), Fill(kDateEdit, "01.11.1995\n"),
            closeList});
  EXPECT_EQ(Marks(), "xxx-");
  EXPECT_THAT(StoredBookings().back(), testing::StartsWith("3 15.11.1995"));
}

// "Abbruch" keeps none of the accounts chosen, nor the directory, so the next run and the
// configuration written at exit do not use them.
TEST_F(OrderTransfer, EachCaseKeepsItsAccountUnlessTheDialogEndsOnAll) {
  PutOrders({{{{kFull, 119}}, 119}});
  gChartSortOrder = AccountSortOrder::kUnsorted;
  gTransferVatAccounts.fill(kNoRecord);
  gTransferMoneyAccounts.fill(kNoRecord);
  const std::string directory = gInvoicingPath;
  const std::vector<Step> choices = {
      Choose(kAccountBox, 0), Choose(kRateBox, 2),    Choose(kAccountBox, 1),
      Choose(kRateBox, 1),    Choose(kAccountBox, 2), Choose(kPaymentBox, 3),
      Choose(kMoneyBox, 1),   Choose(kPaymentBox, 0), Choose(kMoneyBox, 2)};
  std::vector<Step> cancelled = choices;
  cancelled.insert(cancelled.end(),
                   {Click(kDirectoryButton), Click("Wählen"_ansi), Click("Abbruch")});
  fs::current_path(home);
  Transfer(cancelled);
  EXPECT_THAT(gTransferVatAccounts, testing::Each(kNoRecord));
  EXPECT_THAT(gTransferMoneyAccounts, testing::Each(kNoRecord));
  EXPECT_EQ(gInvoicingPath, directory);

  std::vector<Step> confirmed = choices;
  confirmed.insert(confirmed.end(), {ok, closeList});
  Transfer(confirmed);
  EXPECT_THAT(std::span(gTransferVatAccounts).first(4),
              ElementsAre(kSales, kGoods, kReducedSales, kNoRecord));
  EXPECT_THAT(gTransferMoneyAccounts, testing::Each(kBank));
}

// The transfer closes the booking window: a booking begun there is booked first or dropped, as
// the user says, and "Abbruch" stays with it.
TEST_F(OrderTransfer, ABookingBegunIsBookedOrDroppedAsTheUserSays) {
  PutOrders({{{{kFull, 119}}, 119}});
  const Step transfer = Alt('f'), orders = Answer("importieren", "Aufträge"_ansi);
  Play(FromMenu(MenuIndex::kBookings),
       {Type("\n\n4210\nmiete\n\n\n500"), transfer, orders, Answer("begonnene Buchung", "Abbruch"),
        ExpectText("Miete"), transfer, orders, Answer("begonnene Buchung", "Ja"),
        ExpectTitle("aus KOB-Faktura"), ok, closeList, ExpectTitle("Buchen ["),
        Type("\n\n4210\nverworfen\n\n\n7"), transfer, orders, Answer("begonnene Buchung", "Nein"),
        ok, ExpectTitle("Buchen ["), Press(Key::kEscape)});
  const auto stored = StoredBookings();
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0], "1 15.03.1996 5/-1 500+0=500 Miete");
  EXPECT_THAT(stored[1], testing::HasSubstr("100+19=119"));
}

TEST_F(OrderTransfer, TheDirectoryComesFromTheChooser) {
  PutOrders({{{{kFull, 119}}, 119}});
  gInvoicingPath = "C:\\A&B";
  fs::current_path(sister);
  Transfer({Click(kDirectoryButton), Click("Abbruch"),
            [] { EXPECT_EQ(ControlText(kDirectoryButton), "C:\\A&&B"); }, Click(kDirectoryButton),
            Click("Wählen"_ansi), ok, closeList});
  RevertConfig();
  EXPECT_EQ(gInvoicingPath, "C:\\FAKT");
}

// Without its lines an order would be booked without VAT, without its articles at a wrong rate.
TEST_F(OrderTransfer, ADirectoryThatLacksAFileOrHoldsOneCutShortIsNamedAndLeftAsItWas) {
  const auto removed = [this](const char* name) {
    return [this, name] { fs::remove(sister / name); };
  };
  const auto cut = [this](const char* name, size_t bytes) {
    return [this, name, bytes] {
      const std::string whole = HostBytes(sister / name);
      PutHostBytes(sister / name, whole.substr(0, whole.size() - bytes));
    };
  };
  const struct {
    const char* file;
    std::function<void()> damage;
  } cases[] = {
      {"LINES.KDT", removed("LINES.KDT")},
      {"LINES2.KDT", removed("LINES2.KDT")},
      {"GOODS.KDT", removed("GOODS.KDT")},
      {"DIRCT.KDT", removed("DIRCT.KDT")},
      {"CUSTM.KDT", removed("CUSTM.KDT")},
      {"ORDHD2.KDT", removed("ORDHD2.KDT")},
      {"LINES.KDT", cut("LINES.KDT", 10)},
      {"LINES2.KDT", cut("LINES2.KDT", sizeof(OrderLineExtraRecord))},
      {"ORDHD2.KDT", cut("ORDHD2.KDT", sizeof(OrderExtraRecord))},
      {"LINES.KDT",
       [this] { fs::remove(sister / "LINES.KDT"), fs::create_directory(sister / "LINES.KDT"); }},
  };
  PutOrders({{{{kFull, 119}}, 119}, {{{kReduced, 107}}, 107}});
  const fs::path whole = home / "GANZ";
  fs::copy(sister, whole);
  for (const auto& [file, damage] : cases) {
    SCOPED_TRACE(file);
    fs::remove_all(sister);
    fs::copy(whole, sister);
    damage();
    std::map<std::string, std::string> before;
    for (const std::string& name : FilesBelow(sister)) {
      if (fs::is_regular_file(sister / name)) before[name] = HostBytes(sister / name);
    }
    Transfer({ok, Answer("fehlt die Datei " + std::string(file), "OK"),
              ExpectTitle("aus KOB-Faktura"), Click("Abbruch")});
    EXPECT_THAT(StoredBookings(), testing::IsEmpty());
    std::map<std::string, std::string> after;
    for (const std::string& name : FilesBelow(sister)) {
      if (fs::is_regular_file(sister / name)) after[name] = HostBytes(sister / name);
    }
    EXPECT_EQ(after, before);
    ExpectOwnSettings();
  }
}

// A new client has no booking account for any rate; the orders' rates need one each, those that
// the dialog does not offer too.
TEST_F(OrderTransfer, OkWaitsForABookingAccountForEveryRateThatTheOrdersUse) {
  gChartSortOrder = AccountSortOrder::kUnsorted;
  PutHostRecords<ArticleRecord>(sister / "GOODS.KDT", {MakeArticle("0", 1), MakeArticle("5", 1)});
  PutOrders({{{{kFull, 119}}, 119}, {{{kReduced, 50}}, 50}});
  gTransferVatAccounts.fill(kNoRecord);
  gTransferMoneyAccounts.fill(kNoRecord);
  const Step noAccount = Answer("ist kein Buchkonto festgelegt", "OK");
  const Step allPayments = [] { EXPECT_EQ(ControlText(kPaymentBox), "für alle"_ansi); };
  Transfer({allPayments, ok, ExpectText("MwSt-Satz 19 %"), noAccount, allPayments,
            ExpectTitle("aus KOB-Faktura"), Choose(kRateBox, 1), Choose(kAccountBox, 0), ok,
            noAccount, Choose(kRateBox, 0), Choose(kAccountBox, 0), ok, closeList});
  EXPECT_THAT(StoredBookings(), ElementsAre("1 01.02.1996 2/0 100+19=119 Aufnr.A Rechnr.0",
                                            "2 01.02.1996 2/0 50+0=50 Aufnr.A Rechnr.1"));
  EXPECT_EQ(Marks(), "xx");
}

// What an order brings in is booked whole or not at all: an invoice once it is paid in full, an
// order with a date that is no day of the calendar never. Neither is marked meanwhile.
TEST_F(OrderTransfer, AnOrderIsMarkedOnlyWhenAllThatItBringsInIsBooked) {
  const std::vector<Order> orders = {
      {.lines = {{kFull, 119}}, .paid = 119, .number = "leer", .completed = ""},
      {.lines = {{kFull, 119}}, .paid = 119, .number = "Feb", .completed = "31.02.2026"},
      {.lines = {{kFull, 119}}, .paid = 119, .number = "kurz", .completed = "5.1.26"},
      {.lines = {{kFull, 119}},
       .paid = 0,
       .open = 119,
       .number = "offen",
       .status = kInvoicePrinted},
      {.lines = {{kFull, 119}},
       .paid = 59.5,
       .open = 59.5,
       .number = "halb",
       .status = kInvoicePrinted},
      {.lines = {{kFull, 119}}, .paid = 119, .number = "bezahlt", .status = kInvoicePrinted},
  };
  PutOrders(orders);
  const Step allOrders = Click("alle Aufträge"_ansi);
  Transfer({allOrders, ok, ExpectText("Aufnr. leer: Datum \"\""),
            ExpectText("Aufnr. Feb: Datum \"31.02.2026\""),
            ExpectText("Aufnr. kurz: Datum \"5.1.26\""),
            Answer("Diese Aufträge kann ich nicht buchen"_ansi, "OK")});
  EXPECT_THAT(StoredBookings(), testing::IsEmpty());
  EXPECT_EQ(Marks(), "------");

  // By the invoices' own dates.
  Transfer({allOrders, Click("Rechnung gedruckt"), ok,
            ExpectText("2 Rechnungen sind noch nicht ganz bezahlt"),
            Answer("sobald sie bezahlt sind", "OK"), closeList});
  EXPECT_EQ(Marks(), "xxx--x");

  auto heads = HostRecords<OrderRecord>(sister / "ORDHD.KDT");
  for (OrderRecord& head : heads) head.beglichen = 119, head.offen = 0;
  PutHostRecords(sister / "ORDHD.KDT", heads);
  Transfer({allOrders, Click("Rechnung gedruckt"), ok, closeList});
  EXPECT_EQ(Marks(), "xxxxxx");
  const std::vector<std::string> bookings = StoredBookings();
  ASSERT_EQ(bookings.size(), 6);
  for (const std::string& booking : bookings) {
    EXPECT_THAT(booking, testing::HasSubstr("15.11.1995 2/0 100+19=119 Aufnr."));
  }
}

TEST_F(OrderTransfer, ADirectoryWithoutOrdersIsNamedAndLeftAsItWas) {
  fs::create_directory(home / "LEER");
  PutHostBytes(home / "LEER" / "CUSTM.KDT", "");
  // The first is where a fresh installation looks; it does not exist.
  for (const char* directory : {"C:\\.local\\share\\KOBFAKT", "C:\\LEER", "C:\\KOB_EA"}) {
    gInvoicingPath = directory;
    const std::string told = std::string("Im Verzeichnis\n") + directory + "\nliegen keine Auftr";
    Transfer({ok, Answer(told, "OK"), ExpectTitle("aus KOB-Faktura"), Click("Abbruch")});
  }
  EXPECT_FALSE(fs::exists(home / ".local" / "share" / "KOBFAKT"));
  EXPECT_THAT(FilesBelow(home / "LEER"), ElementsAre("CUSTM.KDT"));
  for (const char* file : {"ORDHD.KDT", "ORDHD2.KDT", "LINES.KDT", "CUSTM.KDT", "GOODS.KDT"}) {
    EXPECT_FALSE(fs::exists(programDir / file)) << file;
  }
}

// The counter's last numbers go to the first orders; the next one is not booked, and the user is
// told why.
TEST_F(OrderTransfer, AUsedUpCounterBooksNoMoreAndSaysSo) {
  PutOrders({{{{kFull, 1}}, 1}, {{{kFull, 1}}, 1}, {{{kFull, 1}}, 1}});
  gNextBookingNumber = kLastNumber - 1;
  WriteConfig();
  Transfer({ok, Answer("Die Nummern sind aufgebraucht", "Abbruch"), closeList});
  EXPECT_EQ(Marks(), "xx-");
  EXPECT_EQ(StoredBookings().size(), 2);
  EXPECT_EQ(HostRecords<BookingRecord>(clientDir / kBookingFileName).back().nummer, kLastNumber);
  EXPECT_EQ(gNextBookingNumber, kLastNumber + 1.0);
}

TEST_F(OrderTransfer, WhicheverWriteFailsAnOrderIsBookedAndMarkedOrNeither) {
  PutSettings("KOBFAKT.CFG", kPricesPlusVat);
  const std::map<std::string, size_t> bookingsFor = {
      {"---", 0}, {"x--", 1}, {"xx-", 3}, {"xxx", 4}};
  const BookingRecord earlier = Booking(1, "01.01.1996", kRent, 100, 0, "Miete");
  std::set<std::string> seen;
  for (int n = 1, failed = true; failed; ++n) {
    SCOPED_TRACE(n);
    PutOrders({{{{kFull, 1}}, 1}, {{{kFull, 1}, {kReduced, 1}}, 2}, {{{kFull, 1}}, 1}});
    PutBookings({earlier});
    gNextBookingNumber = 2;
    WriteConfig();

    const int complaints = TransferFailingWrite(n);
    failed = !WriteFailurePending();
    FailNthWrite(0);

    EXPECT_EQ(complaints, failed);
    ASSERT_TRUE(bookingsFor.contains(Marks())) << Marks();
    EXPECT_EQ(StoredBookings().size(), 1 + bookingsFor.at(Marks()));
    EXPECT_EQ(StoredBookings().at(0), Describe({earlier}).at(0));
    EXPECT_EQ(gNextBookingNumber, 2 + bookingsFor.at(Marks()));
    ExpectOwnSettings();
    seen.insert(Marks());
  }
  EXPECT_EQ(seen.size(), bookingsFor.size());
}

// A run cut short right after an order was booked leaves its note. Whatever the user changes
// before the next transfer, the order stays booked once.
TEST_F(OrderTransfer, AnOrderBookedBeforeTheRunWasCutShortStaysBookedOnceWhenItsBookingIsChanged) {
  ASSERT_NO_FATAL_FAILURE(CutShortAfterTheFirstOfTwo());
  ASSERT_EQ(StoredBookings().size(), 1);
  Play(FromMenu(MenuIndex::kBookings),
       {ExpectTitle("Buchen [1]"), Press(Key::kF2), Type("\n\n\nkorrigiert"), Alt('b'),
        ExpectTitle("Buchen [1]"), Press(Key::kEscape)});
  ASSERT_THAT(StoredBookings(), ElementsAre(testing::EndsWith("korrigiert")));

  Transfer({ok, closeList});
  EXPECT_EQ(Marks(), "xx");
  EXPECT_THAT(StoredBookings(), ElementsAre(testing::HasSubstr("Rechnr.0*korrigiert"),
                                            testing::HasSubstr("Rechnr.1")));
}

// While the note waits for a directory out of reach, the user corrects a booking that the run
// wrote: it counts as stored, so its order keeps its mark and is not booked again.
TEST_F(OrderTransfer, ABookingCorrectedWhileTheNoteWaitsKeepsItsOrderBookedOnce) {
  ASSERT_NO_FATAL_FAILURE(CutShortAfterTheFirstOfTwo());
  fs::rename(sister, home / "WEG");
  Play(FromMenu(MenuIndex::kBookings),
       {Answer("Ich kann das Verzeichnis der Aufträge nicht erreichen"_ansi, "OK"),
        ExpectTitle("Buchen [1]"), Press(Key::kF2), Type("\n\n\nkorrigiert"), Alt('b'),
        ExpectTitle("Buchen [1]"), Press(Key::kEscape)});
  ASSERT_TRUE(fs::exists(note));
  fs::rename(home / "WEG", sister);

  Transfer({ok, closeList});
  EXPECT_EQ(Marks(), "xx");
  EXPECT_THAT(StoredBookings(), ElementsAre(testing::HasSubstr("Rechnr.0*korrigiert"),
                                            testing::HasSubstr("Rechnr.1")));
}

// The bookings of a split order are synced together, so a power cut may keep the later of them and
// lose the earlier. Each is looked at on its own: the one that stands is freed with the mark taken
// back, and the next run books the order whole, once.
TEST_F(OrderTransfer, AHalfStoredSplitOrderIsFreedWholeAndBookedOnceAgain) {
  PutSettings("KOBFAKT.CFG", kPricesPlusVat);
  const Order split = {{{kFull, 1}, {kReduced, 1}}, 2};
  for (int n = 1; !fs::exists(note) || Marks() != "x-"; ++n) {
    ASSERT_LT(n, 30) << "no write leaves the split order booked and the run open";
    PutOrders({split, {{{kFull, 1}}, 1}});
    PutBookings({});
    fs::remove(note);
    TransferFailingWrite(n);
    FailNthWrite(0);
  }
  std::vector bookings = HostRecords<BookingRecord>(clientDir / kBookingFileName);
  ASSERT_EQ(bookings.size(), 2);
  const auto live = [this] {
    std::vector<std::string> kept;
    std::ranges::copy_if(StoredBookings(), std::back_inserter(kept),
                         [](const std::string& booking) { return !booking.starts_with("-1 "); });
    return kept;
  };
  for (const bool laterLost : {false, true}) {
    SCOPED_TRACE(laterLost ? "the later lost" : "the earlier lost");
    std::vector cut = bookings;
    cut[laterLost ? 1 : 0] = BookingRecord{};
    cut[laterLost ? 1 : 0].nummer = kFreeKey;
    PutHostRecords(clientDir / kBookingFileName, cut);
    const std::string noted = HostBytes(note);
    PutOrders({split, {{{kFull, 1}}, 1}});
    auto extras = HostRecords<OrderExtraRecord>(sister / "ORDHD2.KDT");
    extras[0].flags.Set(kTransferredFlag);
    PutHostRecords(sister / "ORDHD2.KDT", extras);

    Play(FromMenu(MenuIndex::kBookings), {ExpectTitle("Buchen ["), Press(Key::kEscape)});
    EXPECT_EQ(Marks(), "--");
    EXPECT_THAT(live(), testing::IsEmpty());
    Transfer({ok, closeList});
    EXPECT_EQ(Marks(), "xx");
    EXPECT_THAT(live(), ElementsAre(testing::HasSubstr("Splittung:1 Au:A Re:0"),
                                    testing::HasSubstr("Splittung:2 Au:A Re:0"),
                                    testing::HasSubstr("Rechnr.1")));
    PutHostBytes(note, noted);
  }
}

// Killed between the mark and the booking, a run leaves the order marked. While its directory
// cannot be reached the mark stays noted, and it is taken back once it can.
TEST_F(OrderTransfer, AMarkLeftWithoutItsBookingIsTakenBackOnceTheOrdersCanBeReached) {
  ASSERT_NO_FATAL_FAILURE(LeaveOneOrderMarkedAndNoted());
  fs::rename(sister, home / "WEG");
  Play(FromMenu(MenuIndex::kBookings),
       {Answer("wartet", "OK"), ExpectTitle("Buchen [0]"), Press(Key::kEscape)});
  // Told once.
  Play(FromMenu(MenuIndex::kBookings), {ExpectTitle("Buchen [0]"), Press(Key::kEscape)});
  fs::rename(home / "WEG", sister);
  Transfer({ok, closeList});
  EXPECT_EQ(Marks(), "x");
  EXPECT_THAT(StoredBookings(), ElementsAre(testing::HasSubstr("Aufnr.A Rechnr.0")));
}

// One that will not wait for a directory gone for good says so, and the mark there stays.
TEST_F(OrderTransfer, AMarkThatCannotBeTakenBackIsGivenUpOnlyWhenTheUserSaysSo) {
  ASSERT_NO_FATAL_FAILURE(LeaveOneOrderMarkedAndNoted());
  fs::rename(sister, home / "WEG");
  fs::copy(home / "WEG", home / "NEU");
  gInvoicingPath = "C:\\NEU";
  const std::string asked = "wurde nicht fertig, und ich kann es nicht erreichen";
  Play(FromMenu(MenuIndex::kBookings),
       {Answer("wartet", "OK"), ExpectTitle("Buchen [0]"), Press(Key::kEscape)});
  Transfer({ok, Answer(asked, "Nein")});
  EXPECT_TRUE(fs::exists(note));
  Transfer({ok, Answer(asked, "Ja")});
  EXPECT_FALSE(fs::exists(note));
  EXPECT_THAT(StoredBookings(), testing::IsEmpty());
}

TEST_F(OrderTransfer, WhatARunWritesHoldsThroughAPowerCut) {
  PutSettings("KOBFAKT.CFG", kPricesPlusVat);
  // More than a run books in one step.
  std::vector<Order> orders(70, {{{kFull, 1}}, 1});
  orders[1] = {{{kFull, 1}, {kReduced, 1}}, 2};
  PutOrders(orders);
  RecordFileOperations(true);
  Transfer({ok, closeList});
  const std::vector<FileEvent> events = RecordedFileOperations();
  RecordFileOperations(false);
  EXPECT_EQ(Marks(), std::string(70, 'x'));
  ExpectPowerCutSafe(events, note);
}

TEST_F(OrderTransfer, ASettlingThatFailsIsToldAndTheCommandDoesNotGoOn) {
  ASSERT_NO_FATAL_FAILURE(LeaveOneOrderMarkedAndNoted());
  bool ran = true;
  Play(
      [&] {
        FailNthWrite(2);  // the first takes the network lock
        ran = CommandDispatcher(MenuIndex::kBookings);
      },
      {Answer("eine Übernahme von Aufträgen, die zuletzt nicht fertig wurde"_ansi, "OK")});
  FailNthWrite(0);
  EXPECT_FALSE(ran);
  EXPECT_EQ(Marks(), "x");
  Play(FromMenu(MenuIndex::kBookings), {ExpectTitle("Buchen [0]"), Press(Key::kEscape)});
  EXPECT_EQ(Marks(), "-");
  EXPECT_FALSE(fs::exists(note));
}

// What a note holds before its end line, whose length it gives.
std::string NoteBody(const std::string& bytes) {
  constexpr size_t kLengthFromEnd = 21, kDigits = 10;
  return bytes.substr(0, std::stoul(bytes.substr(bytes.size() - kLengthFromEnd, kDigits)));
}

// A power cut may leave the bookings of an order of the step noted last on the disk and its mark
// not, for the sister product's files are another disk's, or the mark was written later: the order
// is marked, not booked again.
TEST_F(OrderTransfer, AnOrderWhoseBookingsAllStandIsMarkedWhenItsMarkWasLost) {
  ASSERT_NO_FATAL_FAILURE(CutShortAfterTheFirstOfTwo());
  ASSERT_EQ(StoredBookings().size(), 1);
  auto extras = HostRecords<OrderExtraRecord>(sister / "ORDHD2.KDT");
  extras[0].flags.Set(kTransferredFlag, false);
  PutHostRecords(sister / "ORDHD2.KDT", extras);

  Play(FromMenu(MenuIndex::kBookings), {ExpectTitle("Buchen [1]"), Press(Key::kEscape)});
  EXPECT_EQ(Marks(), "x-");
  EXPECT_FALSE(fs::exists(note));
  Transfer({ok, closeList});
  EXPECT_EQ(Marks(), "xx");
  EXPECT_THAT(StoredBookings(),
              ElementsAre(testing::HasSubstr("Rechnr.0"), testing::HasSubstr("Rechnr.1")));
}

// A note that cannot be read whole, or that another client's run left in the shared directory of
// the orders, takes back no mark: it is kept and told of, and a transfer begins over it only when
// the user says so.
TEST_F(OrderTransfer, ANoteThatCannotBeUsedTakesBackNoMarkAndNoRunBeginsOverItUnasked) {
  ASSERT_NO_FATAL_FAILURE(LeaveOneOrderMarkedAndNoted());
  const std::string body = NoteBody(HostBytes(note));
  std::vector notes = DamagedRunNotes(body);
  notes.emplace_back("another client's", ForeignRunNote(body));
  const fs::path aside = clientDir / "UEBERNAH.001";
  for (const auto& [what, bytes] : notes) {
    SCOPED_TRACE(what);
    PutHostBytes(note, bytes);
    fs::remove(aside);
    Play(FromMenu(MenuIndex::kBookings),
         {Answer("Die Notiz UEBERNAH.RUN", "OK"), ExpectTitle("Buchen [0]"), Press(Key::kEscape)});
    Transfer({ok, Answer("Soll ich trotzdem beginnen?", "Nein")});
    EXPECT_EQ(Marks(), "x");
    EXPECT_EQ(HostBytes(note), bytes);
    Transfer({ok, Answer("als UEBERNAH.001 erhalten", "Ja")});
    EXPECT_EQ(HostBytes(aside), bytes);
    EXPECT_FALSE(fs::exists(note));
    EXPECT_EQ(Marks(), "x");
    EXPECT_THAT(StoredBookings(), testing::IsEmpty());
  }
}

}  // namespace
}  // namespace kob
