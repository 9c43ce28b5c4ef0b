/*
 * Sets up a started program with one client on the host's disk and offers ready-made records to
 * put into its files. Accounts are referred to by their position in the chart, not by their
 * number, in bookings and assets alike. `BooksTest` writes the files first, then lets the program
 * find its directories, open its window and switch to the client; the destructor takes back the
 * global state. `Describe` turns bookings into text so that tests can compare them line by line.
 */
#include "tests/support/books.h"

#include "books/records/asset_record.h"
#include "frame/app/commands.h"
#include "frame/base/directories.h"
#include "frame/base/numbers.h"
#include "frame/dialogs/clients.h"
#include "frame/settings/config.h"
#include "frame/settings/settings_file.h"
#include "frame/store/client_record.h"
#include "frame/ui/dialog.h"
#include "frame/ui/main_window.h"

namespace kob {

// `vatIndex` picks a rate by position and is not a percentage: 0, 1 and 2 are 15, 7 and 0 percent.
AccountRecord Account(int32_t number, std::string_view name, AccountKind kind, int vatIndex) {
  AccountRecord account{};
  account.nummer = number;
  account.bezeichnung = name;
  account.art = kind;
  account.mwst = static_cast<uint8_t>(vatIndex);
  return account;
}

// The order must match `TestAccount`, whose values are positions in this list: kGoods is 4, and
// the fifth entry is 3400 Waren. Inserting or sorting here would silently redirect every test
// booking.
std::vector<AccountRecord> TestChart() {
  return {Account(1000, "Kasse", kMoneyAccount),
          Account(1200, "Bank", kMoneyAccount),
          Account(8400, "Erlöse"_ansi, kIncomeAccount, 0),
          Account(8300, "Bücher"_ansi, kIncomeAccount, 1),
          Account(3400, "Waren", kExpenseAccount, 0),
          Account(4210, "Miete", kExpenseAccount, 2),
          Account(4830, "Abschreibung", kAssetAccount, 0)};
}

// `account` and `moneyAccount` are chart positions such as kSales. The gross is always derived, so
// 100 net and 15 VAT give 115.
BookingRecord Booking(int32_t number, std::string_view date, int32_t account, double net,
                      double vat, std::string_view text, int32_t moneyAccount) {
  BookingRecord booking{};
  booking.nummer = number;
  booking.datum = date;
  booking.konto = account;
  booking.geldkonto = moneyAccount;
  booking.netto = net;
  booking.mwst = vat;
  booking.brutto = net + vat;
  booking.buchungstext = text;
  return booking;
}

AssetRecord TestAsset(int32_t number, std::string_view name, std::string_view remark) {
  // Clears what an earlier asset left in the global record, since only some fields are set below.
  BlankAssetRecord();
  gAssetRec.nummer = number;
  gAssetRec.bezeichnung = name;
  gAssetRec.bemerkung = remark;
  gAssetRec.wert = 1000;
  gAssetRec.adatum = "15.08.1995";
  gAssetRec.dauer = 4;
  gAssetRec.buchkonto = kDepreciation;
  gAssetRec.mwstkonto = kGoods;
  gAssetRec.gegenkonto = kBank;
  return gAssetRec;
}

std::vector<std::string> Describe(const std::vector<BookingRecord>& bookings) {
  // Rounds first, so that a sum such as 0.1 + 0.2 does not show its binary remainder in the text.
  const auto amount = [](double x) { return PlainNumberText(RoundDecimals(x, kMostDecimals)); };
  std::vector<std::string> lines;
  for (const BookingRecord& b : bookings) {
    lines.push_back(std::to_string(b.nummer) + ' ' + b.datum.str() + ' ' + std::to_string(b.konto) +
                    '/' + std::to_string(b.geldkonto) + ' ' + amount(b.netto) + '+' +
                    amount(b.mwst) + '=' + amount(b.brutto) + ' ' + b.buchungstext.str());
  }
  return lines;
}

// Nothing runs until the returned function is called. A command that reports failure then fails
// the test, with the program's last error as the message.
std::function<void()> FromMenu(MenuIndex command) {
  return [command] { EXPECT_TRUE(CommandDispatcher(command)) << AnsiToUtf8(LastErrorText()); };
}

std::string TypedIntoNextDialog() {
  enum : ControlId { kTyped = 100, kOk };
  constexpr Control kControls[] = {Edit(kTyped, {10, 10, 180, 24}),
                                   DefaultButton(kOk, "&OK", {10, 50, 80, 30})};
  // The window has to outlive `RunDialog`, because the field is read after the dialog has ended.
  const Window dialog = OpenDialog({"Weiter", {0, 0, 200, 120}, 16}, kControls);
  RunDialog("", kOk);
  return ControlText(kTyped);
}

BooksTest::BooksTest() {
  CopyShippedFiles(programDir, false);
  BlankClientRecord();
  gClientRec.nummer = 0;
  gClientRec.name1 = "Müller & Söhne"_ansi;
  gClientRec.steuernummer = "12/345/67890";
  gClientRec.directory = "C:\\KOB_EA\\FIRMA";
  // The only client, so its record number is 0, the value that `gClientNumber` gets below.
  PutHostRecords<ClientRecord>(programDir / kClientFileName, {gClientRec});
  PutHostRecords(clientDir / kAccountFileName, TestChart());

  FindDirectories("C:\\KOB_EA");
  FindHighestNumbersWith({HighestBookingNumber, HighestAssetNumber});
  gClientNumber = 0;
  mainWindow_.emplace(OpenMainWindow());
  SwitchToClient();
  // Writing the configuration settles the counters, whatever the test before has left.
  WriteConfig();
  // Takes away the file that the line above may have left, so each test begins without a
  // configuration in the client's folder.
  std::filesystem::remove(clientDir / "KOB_EA.CFG");
  SetBeforeWait(SaveCountersOrTell);
}

// The hook is global and would otherwise run in the next test's waits. The main window closes
// after this body, as a member.
BooksTest::~BooksTest() {
  SetBeforeWait(nullptr);
  UnlockFile();
}

void BooksTest::PutBookings(const std::vector<BookingRecord>& bookings) {
  PutHostRecords(clientDir / kBookingFileName, bookings);
  for (const BookingRecord& booking : bookings) {
    // The counter only moves up: booking 7 leaves it at 8 or more. The sum is taken as a double,
    // like the counter, so the largest number does not overflow.
    gNextBookingNumber = std::max(gNextBookingNumber, booking.nummer + 1.0);
  }
}

// Reads the file again, so tests see what was really stored and not what the program holds in
// memory.
std::vector<std::string> BooksTest::StoredBookings() const {
  return Describe(HostRecords<BookingRecord>(clientDir / kBookingFileName));
}

}  // namespace kob
