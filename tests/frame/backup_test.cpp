#include "frame/dialogs/backup.h"

#include <fcntl.h>

#include <map>

#include "books/rules/profit_text.h"
#include "books/rules/tax_table.h"
#include "frame/base/directories.h"
#include "frame/base/numbers.h"
#include "frame/dialogs/clients.h"
#include "frame/settings/config.h"
#include "frame/store/client_record.h"
#include "frame/store/registry.h"
#include "platform/host/host_file.h"
#include "tests/support/books.h"

namespace kob {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using Files = std::map<std::string, std::string>;

// Hidden ones too, so that a draft left behind shows.
Files FilesIn(const fs::path& folder) {
  Files files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files[entry.path().lexically_relative(folder)] = HostBytes(entry);
  }
  return files;
}

class Backup : public BooksTest {
 protected:
  static Step Agree() { return Answer("sichern?", "Ja"); }
  static Step Decline() { return Answer("sichern?", "Nein"); }
  static Step Failed() { return Answer("nicht abgeschlossen", "Abbruch"); }
  static auto Baselines() { return std::span(gBackupCounters).last(kCountedKinds); }

  static void AfterACommand(std::vector<Step> steps) {
    steps.insert(steps.begin(), Click("OK"));
    Play(FromMenu(MenuIndex::kAbout), steps);
  }

  // Every file of the set gets content of this generation.
  void PutBooks(int records) {
    PutBookings(std::vector(records, Booking(records, "01.01.1996", kSales, 100, 15)));
    const auto put = [&](const char* name, RecordFile file) {
      PutHostBytes(clientDir / name, std::string(records * file.recordLength, ' '));
    };
    put(kAccountFileName, kAccountFile);
    put(kDtaAccountFileName, kDtaAccountFile);
    put(kDtaBookingFileName, kDtaBookingFile);
    put(kAssetFileName, kAssetFile);
    gClientRec.name2 = std::to_string(records);
    PutHostRecords<ClientRecord>(programDir / kClientFileName, {gClientRec});
    WriteConfig();
  }

  Files BackupSet() const {
    Files files = FilesIn(clientDir);
    files[kClientFileName] = HostBytes(programDir / kClientFileName);
    return files;
  }

  const fs::path driveA = home / "KOB-Laufwerk-A";
};

TEST_F(Backup, GoesToDriveAOnAFreshMachineAndSkipsMissingFiles) {
  PutBookings({Booking(1, "01.01.1996", kSales, 100, 15)});
  Play(FromMenu(MenuIndex::kBackup), {Decline()});
  EXPECT_FALSE(exists(driveA));
  const Files books = BackupSet();
  Play(FromMenu(MenuIndex::kBackup), {Agree()});
  EXPECT_EQ(FilesIn(driveA), books);
  EXPECT_THAT(Baselines(), ElementsAre(1, 0, 0));
}

// The VAT return's table, row by row, and the profit statement's text.
std::vector<std::string> Statements() {
  OpenAccountFile();
  OpenBookingFile();
  const AccountTotals totals = SumByAccount(DateFilter(""));
  CloseAllFiles();
  std::vector<std::string> lines;
  for (const TaxRow& row : MakeTaxTable(totals)) {
    lines.push_back(PlainNumberText(row[kNetColumn]) + '+' + PlainNumberText(row[kVatColumn]) +
                    '=' + PlainNumberText(row[kGrossColumn]));
  }
  lines.push_back(ProfitStatementText(totals, gClientRec));
  return lines;
}

TEST_F(Backup, ItsFilesInANewProgramDirectoryGiveTheSameStatements) {
  PutBookings({Booking(1, "02.01.1996", kSales, 10.4, 1.56, "a", kCash),
               Booking(2, "03.02.1996", kSales, 20.4, 3.06, "b", kBank),
               Booking(3, "04.03.1996", kRent, 700, 0, "c", kBank)});
  gDecimals = 0;  // which the file must bring along, or the sums change
  WriteConfig();
  const std::vector<std::string> statements = Statements();
  Play(FromMenu(MenuIndex::kBackup), {Agree()});

  fs::rename(programDir, home / "ALT");
  const fs::path newProgramDir = home / "NEU";
  CopyShippedFiles(newProgramDir, false);
  for (const auto& [name, bytes] : FilesIn(driveA)) {
    PutHostBytes((name == kClientFileName ? newProgramDir : newProgramDir / "FIRMA") / name, bytes);
  }
  FindDirectories("C:\\NEU");
  gDecimals = 2;
  ASSERT_TRUE(SwitchToClient());
  EXPECT_EQ(gClientDir, "C:\\NEU\\FIRMA");
  EXPECT_EQ(gDecimals, 0);
  EXPECT_EQ(Statements(), statements);
  EXPECT_EQ(statements.front(), "30+5=35");
  EXPECT_THAT(statements.back(), testing::HasSubstr("12/345/67890"));
}

