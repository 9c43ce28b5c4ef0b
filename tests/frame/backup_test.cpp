#include "frame/dialogs/backup.h"

#include <fcntl.h>

#include <map>

#include "books/rules/profit_text.h"
#include "books/rules/tax_table.h"
#include "frame/base/directories.h"
#include "frame/base/numbers.h"
#include "frame/dialogs/clients.h"
#include "frame/settings/config.h"
#include "frame/settings/settings_file.h"
#include "frame/store/client_record.h"
#include "frame/store/registry.h"
#include "platform/host/host_file.h"
#include "platform/places.h"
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

  void PutSecondClient(const char* directory) const {
    ClientRecord second = gClientRec;
    second.nummer = 1;
    second.directory = directory;
    PutHostRecords<ClientRecord>(programDir / kClientFileName, {gClientRec, second});
  }

  Files BackupSet() const {
    Files files = FilesIn(clientDir);
    files[kClientFileName] = HostBytes(programDir / kClientFileName);
    return files;
  }

  // Names the client in words and by where its books are on this host.
  static std::string SetMark(const char* client, bool whole = true) {
    const std::string folder = std::string("C:\\KOB_EA\\") + client;
    return folder + "\r\n" + client + "\r\n" + PlaceIdentity(folder) + "\r\n" +
           (whole ? "komplett\r\n" : "");
  }

  static constexpr const char* kSetMark = "KOB_EA.SIC";
  const fs::path driveA = home / "KOB-Laufwerk-A";
};

TEST_F(Backup, GoesToDriveAOnAFreshMachineAndSkipsMissingFiles) {
  PutBookings({Booking(1, "01.01.1996", kSales, 100, 15)});
  Play(FromMenu(MenuIndex::kBackup), {Decline()});
  EXPECT_FALSE(exists(driveA));
  const Files client = FilesIn(clientDir);
  Files books = BackupSet();
  books[kSetMark] = SetMark("FIRMA");
  EXPECT_THAT(books[kSetMark],
              testing::HasSubstr(':' + fs::canonical(clientDir).native() + "\r\n"));
  Play(FromMenu(MenuIndex::kBackup), {Agree()});
  EXPECT_EQ(FilesIn(driveA), books);
  EXPECT_EQ(FilesIn(clientDir), client);  // counting made no file
  EXPECT_THAT(Baselines(), ElementsAre(1, 0, 0));
}

