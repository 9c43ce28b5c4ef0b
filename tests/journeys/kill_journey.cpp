#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "books/records/booking_record.h"
#include "books/records/dta_records.h"
#include "books/records/sister_records.h"
#include "books/rules/dtaus.h"
#include "frame/base/dates.h"
#include "tests/support/dbase.h"
#include "tests/support/desktop.h"

namespace kob {
namespace {

constexpr int kKills = 100;
constexpr int kBurst = 30;  // more bookings than fit into the longest wait before a kill

// The number in "Buchen [n]. Datensatz", which the editor shows once the n-th booking is stored.
int StoredBySight() {
  const std::string title = Journey::ActiveTitle();
  const size_t open = title.find("Buchen [");
  return open == title.npos ? -1 : std::stoi(title.substr(open + 8));
}

// The bookings of one burst with the store key after each, in one run of the tool. Their texts are
// letters and digits, which are their own key names.
std::vector<std::string> TypingOf(const std::vector<std::string>& texts) {
  std::vector<std::string> command = {"xdotool", "key", "--delay", "0"};
  for (const std::string& text : texts) {
    command.insert(command.end(), {"Return", "Return", "4", "2", "1", "0", "Return"});
    for (const char c : text) command.emplace_back(1, c);
    command.emplace_back("alt+b");
  }
  return command;
}

class Killing : public Journey {
 protected:
  // Starts the program again and stores one booking after the `stored` ones, with the text
  // "Zuletzt".
  void BookOneMore(int stored) const {
    const auto program = StartProgram();
    AwaitMainWindow();
    Keys("F2");
    AwaitTitle("Buchen [" + std::to_string(stored) + ']');
    Write("\n\n4210\nzuletzt");
    Keys("alt+b");
    AwaitTitle("Buchen [" + std::to_string(stored + 1) + ']');
    Keys("Escape");
    Quit(*program);
  }

  // Every record is a whole booking that was typed, in the order typed, under a number of its own.
  void ExpectStoredPrefixOf(const std::vector<std::string>& typed, int seen) const {
    const std::string bytes = HostBytes(clientDir / kBookingFileName);
    ASSERT_EQ(bytes.size() % sizeof(BookingRecord), 0) << "a torn record";
    const auto records = HostRecords<BookingRecord>(clientDir / kBookingFileName);
    ASSERT_GE(std::ssize(records), seen) << "a booking shown as stored is lost";
    ASSERT_LE(records.size(), typed.size());
    if (records.empty()) return;
    const BookingRecord& first = records.front();
    // A kill between claiming a number and writing the booking leaves the number unused.
    int32_t lastNumber = 0;
    for (size_t n = 0; n < records.size(); ++n) {
      ASSERT_EQ(records[n].buchungstext.str(), typed[n]) << "record " << n;
      ASSERT_GT(records[n].nummer, std::exchange(lastNumber, records[n].nummer)) << "record " << n;
      ASSERT_EQ(records[n].konto, first.konto);
      // Dated the day it was typed, which a run that goes past midnight changes.
      ASSERT_THAT(records[n].datum.str(), testing::AnyOf(first.datum.str(), TodayText()));
    }
  }
};

TEST_F(Killing, AKilledProgramHasLostNoStoredBookingAndStartsAgain) {
  Quit(*StartWithDefaultClient());
  const unsigned seed = JourneySeed();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // Killed once some of the burst are stored, at any step of the next one.
  std::uniform_int_distribution<int> storedFirst(0, kBurst / 3), lag(0, 2000);
  const std::filesystem::path file = clientDir / kBookingFileName;

  std::vector<std::string> typed;  // what is stored first, or lost with a kill
  int stored = 0, struck = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const auto program = StartProgram();
    AwaitMainWindow();
    Keys("F2");
    AwaitTitle("Buchen [" + std::to_string(stored) + ']');
    std::vector<std::string> burst;
    for (int i = 0; i < kBurst; ++i) {
      burst.push_back("K" + std::to_string(kill) + "n" + std::to_string(i));
    }
    Process typist(TypingOf(burst));
    const int aim = stored + storedFirst(random);
    AwaitClosely("booking " + std::to_string(aim) + " stored",
                 [&] { return RecordsIn(file, sizeof(BookingRecord)) >= aim; });
    std::this_thread::sleep_for(std::chrono::microseconds(lag(random)));
    // Every other kill comes after a look at what the editor shows as stored, which then must be.
    const int seen = kill % 2 ? StoredBySight() : aim;
    program->Kill();
    typist.Kill();
    // The tool may have died holding a key down, which would swallow that key's next press.
    Output({"xdotool", "keyup", "Return", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "K",
            "k", "n", "b", "shift", "alt"});

    typed.resize(stored);
    typed.insert(typed.end(), burst.begin(), burst.end());
    ASSERT_NO_FATAL_FAILURE(ExpectStoredPrefixOf(typed, seen)) << "kill " << kill;
    stored = static_cast<int>(HostRecords<BookingRecord>(file).size());
    struck += stored < std::ssize(typed);
  }

