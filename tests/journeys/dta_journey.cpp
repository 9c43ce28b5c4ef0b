/*
 * Takes one transfer order from the entry mask to the diskette file and the printed voucher, using
 * only the keyboard. Once the program has quit, the stored order is read back and the expected
 * file is built from it, then compared with the diskette and the dated copy.
 */
#include "books/records/dta_records.h"
#include "books/rules/dtaus.h"
#include "tests/support/desktop.h"
#include "tests/support/printing.h"

namespace kob {
namespace {

TEST_F(Journey, AnOrderGoesToTheDisketteWithItsVoucher) {
  const auto program = StartWithDefaultClient();
  Keys("F7");
  AwaitTitle("DTA Buchung eingeben [0. Datensatz]");
  Write("Meier GmbH\nKöln\n987654321\n20050550\nHamburger Bank\n1234,56\nKunde 4711\nDanke\n");
  Write("Müller & Söhne\nBonn\n1234567\n37050198\nSparkasse Bonn");
  Keys("alt+b");
  AwaitTitle("[1. Datensatz]");
  Keys("Escape F8");
  AwaitTitle("DTA-Überweisungsdisk erstellen");
  Keys("Return");
  AwaitTitle("KOB-E/A");
  Keys("alt+a");
  AwaitTitle("DTA-Überweisungsdisk erstellen");
  Keys("Tab Tab Return");
  const std::filesystem::path pdf = home / "Belegzettel.pdf";
  PrintToPdfOnDesktop(pdf);
  AwaitTitle("DTA-Überweisungsdisk erstellen");
  Keys("Escape");
  Quit(*program);

  const auto orders = HostRecords<DtaBookingRecord>(clientDir / kDtaBookingFileName);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].flags, kDtaExecuted);
  const std::string file = HostBytes(home / "KOB-Laufwerk-A" / kDtausDisketteName);
  EXPECT_EQ(file, MakeDtausFile(DtausKind::kTransfers, orders, Today()).bytes);
  EXPECT_EQ(HostBytes(clientDir / DatedDtausCopy(DtausKind::kTransfers, Today())), file);
  // The first record fills 128 bytes, and the amount starts 50 bytes into the second: 1234,56
  // becomes 123456 pfennigs, padded with zeros to eleven digits.
  EXPECT_EQ(file.substr(128 + 50, 11), "00000123456");
  const std::vector<std::string> voucher = PdfLines(pdf);
  // The sums cover the recipient's account and bank code, not the orderer's 1234567 and 37050198.
  for (const char* line :
       {"Anzahl der Aufträge (C-Sätze) 1", "Summe der Beträge in DM 1234.56",
        "Summe der Kontonummern 987654321", "Summe der Bankleitzahlen 20050550"}) {
    EXPECT_THAT(voucher, testing::Contains(Utf8ToAnsi(line)));
  }
}

}  // namespace
}  // namespace kob
