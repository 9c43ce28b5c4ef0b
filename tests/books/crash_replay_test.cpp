// Every run that notes what it does, cut short at every moment, settled, and taken again: the books
// come out as from the run taken once. A run is a row of the table at the end.
#include "tests/support/crash_replay.h"

#include <algorithm>
#include <set>

#include "books/records/asset_record.h"
#include "books/records/dta_records.h"
#include "books/rules/dtaus.h"
#include "books/windows/asset_mask.h"
#include "frame/app/commands.h"
#include "frame/settings/config.h"
#include "tests/support/books.h"
#include "tests/support/dbase.h"
#include "tests/support/sister_orders.h"

namespace kob {
namespace {

namespace fs = std::filesystem;

// Takes the steps one after the other each time it is called, and the last again once they are
// used up.
Step InTurn(std::vector<Step> steps) {
  // The count sits behind a shared pointer because a lambda's own captures are constant when it is
  // called, and because copies of the returned step then share one position instead of each
  // starting again at the first step.
  auto next = std::make_shared<size_t>(0);
  return [steps = std::move(steps), next] {
    // With two steps the calls take step 0, then step 1, then step 1 for good. The list must hold
    // at least one step, since size() - 1 of an empty one wraps round and nothing stands at index
    // 0.
    steps[std::min(*next, steps.size() - 1)]();
    // Counted after the step has returned, so a step that throws keeps its turn.
    ++*next;
  };
}

// The live bookings without their numbers, sorted, and whether their numbers are all different.
std::string LiveBookings(const fs::path& file) {
  // Numbers are left out of the comparison because a run taken again may hand out other ones.
  // Sorting likewise takes the place in the file out of it, so two files with the same bookings in
  // another order give the same text.
  std::vector<std::string> lines;
  std::set<int32_t> numbers;
  size_t live = 0;
  for (BookingRecord booking : HostRecords<BookingRecord>(file)) {
    if (booking.nummer == kFreeKey) continue;
    ++live;
    numbers.insert(booking.nummer);
    // Zeroed after the number has gone into the set and before the booking is described, otherwise
    // either the check for doubles or the comparison would be lost.
    booking.nummer = 0;
    lines.push_back(Describe({booking}).front());
  }
  std::ranges::sort(lines);
  // Numbers 1, 2 and 2 make three live bookings but a set of two, so the text opens with a line
  // that the books of a run without doubles do not have, and the comparison fails on it.
  std::string books = numbers.size() == live ? "" : "numbers twice\n";
  for (const std::string& line : lines) books += line + '\n';
  return books;
}

// Each public method without parameters describes one run as data: the folders it touches, how to
// put the start in place, the run, how to settle after a cut, how to take it again, and a text of
// the resulting books. The steps capture the fixture or its paths and are called later by
// ReplayCrashes, so the fixture has to outlive them.
class CrashReplay : public BooksTest {
 public:
  // A run that starts on no bookings, whose next start asks nothing, and which the user then takes
  // again as before.
  CrashRun OnNoBookings(CrashRun run) {
    // The former put is copied into the capture before the new one replaces it; calling run.put
    // from inside would call this very lambda again. It goes first, then the empty bookings and
    // the configuration are written.
    run.put = [this, put = run.put] {
      put();
      PutBookings({});
      WriteConfig();
    };
    run.settle = [] { Answering(FinishInterruptedRuns, {}); };
    run.again = run.run;
    return run;
  }

