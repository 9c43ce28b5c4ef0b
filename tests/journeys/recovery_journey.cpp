// What the built program does at its start with the note of a diskette run that a killed program,
// a damaged disk or another client left behind.
#include "books/records/asset_record.h"
#include "books/records/booking_record.h"
#include "books/records/dta_records.h"
#include "books/rules/dtaus.h"
#include "frame/base/restore.h"
#include "frame/settings/settings_file.h"
#include "frame/store/client_record.h"
#include "frame/store/run_record.h"
#include "tests/support/desktop.h"
#include "tests/support/run_notes.h"

namespace kob {
namespace {

class Recovery : public Journey {
 protected:
  static DtaBookingRecord Order(int32_t n, bool executed) {
    DtaBookingRecord order = AllBlanks<DtaBookingRecord>();
    order.nummer = n;
    order.betrag = 10 + n;
    order.party.name = "Empfänger " + std::to_string(n);
    order.party.kontonummer = std::to_string(1000 + n);
    order.party.bankleitzahl = "20050550";
    order.orderer.name = "Eigene Firma";
    order.orderer.kontonummer = "1234567";
    order.orderer.bankleitzahl = "37050198";
    order.flags = executed ? kDtaExecuted : 0;
    return order;
  }

  // Orders 0 to 4 executed in today's first file, which went to the bank; 5 to 9 open.
  void PutSentFile() {
    for (int32_t n = 0; n < 10; ++n) orders.push_back(Order(n, n < 5));
    PutHostRecords(clientDir / kDtaBookingFileName, orders);
    sent = MakeDtausFile(DtausKind::kTransfers, std::span(orders).first(5), Today()).bytes;
    PutHostBytes(copy, sent);
  }

  // A note as the program writes it for the default client.
  static std::string OwnNote(std::string_view body) {
    const Restore number(gClientNumber);
    const Restore client(gClientRec);
    gClientNumber = 0;
    gClientRec.directory = "C:\\KOB_EA\\MANDANT";
    return RunNoteBytes(body);
  }

  std::vector<int> Flags() const {
    std::vector<int> flags;
    for (const auto& order : HostRecords<DtaBookingRecord>(clientDir / kDtaBookingFileName)) {
      flags.push_back(order.flags);
    }
    return flags;
  }

