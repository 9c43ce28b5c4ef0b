/*
 * Plays one user's whole time with the program through its windows: installing, setting up a
 * client, booking, printing, writing a transfer diskette, exporting, backing up and uninstalling.
 * The steps press keys and wait for window titles; the checks then read the files they left
 * behind. The order of the steps matters, because the depreciation books two entries after the
 * four typed ones and the statements, export and backup take in all six. The checks on the books
 * need the client's directory, so they run before the uninstaller removes it.
 */
#include "books/records/asset_record.h"
#include "books/records/dta_records.h"
#include "books/rules/depreciation.h"
#include "books/rules/dtaus.h"
#include "frame/base/dates.h"
#include "frame/base/numbers.h"
#include "frame/base/strings.h"
#include "tests/support/books.h"
#include "tests/support/installation.h"
#include "tests/support/printing.h"

namespace kob {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;
using namespace std::string_literals;

std::string Amount(double amount) { return FixedNumberText(amount, 0, 2); }

// Each row's cells without the blanks that align them.
std::vector<std::vector<std::string>> Cells(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  const std::string lines = ReplaceAll(text, "\r", "");
  for (const auto line : Split(lines, '\n')) {
    std::vector<std::string> cells;
    for (const auto cell : Split(line, ',')) cells.push_back(Trim(cell));
    // A line without a comma has one cell and is dropped, as is the empty piece after the last
    // newline. A comma at the end of a line gives an empty last cell, which is kept.
    if (cells.size() > 1) rows.push_back(cells);
  }
  return rows;
}

class NewUserJourney : public InstallingJourney {
 protected:
  static void CreateClientWithEuroAndNineteenPercent() {
    AwaitTitle("Mandantenverwaltung");
    Keys("alt+n");
    AwaitTitle("Mandanten-Einrichtung");
    // This name also becomes the client's directory, which clientDir relies on.
    Write("Weber\n");
    AwaitTitle("Mandantenverwaltung");
    Keys("alt+b");
    AwaitTitle("Mandanteneingabe");
    Write("Weber Beratung\n\nHauptstr. 1\n50667 Köln\n\n\n\n\n\n214/5678/0815\nKöln-Mitte");
    Keys("alt+b");
    AwaitTitle("Mandantenverwaltung");
    Keys("alt+w");
    AwaitTitle("[Mandant: Weber]");
    Keys("alt+e w");
    AwaitTitle("Währung eingeben");
    Write("EUR\n");
    AwaitTitle("[Mandant: Weber]");
    Keys("alt+e u");
    AwaitTitle("Umsatzsteuereingabe");
    // The two characters at the end of the field make way for the new rate, which would otherwise
    // be typed behind them.
    Keys("BackSpace BackSpace");
    Write("19");
    Keys("alt+b");
    AwaitTitle("[Mandant: Weber]");
  }

  // Income and expenses of today, each net, one of them as people write amounts here.
  static void Book() {
    Keys("F2");
    AwaitTitle("Buchen [0]");
    // The amounts are net: 1000 at 19 % is stored with 190 VAT as 1190 gross. In "2.500,00" the
    // point groups thousands and the comma starts the decimals, so it must be stored as 2500.
    const char* bookings[] = {"8400\nBeratung Kunde A\n\n\n1000\n", "8400\nSeminar\n\n\n2.500,00\n",
                              "4930\nPapier und Toner\n\n\n200\n", "4210\nMiete\n\n\n800\n"};
    for (int n = 0; n < 4; ++n) {
      // The two leading newlines pass over fields left as the editor proposes them; ExpectBooks
      // finds the numbers 1 to 4 and today's date, though neither is typed.
      Write(std::string("\n\n") + bookings[n]);
      Keys("alt+b");
      // The number in the title rises once a booking is stored, so the next one is not typed into
      // a form still in use.
      AwaitTitle("Buchen [" + std::to_string(n + 1) + ']');
    }
    Keys("Escape");
    AwaitMainWindow();
  }