  BookOneMore(stored);
  typed.resize(stored);
  typed.push_back("Zuletzt");
  ExpectStoredPrefixOf(typed, stored + 1);
  for (const std::string& file : FilesBelow(clientDir)) {
    EXPECT_FALSE(file.starts_with('.')) << "a draft is left: " << file;
  }
  EXPECT_EQ(struck, kKills) << "kills that struck before the burst was stored";
  EXPECT_GT(stored, kKills) << "too few kills struck while bookings were stored";
}

// No two live bookings share a number.
void ExpectNumbersOnce(const std::vector<BookingRecord>& bookings) {
  std::set<int32_t> numbers;
  int repeated = 0, example = 0;
  for (const BookingRecord& booking : bookings) {
    if (IsListed(booking) && !numbers.insert(booking.nummer).second) {
      example = repeated++ == 0 ? booking.nummer : example;
    }
  }
  EXPECT_EQ(repeated, 0) << "numbers handed out again, the first " << example;
}

// Killed while it stores, an import leaves every row or none: the next start takes back the rows
// of one that did not end. Imported again, each row is stored once, and no number twice.
TEST_F(Killing, AKilledImportLeavesNoneOfItsRowsAndImportedAgainStoresEachOnce) {
  constexpr int kRows = 200'000, kImportKills = 3;
  PutHostBytes(home / "ALT.DBF", DbaseTable({{"K", 'C', 4}, {"D", 'D', 8}, {"T", 'C', 1}},
                                            std::vector<std::string>(kRows, " 840019960201x")));
  const unsigned seed = JourneySeed();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> rowsFirst(1, kRows - 1);
  const std::filesystem::path file = clientDir / kBookingFileName;
  const std::filesystem::path note = clientDir / "IMPORT.RUN";
  const auto import = [&] {
    Keys("alt+d i");
    AwaitTitle("Import");
    Keys("alt+b alt+d Return");
    AwaitTitle("DBasedatei");
    Write((home / "ALT.DBF").string() + "\n");
    AwaitTitle("Import");
    // The columns become the Buchkonto, the Datum and the Buchungstext, the last of the fields.
    Keys("Tab Home Down Down shift+Tab Down");
    Keys("Tab Home Down Down Down Down Down Down Down shift+Tab Down");
    Keys("Tab End alt+i");
    AwaitTitle("arbeitet");
  };

  Quit(*StartWithDefaultClient());
  BookOneMore(0);
  const std::string before = HostBytes(file);
  int struck = 0;
  for (int kill = 0; kill < kImportKills; ++kill) {
    auto program = StartProgram();
    AwaitMainWindow();
    import();
    const int64_t aim = 1 + rowsFirst(random);
    AwaitClosely("row " + std::to_string(aim) + " stored",
                 [&] { return RecordsIn(file, sizeof(BookingRecord)) >= aim; });
    program->Kill();
    struck += std::filesystem::exists(note) && RecordsIn(file, sizeof(BookingRecord)) > 1;
    // The next start takes the rows back before anything else, and says so.
    program = StartProgram();
    AnswerAlert("Return");
    AwaitMainWindow();
    Quit(*program);
    ASSERT_EQ(HostBytes(file), before) << "kill " << kill;
    ASSERT_FALSE(std::filesystem::exists(note)) << "kill " << kill;
  }
  ASSERT_EQ(struck, kImportKills) << "kills that struck while rows were stored";

  const auto program = StartProgram();
  AwaitMainWindow();
  import();
  // "Es wurden 200000 Buchungen importiert."
  AnswerAlert("Return");
  AwaitMainWindow();
  Quit(*program);
  BookOneMore(kRows + 1);
  const auto bookings = HostRecords<BookingRecord>(file);
  ASSERT_EQ(bookings.size(), kRows + 2);
  EXPECT_EQ(
      std::ranges::count_if(
          bookings, [](const BookingRecord& booking) { return booking.buchungstext.str() == "x"; }),
      kRows);
  ASSERT_EQ(bookings.back().buchungstext.str(), "Zuletzt");
  ExpectNumbersOnce(bookings);
}

// Orders completed today, each of one line of 115 at the client's first rate, all of it paid.
void PutOrders(const std::filesystem::path& sister, int count) {
  std::vector<OrderRecord> orders(count);
  std::vector<OrderExtraRecord> extras(count);
  std::vector<OrderLineRecord> lines(count);
  for (int n = 0; n < count; ++n) {
    orders[n].customer = 0;
    orders[n].nummer = std::to_string(n);
    orders[n].beardatum = TodayText();
    orders[n].beglichen = 115;
    orders[n].firstLine = n;
    orders[n].status = kOrderCompleted;
    lines[n].quantity = 1;
    lines[n].unitPrice = 115;
    lines[n].nextLine = kNoRecord;
  }
  ArticleRecord article{};
  article.umsatzsteuer = "0";
  article.priceUnit = 1;
  PutHostRecords(sister / "ORDHD.KDT", orders);
  PutHostRecords(sister / "ORDHD2.KDT", extras);
  PutHostRecords(sister / "LINES.KDT", lines);
  PutHostRecords(sister / "LINES2.KDT", std::vector<OrderLineExtraRecord>(count));
  PutHostRecords(sister / "GOODS.KDT", std::vector{article});
  PutHostRecords(sister / "CUSTM.KDT", std::vector<CustomerRecord>(1));
  PutHostBytes(sister / "DIRCT.KDT", "");
}

TEST_F(Killing, AKilledTransferBooksEveryOrderOnceWhenRunAgain) {
  constexpr int kOrders = 20'000, kTransferKills = 6;
  const std::filesystem::path sister = home / "FAKT";
  std::filesystem::create_directory(sister);
  PutOrders(sister, kOrders);
  std::filesystem::current_path(sister);
  const unsigned seed = JourneySeed();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // Each order is one booking, in the order of the file. The runs are killed once these many are
  // booked, at any step of the next order, and the last run has orders left to book.
  std::uniform_int_distribution<int> bookedFirst(1, kOrders * 9 / 10), lag(0, 1000);
  std::vector<int> aims(kTransferKills);
  for (int& aim : aims) aim = bookedFirst(random);
  std::ranges::sort(aims);
  const std::filesystem::path file = clientDir / kBookingFileName;
  const auto marked = [&] {
    return std::ranges::count_if(
        HostRecords<OrderExtraRecord>(sister / "ORDHD2.KDT"),
        [](const auto& extra) { return extra.flags.Has(kTransferredFlag); });
  };

  Quit(*StartWithDefaultClient());
  int struck = 0;
  for (int kill = 0; kill <= kTransferKills; ++kill) {
    const auto program = StartProgram();
    AwaitMainWindow();
    // The first run chooses the directory, which the later ones find in the settings.
    TransferOrders(kill == 0);
    if (kill == kTransferKills) {
      AwaitTitle("die gebucht wurden");
      Keys("Escape");
      AwaitTitle("Buchen [");
      Keys("Escape");
      Quit(*program);
    } else {
      const int64_t aim = std::max<int64_t>(aims[kill], RecordsIn(file, sizeof(BookingRecord)) + 1);
      AwaitClosely("order " + std::to_string(aim) + " booked",
                   [&] { return RecordsIn(file, sizeof(BookingRecord)) >= aim; });
      std::this_thread::sleep_for(std::chrono::microseconds(lag(random)));
      program->Kill();
      struck += marked() < kOrders;
    }
    ExpectNumbersOnce(HostRecords<BookingRecord>(file));
  }
  EXPECT_EQ(struck, kTransferKills) << "kills that struck while orders were left";

  std::map<std::string, int> bookedTimes;
  for (const BookingRecord& booking : HostRecords<BookingRecord>(file)) {
    if (IsListed(booking)) ++bookedTimes[booking.buchungstext.str()];
  }
  const auto extras = HostRecords<OrderExtraRecord>(sister / "ORDHD2.KDT");
  ASSERT_EQ(extras.size(), kOrders);
  for (int n = 0; n < kOrders; ++n) {
    ASSERT_TRUE(extras[n].flags.Has(kTransferredFlag)) << "order " << n;
    ASSERT_EQ(bookedTimes["Aufnr." + std::to_string(n) + " Rechnr."], 1) << "order " << n;
  }
  EXPECT_EQ(bookedTimes.size(), kOrders);
}

class KillingTheDiskette : public Killing {
 protected:
  static constexpr int kOrders = 30000;

