/*
 * Writes the benchmark's data: a program directory with its client, a journal for ledger and a
 * dBase table. AccountAt computes the n-th account from n alone, and Bookings draws from a fixed
 * seed, so PutBooks and PutJournal get the same bookings without passing any data between them.
 * The order of the chart matters: account n, counted from 0, is written as record n, and a
 * booking's konto and geldkonto are such record numbers.
 */
#include "bench/books.h"

#include <cmath>
#include <fstream>
#include <random>

#include "books/records/booking_record.h"
#include "frame/base/numbers.h"
#include "frame/base/strings.h"
#include "frame/store/account_record.h"
#include "frame/store/client_record.h"
#include "platform/text.h"

namespace kob {
namespace {

namespace fs = std::filesystem;

constexpr int kMoneyAccounts = 4, kIncomeAccounts = 20, kAccounts = 60;
constexpr int kYear = 2026;
constexpr double kRates[] = {0.15, 0.07, 0.0};  // the default rates, by index

// Numbers run from 1000 to 1030 for money, 8040 to 8230 for income and 3240 to 3590 for expenses.
// All have four digits, which the KONTO column of PutDbaseTable relies on.
AccountRecord AccountAt(int n) {
  AccountRecord account{};
  const bool money = n < kMoneyAccounts, income = !money && n < kMoneyAccounts + kIncomeAccounts;
  account.nummer = money ? 1000 + 10 * n : income ? 8000 + 10 * n : 3000 + 10 * n;
  account.bezeichnung = (money ? "Geld " : income ? "Erlös "_ansi : "Aufwand ") + std::to_string(n);
  account.art = money ? kMoneyAccount : income ? kIncomeAccount : kExpenseAccount;
  account.mwst = static_cast<uint8_t>(n % 3);
  return account;
}

// The n-th booking; the same every time it is asked for.
struct Generated {
  BookingRecord record;
  int month, day;
};

class Bookings {
 public:
  // The order of the draws is part of the data: month, day, account, money account, amount. One
  // more draw in between changes the bookings that follow. Days stop at 28 so that they exist in
  // every month.
  Generated Next() {
    Generated g{.record = {}, .month = Draw(1, 12), .day = Draw(1, 28)};
    BookingRecord& b = g.record;
    b.nummer = ++number_;
    b.konto = Draw(kMoneyAccounts, kAccounts - 1);
    b.geldkonto = Draw(0, 5) == 0 ? kNoRecord : Draw(0, kMoneyAccounts - 1);
    b.netto = Draw(100, 500'000) / 100.0;
    // The index konto % 3 is the one that AccountAt stores in mwst. For 12.34 at 15 % the tax is
    // 1.851, rounded to 1.85, and brutto becomes 14.19.
    b.mwst = std::round(b.netto * kRates[b.konto % 3] * 100) / 100;
    b.brutto = b.netto + b.mwst;
    const auto two = [](int x) { return std::string(x < 10 ? "0" : "") + std::to_string(x); };
    b.datum = two(g.day) + '.' + two(g.month) + '.' + std::to_string(kYear);
    b.buchungstext = "Beleg " + std::to_string(number_);
    return g;
  }

 private:
  int Draw(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }

  std::mt19937 random_{1996};
  int32_t number_ = 0;
};

template <class Record>
void Append(std::ofstream& file, const Record& record) {
  // Copies the memory as it stands, so the size and layout of the type are the file format.
  file.write(reinterpret_cast<const char*>(&record), sizeof record);
}

std::string CrLf(std::string_view line) { return std::string(line) + "\r\n"; }

}  // namespace

fs::path ProgramDirIn(const fs::path& home) { return home / "KOB_EA"; }
fs::path ClientDirIn(const fs::path& home) { return ProgramDirIn(home) / "FIRMA"; }

void PutBooks(const fs::path& home, int bookings) {
  const fs::path programDir = ProgramDirIn(home), clientDir = ClientDirIn(home);
  fs::create_directories(clientDir);
  for (const auto& entry : fs::directory_iterator(KOB_DIST)) {
    // Without the recursive option, copy passes over subdirectories.
    fs::copy(entry.path(), programDir, fs::copy_options::overwrite_existing);
  }
  std::ofstream(programDir / "KOB_EA.EIN", std::ios::binary)
      << CrLf("KOB-FILEFORMAT") << CrLf("VERSION 1.0") << CrLf("0") << CrLf("Mandant") << CrLf("1")
      << CrLf("0") << CrLf("EOF") << CrLf("0");

  ClientRecord client{};
  client.nummer = 0;
  client.name1 = "Bäckerei Meier"_ansi;
  // Has to name the same directories as ClientDirIn.
  client.directory = "C:\\KOB_EA\\FIRMA";
  std::ofstream clients(programDir / kClientFileName, std::ios::binary);
  Append(clients, client);

  std::ofstream chart(clientDir / kAccountFileName, std::ios::binary);
  for (int n = 0; n < kAccounts; ++n) Append(chart, AccountAt(n));

  std::ofstream file(clientDir / kBookingFileName, std::ios::binary);
  Bookings generated;
  for (int n = 0; n < bookings; ++n) Append(file, generated.Next().record);
}

void PutJournal(const fs::path& file, int bookings) {
  std::ofstream journal(file);
  Bookings generated;
  const auto name = [](int32_t n) {
    return n == kNoRecord ? std::string("Geld unbekannt")
                          : AnsiToUtf8(AccountAt(n).bezeichnung.str());
  };
  const auto amount = [](double x) { return PlainNumberText(x) + " EUR"; };
  for (int n = 0; n < bookings; ++n) {
    const auto [b, month, day] = generated.Next();
    // Income is a credit: 100.00 at 7 % gives -100 and -7, and ledger balances the money line,
    // which carries no amount, to 107.
    const double sign = AccountAt(b.konto).art == kIncomeAccount ? -1 : 1;
    journal << kYear << '/' << month << '/' << day << ' ' << b.buchungstext.str() << "\n    "
            << name(b.konto) << "  " << amount(sign * b.netto) << '\n';
    if (b.mwst != 0) journal << "    Umsatzsteuer  " << amount(sign * b.mwst) << '\n';
    journal << "    " << name(b.geldkonto) << "\n\n";
  }
}

void PutDbaseTable(const fs::path& file, int rows) {
  constexpr char kAccountWidth = 4, kTextWidth = 20, kDateWidth = 8;
  // A file header of 32 bytes, three field descriptors of 32 and the closing '\r' make 129. A row
  // is its deletion mark and the three widths, 33 bytes.
  constexpr int16_t kHeaderLength = 32 * 4 + 1,
                    kRowLength = 1 + kAccountWidth + kTextWidth + kDateWidth;
  std::ofstream table(file, std::ios::binary);
  const auto put = [&](const auto value) { Append(table, value); };
  const auto field = [&](std::string name, char type, char width) {
    name.resize(11, '\0');
    // 11 + 1 + 4 + 1 + 15 = 32 bytes. The width is a char so that << writes one byte and not
    // digits.
    table << name << type << std::string(4, '\0') << width << std::string(15, '\0');
  };
  table << "\x03\x7e\x0c\x1d";
  put(int32_t{rows});
  put(kHeaderLength);
  put(kRowLength);
  table << std::string(20, '\0');
  field("KONTO", 'N', kAccountWidth);
  field("TEXT", 'C', kTextWidth);
  field("DATUM", 'D', kDateWidth);
  table << '\r';
  for (int n = 0; n < rows; ++n) {
    // Leaves out the money accounts: row 0 takes account 4, row 55 account 59, and row 56 account
    // 4 again.
    const AccountRecord account = AccountAt(kMoneyAccounts + n % (kAccounts - kMoneyAccounts));
    table << ' ' << account.nummer << CutAndFill("Import " + std::to_string(n), ' ', kTextWidth)
          << kYear << "0201";
  }
  table << '\x1a';
}

}  // namespace kob