  // A notebook bought today, written off over three years onto the depreciation account.
  static void EnterAndDepreciateAnAsset() {
    Keys("F3");
    AwaitTitle("Abschreibungen (AfA) [0. Datensatz]");
    Write("\n3000\n\n1\n3\nNotebook");
    Keys("alt+u");
    Write("4830");
    Keys("Return alt+k");
    // This account takes the asset's VAT, 570 on the net 3000, which becomes a booking of its own
    // beside the depreciation.
    Write("1576");
    // "Übernehmen" shares its letter with "AfA Buchen", so the menu stores it.
    Keys("Return alt+t Return");
    AwaitTitle("[1. Datensatz]");
    // After storing, the window stands on a new, empty record. Booking must start from the asset
    // itself, so this goes back to record 0.
    Keys("alt+o e");
    AwaitTitle("[0. Datensatz]");
    Keys("alt+f b");
    // Titles are awaited by a part of them. The newline marks the end, so a longer title that goes
    // on after "KOB-E/A" does not match.
    AwaitTitle("KOB-E/A\n");
    Keys("j");
    AwaitTitle("Abschreibungen (AfA) [0. Datensatz]");
    Keys("Escape");
    AwaitMainWindow();
  }

  // Both periods take in today, the date of all six bookings, so the two statements must agree
  // with each other.
  static void PrintVatReturnAndProfitStatement(const fs::path& vatReturn, const fs::path& profit) {
    Keys("alt+j u");
    AwaitTitle("Zeitraumfestlegung");
    Keys("alt+q Return");
    AwaitTitle("Umsatzsteuerberechnung");
    Keys("d");
    PrintToPdfOnDesktop(vatReturn);
    AwaitMainWindow();
    Keys("alt+j g");
    AwaitTitle("Zeitraumfestlegung");
    Keys("alt+j Return");
    AwaitTitle("Gewinnermittlung");
    Keys("alt+d");
    PrintToPdfOnDesktop(profit);
    AwaitMainWindow();
  }

  // The client's own account orders the transfer; the order window has no key for picking it.
  static void WriteTransferDiskette(const fs::path& voucher) {
    Keys("F6");
    AwaitTitle("DTA Konto eingeben [0. Datensatz]");
    Write("Weber Beratung\nKöln\n1234567\n37050198\nSparkasse KölnBonn\n");
    Keys("alt+b");
    AwaitTitle("[1. Datensatz]");
    Keys("Escape");
    AwaitMainWindow();
    Keys("F7");
    AwaitTitle("DTA Buchung eingeben [0. Datensatz]");
    // "%1" is the window that getactivewindow found, so the position counts from that window's
    // corner and holds wherever the window stands. It has to change if the layout of the order
    // window does.
    Output(
        {"xdotool", "getactivewindow", "mousemove", "--window", "%1", "406", "44", "click", "1"});
    AwaitTitle("Auftraggeber für DTA-Buchungen");
    Keys("Return");
    AwaitTitle("DTA Buchung eingeben [0. Datensatz]");
    Write("Bürohaus Schmitz\nBonn\n987654321\n38050000\nSparkasse Bonn\n238\nRechnung 4711\n");
    Keys("alt+b");
    AwaitTitle("[1. Datensatz]");
    Keys("Escape F8");
    AwaitTitle("DTA-Überweisungsdisk erstellen");
    Keys("Return");
    AwaitTitle("KOB-E/A\n");
    Keys("alt+a");
    AwaitTitle("DTA-Überweisungsdisk erstellen");
    Keys("Tab Tab Return");
    PrintToPdfOnDesktop(voucher);
    AwaitTitle("DTA-Überweisungsdisk erstellen");
    Keys("Escape");
    AwaitMainWindow();
  }

  // The journal of the year as separated text. The list comes back only once the file is written.
  static void ExportJournal(const fs::path& file) {
    Keys("alt+d x");
    AwaitTitle("Datenexport");
    Keys("alt+b alt+e");
    AwaitTitle("Zeitraumfestlegung");
    Keys("alt+j Return");
    AwaitTitle("Buchungsjournal");
    Keys("alt+a e");
    AwaitTitle("Tabellenausgabe");
    Keys("alt+s space Return");
    AwaitTitle("Exportdatei");
    Write(file.string() + '\n');
    // This is the text of the sixth and last booking, so the rows before it are in the file as
    // well.
    Await("the export", [&] { return HostBytes(file).find("AfA Nr.1 AfA") != std::string::npos; });
    AwaitTitle("Buchungsjournal");
    Keys("Escape");
    AwaitMainWindow();
  }

  // The client file and the current client's files, each beside its copy.
  std::vector<std::pair<fs::path, fs::path>> BackupSet() const {
    // The client file lies beside the client's directory, but all copies lie side by side on the
    // drive. BackUp compares these pairs, and FilesOfTheUser expects the copies to outlast the
    // uninstalling.
    return {{installed / "Mandant.KDT", driveA / "Mandant.KDT"},
            {clientDir / kAccountFileName, driveA / "Konten.KDT"},
            {clientDir / kBookingFileName, driveA / kBookingFileName},
            {clientDir / kDtaAccountFileName, driveA / kDtaAccountFileName},
            {clientDir / kDtaBookingFileName, driveA / kDtaBookingFileName},
            {clientDir / kAssetFileName, driveA / kAssetFileName},
            {clientDir / "KOB_EA.CFG", driveA / "KOB_EA.CFG"}};
  }