TEST_F(Backup, AnUnfitDirectoryIsReportedAndNothingIsHarmed) {
  PutBooks(2);
  ClientRecord other = gClientRec;
  other.nummer = 1;
  other.directory = "C:\\KOB_EA\\ANDERE";
  PutHostRecords<ClientRecord>(programDir / kClientFileName, {gClientRec, other});
  PutHostBytes(programDir / "ANDERE" / kBookingFileName, "their bookings");
  fs::create_directory_symlink(clientDir, home / "link");
  setenv("KOB_DRIVE_B", (home / "unplugged").c_str(), 1);
  const Files before = FilesIn(programDir);
  for (const char* directory : {"B:\\", "Q:\\", "C:\\FEHLT\\", "C:\\KOB_EA\\", "c:\\kob_ea\\firma",
                                "C:\\LINK\\", "C:\\KOB_EA\\ANDERE\\"}) {
    SCOPED_TRACE(directory);
    gBackupDir = directory;
    Play(BackupCommand, {Agree(), Failed()});
    EXPECT_TRUE(FilesIn(programDir) == before);
    EXPECT_THAT(Baselines(), ElementsAre(0, 0, 0));
  }
}

TEST_F(Backup, WhicheverWriteFailsEveryCopyIsWholeAndTheBackupStillDue) {
  constexpr int kWrites = 8;  // a file each, and two for the bookings
  PutBooks(1);
  Play(BackupCommand, {Agree()});
  const Files earlier = FilesIn(driveA);
  PutBooks(4000);
  PutHostRecords(clientDir / kAccountFileName, TestChart());
  for (const char* name : {kDtaAccountFileName, kDtaBookingFileName, kAssetFileName}) {
    fs::resize_file(clientDir / name, 1000);
  }
  const Files books = BackupSet();
  ASSERT_EQ(books.size(), 7u);

  for (int n = 1; n <= kWrites; ++n) {
    SCOPED_TRACE(n);
    for (const auto& [name, bytes] : earlier) PutHostBytes(driveA / name, bytes);
    FailNthWrite(n);
    Play(AutoBackupCheck, {Agree(), Failed()});
    const Files copies = FilesIn(driveA);
    ASSERT_EQ(copies.size(), earlier.size());
    for (const auto& [name, bytes] : copies) {
      EXPECT_TRUE(bytes == earlier.at(name) || bytes == books.at(name)) << name;
    }
    EXPECT_TRUE(BackupSet() == books);
    EXPECT_THAT(Baselines(), ElementsAre(1, 1, 1));
  }
  FailNthWrite(kWrites + 1);
  Play(AutoBackupCheck, {Agree()});
  EXPECT_TRUE(FilesIn(driveA) == books);
  EXPECT_THAT(Baselines(), ElementsAre(4000, 2, 4));
}

TEST_F(Backup, IsOfferedUnderTheLockOnceAnIntervalIsFull) {
  gBackupCounters = {3, 4, 100, 0, 0, 0};
  PutBooks(3);
  AfterACommand({});
  gAutoBackupOn = true;
  const Step expectLocked = [&] {
    EXPECT_FALSE(HostFile(programDir / "CONTROLL.NET", O_RDONLY).TryLock());
  };
  AfterACommand({expectLocked, Decline()});
  RevertConfig();
  EXPECT_THAT(Baselines(), ElementsAre(3, 0, 0));
  AfterACommand({});

  PutBooks(4);
  AfterACommand({Agree()});
  EXPECT_THAT(Baselines(), ElementsAre(4, 4, 4));
  AfterACommand({});
  BackupInterval(0) = 0;
  AfterACommand({Agree()});
}

TEST_F(Backup, ARefusalThatCannotBeSavedDoesNotCount) {
  gAutoBackupOn = true;
  PutBooks(100);
  const std::string settings = ConfigText();
  AfterACommand({[] { FailNthWrite(1); }, Decline(), Answer("nicht speichern", "Abbruch")});
  EXPECT_EQ(HostBytes(clientDir / "KOB_EA.CFG"), settings);
  AfterACommand({Decline()});
}

}  // namespace
}  // namespace kob