  // Each order is known in the file by its payee's account number.
  static DtaBookingRecord Order(int32_t n) {
    DtaBookingRecord order = AllBlanks<DtaBookingRecord>();
    order.nummer = n;
    order.betrag = 1 + n % 500;
    order.party.name = "Empfänger "_ansi + std::to_string(n);
    order.party.kontonummer = std::to_string(kFirstAccount + n);
    order.party.bankleitzahl = "200 505 50";
    order.orderer.name = "Eigene Firma";
    order.orderer.kontonummer = "1234567";
    order.orderer.bankleitzahl = "37050198";
    order.datum = "01.03.1996";
    order.flags = 0;
    return order;
  }

  std::vector<DtaBookingRecord> Orders() const {
    return HostRecords<DtaBookingRecord>(clientDir / kDtaBookingFileName);
  }
  int Marked() const {
    return static_cast<int>(std::ranges::count_if(
        Orders(), [](const DtaBookingRecord& order) { return order.flags.Has(kDtaExecuted); }));
  }
  // The orders are marked in the order of the file. Reads the flags of one order only, as often
  // as it can, so that the kill comes close after the mark.
  void AwaitMark(int32_t n) const {
    const int file = open((clientDir / kDtaBookingFileName).c_str(), O_RDONLY);
    ASSERT_GE(file, 0);
    const off_t flags = off_t{n} * sizeof(DtaBookingRecord) + offsetof(DtaBookingRecord, flags);
    AwaitClosely("order " + std::to_string(n) + " marked", [&] {
      char bit = 0;
      return pread(file, &bit, 1, flags) == 1 && (bit & kDtaExecuted);
    });
    close(file);
  }
  bool RunIsOpen() const { return std::filesystem::exists(clientDir / "DTAUS.RUN"); }