  void BackUp() const {
    Keys("alt+d s");
    AwaitTitle("KOB-E/A\n");
    Keys("j");
    // Waits until each copy equals its original, since a copy that merely exists may be half
    // written.
    Await("the backup", [&] {
      return std::ranges::all_of(BackupSet(), [](const auto& file) {
        return fs::exists(file.second) && HostBytes(file.first) == HostBytes(file.second);
      });
    });
  }

  // What the first year's depreciation came to, as the asset's plan has it.
  double WrittenOff() const {
    const auto assets = HostRecords<AssetRecord>(clientDir / kAssetFileName);
    EXPECT_EQ(assets.size(), 1u);
    // EXPECT_EQ does not end the test, so an empty file gives 0 here instead of an access past the
    // end.
    return assets.empty() ? 0 : DepreciationPlan(assets[0]).at(0).amount;
  }

  // Each line reads number, date, account and contra account, net+VAT=gross, text. Accounts appear
  // as stored, not as typed: 8400 stands as 40. The rent keeps 0 % although the client's rate is
  // 19 %.
  void ExpectBooks() const {
    const std::string today = TodayText(), afa = PlainNumberText(WrittenOff());
    EXPECT_THAT(Describe(HostRecords<BookingRecord>(clientDir / kBookingFileName)),
                ElementsAre("1 " + today + " 40/-1 1000+190=1190 Beratung Kunde A",
                            "2 " + today + " 40/-1 2500+475=2975 Seminar",
                            "3 " + today + " 32/-1 200+38=238 Papier und Toner",
                            "4 " + today + " 13/-1 800+0=800 Miete",
                            "5 " + today + " 37/0 0+570=570 AfA Nr.1 MwSt",
                            "6 " + today + " 26/-1 " + afa + "+0=" + afa + " AfA Nr.1 AfA " +
                                std::to_string(Today().year)));
  }

  // Depreciation carries no VAT of its own, so it stands at 0 % with the rent; the asset's VAT,
  // booked without a base, stays at its account's rate.
  void ExpectStatements() const {
    // Sales are 1000 + 2500 = 3500 with 665 VAT. Input VAT is 38 + 570 = 608 on a base of only
    // 200, which leaves 665 - 608 = 57 to pay.
    const double writtenOff = WrittenOff();
    const auto vatReturn = PdfLines(vatReturnPdf);
    for (const std::string& line :
         {"Weber Beratung"s, "Steuernummer: 214/5678/0815"s, "Finanzamt: Köln-Mitte"s,
          "Beträge in EUR"s, "zum Steuersatz von 19 % 3500.00 665.00"s,
          "Summe der Umsätze 3500.00 665.00"s, "zum Steuersatz von 19 % 200.00 608.00"s,
          "zum Steuersatz von 0 % " + Amount(800 + writtenOff) + " 0.00",
          "Verbleibende Vorauszahlung 57.00"s}) {
      EXPECT_THAT(vatReturn, Contains(Utf8ToAnsi(line)));
    }
    // The profit is 3500 - 800 - 200 = 2500 less the depreciation. VAT does not change it: 665
    // received equals 608 + 57 paid.
    const auto profit = PdfLines(profitPdf);
    for (const std::string& line :
         {"für Steuernummer: 214/5678/0815"s, "Weber Beratung"s, "Erlöse 3500.00"s,
          "Umsatzsteuer (aus Einnahmen): 665.00"s, "Miete 800.00"s,
          "Abschreibung Sachanlagen " + Amount(writtenOff), "Bürobedarf 200.00"s,
          "Vorsteuer (aus Einkauf): 608.00"s, "gezahlte Umsatzsteuer ans Finanzamt: 57.00"s,
          "Überschuß (Gewinn): " + Amount(2500 - writtenOff)}) {
      EXPECT_THAT(profit, Contains(Utf8ToAnsi(line)));
    }
  }