  // Orders 1 to 3 are open and go to the diskette, while order 0 went last month. A cut run is
  // either undone or offered for its diskette, and the user then takes the command again.
  CrashRun Diskette() {
    const fs::path drive = home / "KOB-Laufwerk-A";
    fs::create_directories(drive);
    // The answers are built inside the lambda, so InTurn starts with the write button each time
    // the run is taken. The answer about no DTA bookings is for a run taken again after all orders
    // were marked: there is nothing left to write.
    const auto diskette = [] {
      Answering(FromMenu(MenuIndex::kTransferDiskette),
                {{"Datenträgeraustasch"_ansi, Click("Laufwerk A:")},
                 {"Keine DTA-Buchung", Click("Abbruch")},
                 {"disk erstellen", InTurn({Click(kWriteDiskette), Click(kCloseDiskette)})}});
    };
    return {.folders = {clientDir, drive},
            .put =
                [this] {
                  // Last month's rent went to the bank already, in the same C record as this
                  // month's.
                  DtaBookingRecord sent = DtaOrder(0);
                  sent.flags = kDtaExecuted;
                  // Copied before the number and the flags change, so the rent differs from the
                  // sent order in these two fields alone. A run that recognised its orders by
                  // their C record would take one for the other.
                  DtaBookingRecord rent = sent;
                  rent.nummer = 1;
                  rent.flags = 0;
                  PutHostRecords(clientDir / kDtaBookingFileName,
                                 std::vector{sent, rent, DtaOrder(2), DtaOrder(3)});
                  PutHostBytes(clientDir / "UE150296.DTA",
                               MakeDtausFile(DtausKind::kTransfers, {{sent}}, Today()).bytes);
                },
            .run = diskette,
            .settle =
                [] {
                  // Which of the two windows comes up depends on the moment of the cut: orders
                  // marked in part are opened again, orders marked in full have their file offered
                  // for the diskette.
                  Answering(FinishInterruptedRuns,
                            {{"sind wieder", Click("OK")},
                             {"vollständig beim Mandanten"_ansi, Click("Laufwerk A:")}});
                },
            .again = diskette,
            .books =
                [this, drive] {
                  // The flags of all orders in file order, then the totals of each .DTA file below
                  // the client, then those of the diskette. An order marked without being in a
                  // file, or in a file without being marked, changes this text.
                  std::string books;
                  for (const auto& order :
                       HostRecords<DtaBookingRecord>(clientDir / kDtaBookingFileName)) {
                    books += std::to_string(order.flags) + ' ';
                  }
                  for (const fs::path file : FilesBelow(clientDir)) {
                    if (file.extension() != ".DTA") continue;
                    books += '\n' + file.native() + ' ' + Totals(HostBytes(clientDir / file));
                  }
                  return books + "\ndiskette " + Totals(HostBytes(drive / "DTAUS0.TXT"));
                }};
  }

  // Orders of the sister program become bookings here and are marked there. Both folders are
  // therefore replayed, and the two sides must agree after any cut.
  CrashRun Transfer() {
    const auto transfer = [] {
      Answering(FromMenu(MenuIndex::kBookings),
                {{"importieren", Click("Aufträge"_ansi)},
                 {"die gebucht wurden", Press(Key::kEscape)},
                 {"Buchen [", InTurn({Alt('f'), Press(Key::kEscape)})},
                 {"Auftr", Click("OK")}});
    };
    return OnNoBookings({.folders = {clientDir, sister},
                         .put =
                             [this] {
                               PutSisterProduct(sister, kPricesPlusVat);
                               // More than a step of the run, one of them split over two rates.
                               std::vector<Order> orders(40, {{{kFull, 1}}, 1});
                               // The counts of the two rates add up to the order's count of 2.
                               // This order yields more than one share to book, so a cut may fall
                               // inside an order and not just between two.
                               orders[33] = {{{kFull, 1}, {kReduced, 1}}, 2};
                               PutSisterOrders(sister, orders);
                             },
                         .run = transfer,
                         .books =
                             [this] {
                               // The marks and the bookings are compared together: an order marked
                               // but not booked would be lost, and one booked but not marked would
                               // be booked again.
                               return TransferMarks(sister) + '\n' +
                                      LiveBookings(clientDir / kBookingFileName);
                             }});
  }

  // The asset's marks and the bookings made from it are stored in two files, so a cut can fall
  // between them.
  CrashRun AssetBooking() {
    const auto book = [] {
      Answering(FromMenu(MenuIndex::kAssets),
                {{"alle Angaben", Click("Ja")},
                 {"heutigen Datum", Click("Abbruch")},
                 {"Datensatz]",
                  InTurn({Press(Key::kF2), Click(kBookAssetButton), Press(Key::kEscape)})}});
    };
    return OnNoBookings(
        {.folders = {clientDir},
         .put = [this] { PutHostRecords(clientDir / kAssetFileName, std::vector{TestAsset(5)}); },
         .run = book,
         .books =
             [this] {
               // Read from the file and not from memory, as the run leaves it. at(0) throws if the
               // asset is gone, where an index would read past the end.
               const AssetRecord asset = HostRecords<AssetRecord>(clientDir / kAssetFileName).at(0);
               return std::to_string(asset.status) + ' ' + std::to_string(asset.bookedYears) +
                      '\n' + LiveBookings(clientDir / kBookingFileName);
             }});
  }