  // How many kept files hold each order, by the account numbers of their C records.
  std::map<int32_t, int> FilesHolding() const {
    std::map<int32_t, int> holding;
    for (const std::string& name : FilesBelow(clientDir)) {
      if (!name.starts_with("UE") || name.substr(8, 3) != ".DT") continue;
      const std::string bytes = HostBytes(clientDir / name);
      for (size_t at = 128; bytes.substr(at, 5) == "0216C"; at += 256) {
        ++holding[std::stoi(bytes.substr(at + 21, 10)) - kFirstAccount];
      }
    }
    return holding;
  }

  // Every order is open and in no kept file, or executed and in exactly one.
  void ExpectOpenOrInOneFile() const {
    const std::map<int32_t, int> holding = FilesHolding();
    const std::vector<DtaBookingRecord> orders = Orders();
    ASSERT_EQ(orders.size(), size_t{kOrders});
    for (int32_t n = 0; n < kOrders; ++n) {
      const int files = holding.contains(n) ? holding.at(n) : 0;
      ASSERT_EQ(files, orders[n].flags.Has(kDtaExecuted) ? 1 : 0) << "order " << n;
    }
  }

  static void WriteDiskette() {
    Keys("F8");
    AwaitTitle("DTA-Überweisungsdisk erstellen");
    Keys("Return");
    AwaitTitle("KOB-E/A");
    Keys("alt+a");
  }