  std::vector<DtaBookingRecord> orders;
  std::string sent;
  const std::string name = DatedDtausCopy(DtausKind::kTransfers, Today());
  const std::filesystem::path copy = clientDir / name;
  const std::filesystem::path note = clientDir / "DTAUS.RUN";
  const std::filesystem::path diskette = home / "KOB-Laufwerk-A" / kDtausDisketteName;
};

// A note in the old form, without its end line, that names the sent file and its orders: undone,
// it would open them for the bank to pay again and delete the only file that holds them.
TEST_F(Recovery, ANoteThatCannotBeReadWholeIsToldOfAndChangesNothing) {
  Quit(*StartWithDefaultClient());
  PutSentFile();
  const std::string damaged = name + "\r\n0\r\n1\r\n2\r\n3\r\n4\r\n";
  PutHostBytes(note, damaged);
  const std::vector<int> flags = Flags();

  auto program = StartProgram();
  AnswerAlert("Return");  // the note cannot be read whole
  AwaitMainWindow();
  // A new diskette asks before it begins over the note; Enter says no.
  Keys("F8");
  AwaitTitle("DTA-Überweisungsdisk erstellen");
  Keys("Return");
  AnswerAlert("Return");
  AwaitTitle("DTA-Überweisungsdisk erstellen");
  Keys("Escape");
  AwaitMainWindow();
  Quit(*program);

  EXPECT_EQ(Flags(), flags);
  EXPECT_EQ(HostBytes(copy), sent);
  EXPECT_EQ(HostBytes(note), damaged);
  EXPECT_FALSE(std::filesystem::exists(diskette));
}

// Once all orders of a run were marked, its file waits for the diskette until the user writes it:
// putting it off keeps it, and the next start offers it again.
TEST_F(Recovery, AFileWhoseOrdersWereAllMarkedIsOfferedUntilItIsWritten) {
  Quit(*StartWithDefaultClient());
  PutSentFile();
  PutHostBytes(note, OwnNote(name + "\r\nDISKETTE\r\n0\r\n1\r\n2\r\n3\r\n4\r\n"));
  const std::vector<int> flags = Flags();

  auto program = StartProgram();
  AnswerAlert("alt+r");   // the offer
  AnswerAlert("Return");  // to be offered later?
  AwaitMainWindow();
  Quit(*program);
  EXPECT_TRUE(std::filesystem::exists(note));
  EXPECT_FALSE(std::filesystem::exists(diskette));

  program = StartProgram();
  AnswerAlert("alt+a");
  AwaitMainWindow();
  Quit(*program);
  EXPECT_EQ(HostBytes(diskette), sent);
  EXPECT_FALSE(std::filesystem::exists(note));
  EXPECT_EQ(Flags(), flags);
  EXPECT_EQ(HostBytes(copy), sent);
}

// Last month's rent went to the bank in a file that is kept; this month's copy of the order was in
// a run killed while marking. The start opens it again, and the next diskette pays it, once.
TEST_F(Recovery, ARecurringOrderOfARunUndoneGoesWithTheNextDisketteOnce) {
  Quit(*StartWithDefaultClient());
  DtaBookingRecord february = Order(0, true);
  february.party.name = "Vermieter";
  february.verwendungszweck[0] = "Miete";
  DtaBookingRecord march = february;
  march.nummer = 1;
  march.flags = kDtaExecuted;  // marked when the run was killed
  DtaBookingRecord power = Order(2, false);
  power.party.name = "Stadtwerke";
  PutHostRecords(clientDir / kDtaBookingFileName, std::vector{february, march, power});
  const std::string sent = MakeDtausFile(DtausKind::kTransfers, {{february}}, Today()).bytes;
  PutHostBytes(clientDir / "UE150296.DTA", sent);
  march.flags = 0;
  const std::string due = MakeDtausFile(DtausKind::kTransfers, {{march, power}}, Today()).bytes;
  PutHostBytes(copy, due);
  PutHostBytes(note, OwnNote(name + "\r\nMARKIEREN\r\n1 0\r\n2 0\r\n"));

  auto program = StartProgram();
  AnswerAlert("Return");  // its orders are open again
  AwaitMainWindow();
  EXPECT_EQ(Flags(), std::vector<int>({kDtaExecuted, 0, 0}));
  Keys("F8");
  AwaitTitle("DTA-Überweisungsdisk erstellen");
  Keys("Return");
  AnswerAlert("alt+a");
  AwaitTitle("DTA-Überweisungsdisk erstellen");
  Keys("Escape");
  AwaitMainWindow();
  Quit(*program);

  EXPECT_EQ(HostBytes(diskette), due);
  EXPECT_EQ(HostBytes(copy), due);
  EXPECT_EQ(HostBytes(clientDir / "UE150296.DTA"), sent);
  EXPECT_EQ(Flags(), std::vector<int>({kDtaExecuted, kDtaExecuted, kDtaExecuted}));
  EXPECT_FALSE(std::filesystem::exists(note));
}

// A note of each kind that cannot be used: each is told of at the start, one after the other, and
// none changes anything.
TEST_F(Recovery, NotesOfEveryKindThatCannotBeUsedAreToldOfAndKept) {
  Quit(*StartWithDefaultClient());
  PutSentFile();
  const std::string diskette = name + "\r\n0\r\n1\r\n";  // without its end line
  PutHostBytes(note, diskette);
  const std::string transfer = OwnNote(std::string(600, 'x')).substr(0, 400);  // cut
  PutHostBytes(clientDir / "UEBERNAH.RUN", transfer);
  // Another client's booking of its asset's VAT, which the asset of this client must not mark.
  BlankAssetRecord();
  gAssetRec.nummer = 5;
  gAssetRec.bezeichnung = "Drucker";
  PutHostRecords(clientDir / kAssetFileName, std::vector{gAssetRec});
  BookingRecord booking = AllBlanks<BookingRecord>();
  booking.nummer = 1;
  booking.buchungstext = "AfA Nr.5 MwSt";
  PutHostRecords(clientDir / kBookingFileName, std::vector{booking});
  AssetPostingNote noted{};
  noted.text = "AfA Nr.5 MwSt";
  noted.statusMark = kAssetVatBooked;
  const std::string asset = ForeignRunNote(BytesOf(noted));
  PutHostBytes(clientDir / kAssetNoteFileName, asset);
  const std::vector<int> flags = Flags();

  auto program = StartProgram();
  for (int alert = 0; alert < 3; ++alert) AnswerAlert("Return");
  AwaitMainWindow();
  Quit(*program);

  EXPECT_EQ(HostBytes(note), diskette);
  EXPECT_EQ(HostBytes(clientDir / "UEBERNAH.RUN"), transfer);
  EXPECT_EQ(HostBytes(clientDir / kAssetNoteFileName), asset);
  EXPECT_EQ(Flags(), flags);
  EXPECT_EQ(HostBytes(copy), sent);
  EXPECT_EQ(HostRecords<AssetRecord>(clientDir / kAssetFileName).at(0).status, 0);
  EXPECT_EQ(HostRecords<BookingRecord>(clientDir / kBookingFileName).size(), 1u);
}

}  // namespace
}  // namespace kob
