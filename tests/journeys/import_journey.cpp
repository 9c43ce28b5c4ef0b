#include "books/records/booking_record.h"
#include "tests/support/desktop.h"

namespace kob {
namespace {

// Other programs number their vouchers by date. Such a number cannot be a booking's, so "Ja" leaves
// that row out, and booking goes on from the rows stored.
TEST_F(Journey, AVoucherNumberByDateIsLeftOutWithYesAndBookingGoesOn) {
  const std::filesystem::path file = home / "BELEGE.DOC";
  PutHostBytes(file, Lines({"Nr;Konto;Brutto;Datum;Text;", "20260105001;8400;119;05.01.2026;Beleg",
                            "7;8400;1500,00;06.01.2026;Zweiter"}));
  Quit(*StartWithDefaultClient());
  const auto program = StartProgram();
  AwaitMainWindow();
  Keys("alt+d i");
  AwaitTitle("Import");
  Keys("alt+b Return");
  AwaitTitle("Word Steuerdatei");
  Write(file.string() + "\n");
  AwaitTitle("Trennzeichen");
  Keys("Return");
  AwaitTitle("Import");
  // Each column, then its field: Belegnummer, Buchkonto, Bruttobetrag, Datum, Buchungstext.
  for (const char* const field :
       {"Down", "Down Down", "Down Down Down Down", "Down Down Down Down Down Down Down", "End"}) {
    Keys(std::string("Tab Home ") + field + " shift+Tab Down");
  }
  Keys("alt+i");
  AnswerAlert("alt+j");
  // "Es wurden 2 Buchungen importiert."
  AnswerAlert("Return");
  AwaitMainWindow();
  Keys("F2");
  AwaitTitle("Buchen [1]");
  Write("\n\n4210\nzuletzt");
  Keys("alt+b");
  AwaitTitle("Buchen [2]");
  Keys("Escape");
  Quit(*program);

  std::vector<std::string> stored;
  for (const BookingRecord& booking : HostRecords<BookingRecord>(clientDir / kBookingFileName)) {
    stored.push_back(std::to_string(booking.nummer) + ' ' + booking.buchungstext.str());
  }
  EXPECT_THAT(stored, testing::ElementsAre("7 Zweiter", "8 Zuletzt"));
}

}  // namespace
}  // namespace kob
