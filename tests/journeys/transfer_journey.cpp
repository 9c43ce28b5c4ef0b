/*
 * Lays out one order as a set of files in a directory of its own, lets the program take it over,
 * and checks the booking that results, the mark set on the order and the directory kept in the
 * settings. The order's records refer to each other by position, so a firstLine of 0 means the
 * first record of LINES.KDT.
 */
#include "books/records/booking_record.h"
#include "books/records/sister_records.h"
#include "frame/base/dates.h"
#include "frame/store/account_record.h"
#include "tests/support/desktop.h"

namespace kob {
namespace {

namespace fs = std::filesystem;

// One order completed today, of one line of 115 at the client's first rate, all of it paid.
void PutOneOrder(const fs::path& sister) {
  OrderRecord order{};
  order.customer = 0;
  order.nummer = "1001";
  order.beardatum = TodayText();
  order.beglichen = 115;
  order.firstLine = 0;
  order.status = kOrderCompleted;
  OrderExtraRecord extra{};
  extra.invoiceNumber = "R7";
  OrderLineRecord line{};
  line.quantity = 1;
  line.unitPrice = 115;
  // Ends the chain of lines that begins at the order's firstLine.
  line.nextLine = kNoRecord;
  ArticleRecord article{};
  article.umsatzsteuer = "0";
  article.priceUnit = 1;
  PutHostRecords(sister / "ORDHD.KDT", std::vector{order});
  PutHostRecords(sister / "ORDHD2.KDT", std::vector{extra});
  PutHostRecords(sister / "LINES.KDT", std::vector{line});
  PutHostRecords(sister / "LINES2.KDT", std::vector<OrderLineExtraRecord>(1));
  PutHostRecords(sister / "GOODS.KDT", std::vector{article});
  PutHostRecords(sister / "CUSTM.KDT", std::vector<CustomerRecord>(1));
  PutHostBytes(sister / "DIRCT.KDT", "");
}

// The chooser is the program's own library, and opens on the directory that the program runs in.
TEST_F(Journey, OrdersComeOverFromTheDirectoryChosen) {
  const fs::path sister = home / "FAKT";
  fs::create_directory(sister);
  PutOneOrder(sister);
  // This has to come before the start: a process takes over its parent's current directory when it
  // is created, and the chooser opens there.
  fs::current_path(sister);
  const auto program = StartWithDefaultClient();
  TransferOrders(true);
  AwaitTitle("die gebucht wurden");
  Keys("Escape");
  AwaitTitle("Buchen [1]");
  Keys("Escape");
  Quit(*program);

  const auto bookings = HostRecords<BookingRecord>(clientDir / kBookingFileName);
  // Stops the test unless there is exactly one booking, since the checks below index the first.
  ASSERT_EQ(bookings.size(), 1);
  EXPECT_EQ(bookings[0].buchungstext.str(), "Aufnr.1001 Rechnr.R7");
  EXPECT_EQ(bookings[0].netto + bookings[0].mwst, 115);
  // The 115 includes the tax: at 15 percent it splits into 100 net and 15 tax.
  EXPECT_EQ(bookings[0].mwst, 15);
  const auto chart = HostRecords<AccountRecord>(clientDir / kAccountFileName);
  EXPECT_EQ(chart.at(bookings[0].konto).nummer, 8400);
  EXPECT_TRUE(HostRecords<OrderExtraRecord>(sister / "ORDHD2.KDT")[0].flags.Has(kTransferredFlag));
  EXPECT_NE(HostBytes(clientDir / "KOB_EA.CFG").find("C:\\FAKT\r\n"), std::string::npos);
}

}  // namespace
}  // namespace kob
