// A started program with a client and a small chart, for the tests of everything above the frame.
#pragma once

#include "books/records/asset_record.h"
#include "books/records/booking_record.h"
#include "frame/store/account_record.h"
#include "frame/ui/menus.h"
#include "tests/support/home.h"
#include "tests/support/script.h"

namespace kob {

// The records of the test chart. The rates are the defaults: 15, 7 and 0 percent.
enum TestAccount : int32_t {
  kCash,          // 1000 Kasse
  kBank,          // 1200 Bank
  kSales,         // 8400 Erlöse, 15 %
  kReducedSales,  // 8300 Bücher, 7 %
  kGoods,         // 3400 Waren, 15 %
  kRent,          // 4210 Miete, 0 %
  kDepreciation,  // 4830 Abschreibung, an asset account, 15 %
};

AccountRecord Account(int32_t number, std::string_view name, AccountKind kind, int vatIndex = 0);
std::vector<AccountRecord> TestChart();
BookingRecord Booking(int32_t number, std::string_view date, int32_t account, double net,
                      double vat, std::string_view text = "Text", int32_t moneyAccount = kNoRecord);

// 1000 over four years from August 1995, on the test chart's accounts: 1995 and 1996 are due. It is
// left in gAssetRec too.
AssetRecord TestAsset(int32_t number, std::string_view name = "Drucker",
                      std::string_view remark = "");

// One line a booking: "number date account/money account net+vat=gross text".
std::vector<std::string> Describe(const std::vector<BookingRecord>& bookings);

// The command, run as from the main menu.
std::function<void()> FromMenu(MenuIndex command);

// Opens a dialog with one edit field, and answers what was typed into it by the time Enter closes
// it. It shows which keys a window opened next gets.
std::string TypedIntoNextDialog();

class BooksTest : public HomeTest {
 protected:
  BooksTest();
  ~BooksTest() override;

  void PutBookings(const std::vector<BookingRecord>& bookings);  // and moves the counter past them
  std::vector<std::string> StoredBookings() const;

  const std::filesystem::path programDir = home / "KOB_EA";
  const std::filesystem::path clientDir = programDir / "FIRMA";

 private:
  std::optional<Window> mainWindow_;
};

}  // namespace kob
