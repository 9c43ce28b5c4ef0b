#include "books/records/booking_record.h"
#include "tests/support/desktop.h"

namespace kob {
namespace {

TEST_F(Journey, AnOldAssetIsBookedOnceWhateverIsPressed) {
  const int bought = Today().year - 3;
  const auto program = StartWithDefaultClient();
  Keys("F3");
  Write("\n10000\n");
  for (int i = 0; i < 10; ++i) Keys("BackSpace");
  Write("1.3." + std::to_string(bought) + "\n1\n10\nlieferwagen");
  Keys("alt+f f alt+b j alt+a");    // books in the edit dialog, and cancels that
  Keys("alt+f b j Return Escape");  // nothing is due
  Keys("F3 F2 alt+f b j Return");   // nor in the window opened anew
  AwaitTitle("[0. Datensatz]");
  Keys("Escape");
  Quit(*program);

  std::vector<std::string> expected{"AfA Nr.1 MwSt"}, texts;
  for (int year = bought; year <= Today().year; ++year) {
    expected.push_back("AfA Nr.1 AfA " + std::to_string(year));
  }
  for (const BookingRecord& booking : HostRecords<BookingRecord>(clientDir / kBookingFileName)) {
    texts.push_back(booking.buchungstext.str());
  }
  EXPECT_EQ(texts, expected);
}

}  // namespace
}  // namespace kob