  // Unlike the runs on no bookings, this one starts with a booking already there, which must
  // survive, and the user takes it again just when nothing was stored.
  CrashRun Import() {
    const fs::path table = home / "daten.dbf";
    const fs::path bookings = clientDir / kBookingFileName;
    // The account, the text and the date of each row, as the mapping window pairs them.
    const auto import = [table] {
      constexpr ControlId kColumnList = 101, kTargetList = 106;
      constexpr int kAccount = 2, kDate = 7, kText = 8;
      // Column 0 goes to the account, column 1 to the text and column 2 to the date, each picked
      // on the left before its target on the right.
      Play(FromMenu(MenuIndex::kImport),
           {Click("Buchungen"), Click("DBase III + IV"), Click("Importieren"),
            Type(Typed(table) + '\n'), Choose(kColumnList, 0), Choose(kTargetList, kAccount),
            Choose(kColumnList, 1), Choose(kTargetList, kText), Choose(kColumnList, 2),
            Choose(kTargetList, kDate), Click("Importieren"), Answer("importiert", "OK")});
    };
    return {.folders = {clientDir},
            .put =
                [this, table] {
                  // Each row is a blank, which in a dBase table means not deleted, then 4
                  // characters of account, 5 of text and 8 of date: 18 in all, as the three
                  // columns declare.
                  PutHostBytes(table,
                               DbaseTable({{"KONTO", 'N', 4}, {"TEXT", 'C', 5}, {"DATUM", 'D', 8}},
                                          std::vector<std::string>(40, " 4210Miete19960201")));
                  PutBookings({Booking(1, "01.01.1994", kRent, 5, 0, "Alt")});
                  WriteConfig();
                },
            .run = import,
            .settle =
                [] {
                  Answering(FinishInterruptedRuns, {{"nicht fertig", Click("OK")}});
                },
            // Imported again once the user sees that none of its rows is stored.
            .again =
                [import, bookings] {
                  // One record is the old booking alone. After a whole import there are more, and
                  // a second import would store the rows twice.
                  if (HostRecords<BookingRecord>(bookings).size() == 1) import();
                },
            .books = [bookings] { return LiveBookings(bookings); }};
  }

 private:
  static constexpr ControlId kWriteDiskette = 100, kCloseDiskette = 103;

  // A DTAUS file's count and sums, which its E record holds, or what stands in its place.
  static std::string Totals(const std::string& file) {
    // The E record is the last 128 bytes, and its first 64 are kept. A file with two orders has
    // 768 bytes, so the text starts at 640. A shorter file than one record is shown whole after
    // "cut: ", so a torn diskette shows up in the comparison.
    constexpr size_t kERecord = 128;
    return file.size() < kERecord ? "cut: " + file : file.substr(file.size() - kERecord, 64);
  }

  // Order 2 has the amount 12 and the account 1002, so the count and the sums tell which orders a
  // file holds.
  static DtaBookingRecord DtaOrder(int32_t n) {
    DtaBookingRecord order = AllBlanks<DtaBookingRecord>();
    order.nummer = n;
    order.betrag = 10 + n;
    order.party.name = "Empfänger "_ansi + std::to_string(n);
    order.party.kontonummer = std::to_string(1000 + n);
    order.party.bankleitzahl = "20050550";
    order.orderer.name = "Eigene Firma";
    order.orderer.kontonummer = "1234567";
    order.orderer.bankleitzahl = "37050198";
    return order;
  }

  const fs::path sister = home / "FAKT";
};

// The run is a pointer to a member function because the table is built before any fixture exists;
// the test calls it on its own fixture.
struct CrashCase {
  const char* name;
  CrashRun (CrashReplay::*run)();
  std::vector<Cut> cuts;
};

const CrashCase kCrashCases[] = {
    {"Diskette", &CrashReplay::Diskette, {Cut::kKill, Cut::kPowerCut, Cut::kTornWrite}},
    {"Transfer", &CrashReplay::Transfer, {Cut::kKill, Cut::kPowerCut, Cut::kTornWrite}},
    {"AssetBooking", &CrashReplay::AssetBooking, {Cut::kKill, Cut::kPowerCut, Cut::kTornWrite}},
    {"Import", &CrashReplay::Import, {Cut::kKill, Cut::kPowerCut, Cut::kTornWrite}},
};

// GoogleTest finds this by the namespace of CrashCase and prints the name of a failing row instead
// of its bytes.
void PrintTo(const CrashCase& crash, std::ostream* out) { *out << crash.name; }

class CrashReplayOf : public CrashReplay, public testing::WithParamInterface<CrashCase> {};

TEST_P(CrashReplayOf, EveryCutLeavesTheBooksOfTheRunTakenOnce) {
  ReplayCrashes((this->*GetParam().run)(), GetParam().cuts);
}

// The row's name becomes part of the test's name, so it must be unique in the table and hold
// letters, digits or underscores alone.
INSTANTIATE_TEST_SUITE_P(Runs, CrashReplayOf, testing::ValuesIn(kCrashCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kob