  // At the start, the run that was cut short is undone, or finished with the diskette written
  // again.
  std::unique_ptr<Process> StartAgain() const {
    const bool open = RunIsOpen(), whole = Marked() == kOrders;
    auto program = StartProgram();
    if (open) {
      AwaitTitle("KOB-E/A");
      Keys(whole ? "alt+a" : "Return");
    }
    AwaitMainWindow();
    return program;
  }

 private:
  static constexpr int32_t kFirstAccount = 100000;
};

TEST_F(KillingTheDiskette, AKilledDisketteLeavesEveryOrderOpenOrInOneFileAndIsWrittenAgain) {
  Quit(*StartWithDefaultClient());
  std::vector<DtaBookingRecord> orders;
  for (int32_t n = 0; n < kOrders; ++n) orders.push_back(Order(n));
  PutHostRecords(clientDir / kDtaBookingFileName, orders);

  // Killed as the run is noted, with the first orders marked, and on the way through them.
  constexpr int kMoments[] = {0, 1, kOrders / 10, kOrders / 2, kOrders * 3 / 4};
  int kills = 0;
  for (const int marked : kMoments) {
    SCOPED_TRACE("killed with " + std::to_string(marked) + " orders marked");
    auto program = StartAgain();
    ASSERT_NO_FATAL_FAILURE(ExpectOpenOrInOneFile());
    if (Marked() == kOrders) break;
    ASSERT_EQ(Marked(), 0);
    WriteDiskette();
    if (marked > 0) {
      AwaitMark(marked - 1);
    } else {
      AwaitClosely("the run noted", [&] { return RunIsOpen(); });
    }
    program->Kill();
    kills += RunIsOpen() && Marked() < kOrders;
  }
  EXPECT_EQ(kills, std::ssize(kMoments)) << "kills that struck while the orders were marked";

  const auto program = StartAgain();
  ASSERT_NO_FATAL_FAILURE(ExpectOpenOrInOneFile());
  if (Marked() < kOrders) {
    WriteDiskette();
    Await("the diskette written", [&] { return !RunIsOpen() && Marked() == kOrders; });
    AwaitTitle("DTA-Überweisungsdisk erstellen");
    Keys("Escape");
  }
  Quit(*program);
  ExpectOpenOrInOneFile();
  EXPECT_EQ(Marked(), kOrders);
  const std::string kept = HostBytes(clientDir / DatedDtausCopy(DtausKind::kTransfers, Today()));
  EXPECT_EQ(HostBytes(home / "KOB-Laufwerk-A" / kDtausDisketteName), kept);
  for (const std::string& file : FilesBelow(clientDir)) {
    EXPECT_FALSE(file.starts_with('.')) << "a draft is left: " << file;
    EXPECT_NE(file, "DTAUS.RUN");
  }
}

}  // namespace
}  // namespace kob