// The VAT return's table, row by row, and the profit statement's text.
std::vector<std::string> Statements() {
  OpenAccountFile();
  OpenBookingFile();
  const AccountTotals totals = SumByAccount(DateFilter(""));
  const TaxTable table = MakeTaxTable(DateFilter(""));
  CloseAllFiles();
  std::vector<std::string> lines;
  for (const TaxRow& row : table) {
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
  PutSecondClient("C:\\KOB_EA\\ANDERE");
  PutHostBytes(programDir / "ANDERE" / kBookingFileName, "their bookings");
  fs::create_directory_symlink(clientDir, home / "link");
  setenv("KOB_DRIVE_B", (home / "unplugged").c_str(), 1);
  // Another installation's program directory, one that has lost its program, and their clients'
  // folders.
  const fs::path others = home / "ALT", bare = home / "REST";
  PutHostBytes(others / "KOB_EA.EXE", "program");
  PutHostBytes(others / kClientFileName, "clients");
  PutHostBytes(others / "FIRMA" / kBookingFileName, std::string(810, 'b'));
  PutHostBytes(others / "FIRMA" / "KOB_EA.CFG", "settings");
  PutHostBytes(bare / kClientFileName, "clients");
  PutHostBytes(bare / "ZWEI" / kAccountFileName, "chart");
  // A folder that holds the program alone; links, judged by where they lead, to an empty folder
  // in this installation and to another one's client; that client's books in a folder of their
  // own; and two folders whose names read alike.
  const fs::path lone = home / "NUR", books = home / "BUECHER/FIRMA";
  PutHostBytes(lone / "KOB_EA.EXE", "program");
  fs::create_directory(programDir / "LEER");
  fs::create_directory_symlink(programDir / "LEER", home / "HINEIN");
  fs::create_directory_symlink(others / "FIRMA", home / "FREMD");
  PutHostBytes(books / kBookingFileName, std::string(810, 'b'));
  PutHostBytes(books / "KOB_EA.CFG", "settings");
  for (const char8_t* name : {u8"Sicherung-ś", u8"Sicherung-ł"}) fs::create_directory(home / name);
  const Step unnamable = Answer("kann in diesem Verzeichnis nicht", "OK");
  const Files before = FilesIn(home);
  const std::pair<const char*, Step> cases[] = {
      {"B:\\", Failed()},
      {"Q:\\", Failed()},
      {"C:\\FEHLT\\", Failed()},
      {"C:\\KOB_EA\\", Answer("sichere ich nicht", "OK")},
      {"c:\\kob_ea\\firma", Answer("sichere ich nicht", "OK")},
      {"C:\\LINK\\", Answer("sichere ich nicht", "OK")},
      {"C:\\KOB_EA\\ANDERE\\", Answer("sichere ich nicht", "OK")},
      {"C:\\ALT", Answer("sichere ich nicht", "OK")},
      {"C:\\ALT\\FIRMA\\", Answer("sichere ich nicht", "OK")},
      {"C:\\REST\\", Answer("sichere ich nicht", "OK")},
      {"C:\\REST\\ZWEI\\", Answer("sichere ich nicht", "OK")},
      {"C:\\NUR\\", Answer("sichere ich nicht", "OK")},
      {"C:\\HINEIN\\", Answer("sichere ich nicht", "OK")},
      {"C:\\FREMD\\", Answer("sichere ich nicht", "OK")},
      {"C:\\BUECHER\\FIRMA\\", Answer("sichere ich nicht", "OK")},
      {"C:\\SICHERUNG-?\\", unnamable},
  };
  for (const auto& [directory, told] : cases) {
    SCOPED_TRACE(directory);
    gBackupDir = directory;
    Play(BackupCommand, {Agree(), told});
    EXPECT_TRUE(FilesIn(home) == before);
    EXPECT_THAT(Baselines(), ElementsAre(0, 0, 0));
  }
}

// A client whose folder went missing, or is empty as a share that is not mounted, has nothing to
// back up, and the last set stays as it was.
TEST_F(Backup, OfAClientWithoutBooksIsRefusedAndTheLastSetStays) {
  PutBooks(2);
  Play(BackupCommand, {Agree()});
  const Files set = FilesIn(driveA);
  fs::rename(clientDir, home / "WEG");
  for (const bool mounted : {false, true}) {
    SCOPED_TRACE(mounted);
    if (mounted) fs::create_directory(clientDir);
    Play(BackupCommand, {Agree(), Answer("liegen keine", "OK")});
    EXPECT_TRUE(FilesIn(driveA) == set);
    EXPECT_THAT(Baselines(), ElementsAre(2, 2, 2));
  }
}

// Two installations that take the proposed folders name their clients alike, on one machine or
// two. A set is this client's when it names the place of its books, which no other shares.
TEST_F(Backup, ASetOfTheSameNameFromElsewhereIsReplacedOnlyAfterTheQuestion) {
  PutBooks(2);
  const std::string earlier = "C:\\KOB_EA\\FIRMA\r\nFIRMA\r\n";
  // The last is a set that an earlier version cut down to the client list and the mark.
  const std::pair<std::string, bool> sets[] = {
      {earlier + "andere:/home/b/.local/share/KOB_EA/FIRMA\r\nkomplett\r\n", true},
      {earlier + "komplett\r\n", true},
      {earlier + "komplett\r\n", false}};
  for (const auto& [mark, withBooks] : sets) {
    SCOPED_TRACE(mark);
    fs::remove_all(driveA);
    for (const char* name : {kClientFileName, kBookingFileName, kSetMark}) {
      if (withBooks || name != kBookingFileName) {
        PutHostBytes(driveA / name, name == kSetMark ? mark : "their books");
      }
    }
    const Files theirs = FilesIn(driveA);
    Play(BackupCommand, {Agree(), Answer("Sicherung des Mandanten FIRMA", "Nein")});
    EXPECT_TRUE(FilesIn(driveA) == theirs);
    Play(BackupCommand, {Agree(), Answer("Sicherung des Mandanten FIRMA", "Ja")});
    EXPECT_EQ(HostBytes(driveA / kSetMark), SetMark("FIRMA"));
    EXPECT_EQ(HostBytes(driveA / kBookingFileName), HostBytes(clientDir / kBookingFileName));
    Play(BackupCommand, {Agree()});  // now it is this client's
  }
  // A mark that is a link is replaced, and what it led to stays.
  PutHostBytes(home / "Notiz.txt", "Notiz");
  fs::remove(driveA / kSetMark);
  fs::create_symlink(home / "Notiz.txt", driveA / kSetMark);
  Play(BackupCommand, {Agree(), Answer("nicht weiß"_ansi, "Ja")});
  EXPECT_EQ(HostBytes(home / "Notiz.txt"), "Notiz");
  EXPECT_FALSE(fs::is_symlink(driveA / kSetMark));
  EXPECT_EQ(HostBytes(driveA / kSetMark), SetMark("FIRMA"));
}

// The directory is stored in capitals, unless those lead to a twin of the folder typed.
TEST_F(Backup, GoesToTheFolderTypedAndNotToATwinOfItsName) {
  PutBooks(1);
  const auto typeDirectory = [](const char* typed) {
    const Step enter = Type(std::string(50, '\b') + typed + '\n');
    Play(FromMenu(MenuIndex::kBackupSettings), {Press(Key::kPageDown), enter, Alt('b')});
  };
  fs::create_directory(home / "sicherung");
  typeDirectory("c:\\sicherung");
  EXPECT_EQ(gBackupDir, "C:\\SICHERUNG\\");
  fs::create_directory(home / "SICHERUNG");
  typeDirectory("c:\\sicherung");
  EXPECT_EQ(gBackupDir, "C:\\sicherung\\");
  Play(BackupCommand, {Agree()});
  EXPECT_TRUE(fs::is_empty(home / "SICHERUNG"));
  EXPECT_EQ(HostBytes(home / "sicherung" / kBookingFileName),
            HostBytes(clientDir / kBookingFileName));
}

// Two clients of one installation that back up to one stick.
TEST_F(Backup, ASetOfAnotherClientIsReplacedOnlyAfterAQuestionAndThenWhole) {
  PutBooks(3);
  PutSecondClient("C:\\KOB_EA\\ZWEI");
  Play(BackupCommand, {Agree()});
  const Files firstSet = FilesIn(driveA);
  ASSERT_EQ(firstSet.size(), 8u);
  Play(BackupCommand, {Agree()});  // the same client's set goes unasked
  EXPECT_TRUE(FilesIn(driveA) == firstSet);

  PutHostRecords(programDir / "ZWEI" / kAccountFileName, TestChart());
  PutHostBytes(programDir / "ZWEI" / kBookingFileName, std::string(81, 'z'));
  gClientNumber = 1;
  ASSERT_TRUE(SwitchToClient());
  WriteConfig();
  const Step question = Answer("Sicherung des Mandanten FIRMA\naus C:\\KOB_EA\\FIRMA", "Nein");
  Play(BackupCommand, {Agree(), question});
  EXPECT_TRUE(FilesIn(driveA) == firstSet);
  EXPECT_THAT(Baselines(), ElementsAre(0, 0, 0));

  Play(BackupCommand, {Agree(), Answer("Sicherung des Mandanten FIRMA", "Ja")});
  Files secondSet = FilesIn(programDir / "ZWEI");
  secondSet[kClientFileName] = HostBytes(programDir / kClientFileName);
  secondSet[kSetMark] = SetMark("ZWEI");
  // None of the first client's files stays beside it: what the second lacks is empty in the set.
  for (const char* name : {kDtaAccountFileName, kDtaBookingFileName, kAssetFileName}) {
    secondSet[name] = "";
  }
  EXPECT_EQ(FilesIn(driveA), secondSet);
}

// A kill comes between two writes as a failure does. The last set stays whole until the new one
// is, and a set cut while its files took their places shows that it is cut.
TEST_F(Backup, WhicheverWriteFailsEveryCopyIsWholeAndTheBackupStillDue) {
  constexpr int kWrites = 10;  // a file each, two for the bookings, and the mark twice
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
  ASSERT_NE(books.at("KOB_EA.CFG"), earlier.at("KOB_EA.CFG"));

  for (int n = 1; n <= kWrites; ++n) {
    SCOPED_TRACE(n);
    for (const auto& [name, bytes] : earlier) PutHostBytes(driveA / name, bytes);
    FailNthWrite(n);
    Play(AutoBackupCheck, {Agree(), Failed()});
    // The copies are made beside the last set, which stays whole unless only its mark is left.
    Files cut = books;
    cut[kSetMark] = SetMark("FIRMA", false);
    EXPECT_TRUE(FilesIn(driveA) == (n < kWrites ? earlier : cut));
    EXPECT_TRUE(BackupSet() == books);
    EXPECT_THAT(Baselines(), ElementsAre(1, 1, 1));
  }
  FailNthWrite(kWrites + 1);
  Play(AutoBackupCheck, {Agree()});
  Files whole = books;
  whole[kSetMark] = SetMark("FIRMA");
  EXPECT_TRUE(FilesIn(driveA) == whole);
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