  void ExpectDiskette() const {
    const auto orders = HostRecords<DtaBookingRecord>(clientDir / kDtaBookingFileName);
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].flags, kDtaExecuted);
    const std::string diskette = HostBytes(driveA / kDtausDisketteName);
    EXPECT_EQ(diskette, MakeDtausFile(DtausKind::kTransfers, orders, Today()).bytes);
    EXPECT_EQ(HostBytes(clientDir / DatedDtausCopy(DtausKind::kTransfers, Today())), diskette);
    // Fixed positions are checked too, because the comparison above uses the program's own
    // MakeDtausFile. The first record takes 128 bytes; in the next, 238.00 stands in hundredths,
    // filled with zeros to 11 digits.
    EXPECT_EQ(diskette.substr(7, 8), "37050198");
    EXPECT_EQ(diskette.substr(128 + 50, 11), "00000023800");
    for (const char* line :
         {"Auftraggeber", "Name Weber Beratung", "Summe der Beträge in EUR 238"}) {
      EXPECT_THAT(PdfLines(voucherPdf), Contains(Utf8ToAnsi(line)));
    }
  }

  void ExpectExport() const {
    const auto exported = Cells(HostBytes(exportFile));
    // The heading and six bookings.
    ASSERT_EQ(exported.size(), 7u);
    EXPECT_THAT(exported[0], ElementsAre("Pos", "Datum", "Nummer", "Konto", "Buchungstext", "MwSt",
                                         "Netto", "Brutto", ""));
    const std::string texts[] = {
        "Beratung Kunde A", "Seminar",
        "Papier und Toner", "Miete",
        "AfA Nr.1 MwSt",    "AfA Nr.1 AfA " + std::to_string(Today().year)};
    for (size_t n = 0; n < std::size(texts); ++n) EXPECT_EQ(exported[n + 1].at(4), texts[n]);
    // The date is cut to day and month, as "05.01" from "05.01.2026". The amounts follow in the
    // order VAT, net, gross.
    EXPECT_THAT(exported[1], ElementsAreArray(std::vector<std::string>{
                                 "1", TodayText().substr(0, 5), "1", "8400 Erlöse"_ansi, texts[0],
                                 "190.00", "1000.00", "1190.00", ""}));
  }

  // The user's own files stay: what was printed, exported and put on the diskette.
  std::vector<std::string> FilesOfTheUser(std::vector<std::string> files) const {
    for (const fs::path& file :
         {vatReturnPdf, profitPdf, voucherPdf, exportFile, driveA / kDtausDisketteName}) {
      files.push_back(fs::relative(file, home));
    }
    for (const auto& [original, copy] : BackupSet()) files.push_back(fs::relative(copy, home));
    // BackUp does not compare this file, but it stays on the drive too.
    files.push_back(fs::relative(driveA / "KOB_EA.SIC", home));
    // The additions go at the end, so the list is sorted again before it is compared with
    // FilesAtHome.
    std::ranges::sort(files);
    return files;
  }

  const fs::path clientDir = installed / "Weber", driveA = home / "KOB-Laufwerk-A";
  const fs::path vatReturnPdf = home / "Voranmeldung.pdf", profitPdf = home / "Gewinn.pdf",
                 voucherPdf = home / "Belegzettel.pdf", exportFile = home / "Buchungen.txt";
};

TEST_F(NewUserJourney, KeepsBooksFromInstallingToUninstalling) {
  // Taken before installing, so that whatever the installer adds must be gone at the end.
  const std::vector<std::string> before = FilesAtHome();
  Install("");
  const auto program = Launch("fuer-Windows");
  CreateClientWithEuroAndNineteenPercent();
  Book();
  EnterAndDepreciateAnAsset();
  PrintVatReturnAndProfitStatement(vatReturnPdf, profitPdf);
  WriteTransferDiskette(voucherPdf);
  ExportJournal(exportFile);
  BackUp();
  Quit(*program);

  // A second start shows that the client is opened again without being chosen and that all six
  // bookings were kept: four typed, two from the asset.
  const auto again = Launch("fuer-Windows");
  AwaitTitle("[Mandant: Weber]");
  Keys("F2");
  AwaitTitle("Buchen [6]");
  Keys("Escape");
  Quit(*again);
  ExpectBooks();
  ExpectStatements();
  ExpectDiskette();
  ExpectExport();

  const auto uninstaller = Launch("wieder-loeschen");
  AwaitTitle("KOB-E/A Entfernen");
  Keys("Return Tab Return Tab Return Return");
  EXPECT_EQ(uninstaller->AwaitExit(), 0);
  EXPECT_FALSE(fs::exists(installed));
  EXPECT_EQ(FilesAtHome(), FilesOfTheUser(before));
}

}  // namespace
}  // namespace kob
