#include <map>

#include "frame/base/strings.h"
#include "tests/support/books.h"
#include "tests/support/installation.h"

namespace kob {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

// A backup of one of two clients restored into a second installation as the README says, while
// the first one is still there and is only then uninstalled.
class RestoreJourney : public InstallingJourney {
 protected:
  static void CreateClient(const std::string& name) {
    AwaitTitle("Mandantenverwaltung");
    Keys("alt+n");
    AwaitTitle("Mandanten-Einrichtung");
    Write(name + "\n");
    AwaitTitle("Mandantenverwaltung");
    Keys("shift+Tab End Return");  // the new one is the last in the list
    AwaitTitle("[Mandant: " + name + ']');
  }

  static std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    for (const std::string& file : FilesBelow(folder)) contents[file] = HostBytes(folder / file);
    return contents;
  }

  // Leaves the editor on the main window after the bookings, which follow those there are.
  static void Book(int there, const std::vector<std::string>& texts) {
    Keys("F2");
    AwaitTitle("Buchen [" + std::to_string(there) + ']');
    for (const std::string& text : texts) {
      Write("\n\n8400\n" + text + "\n\n\n100\n");
      Keys("alt+b");
      AwaitTitle("Buchen [" + std::to_string(++there) + ']');
    }
    Keys("Escape");
    AwaitMainWindow();
  }

  static std::vector<std::string> Texts(const fs::path& bookings) {
    std::vector<std::string> texts;
    for (const BookingRecord& booking : HostRecords<BookingRecord>(bookings)) {
      texts.push_back(std::to_string(booking.nummer) + ' ' + std::string(booking.buchungstext));
    }
    return texts;
  }

  // The README: the client file into the program directory, every other file of a whole set
  // but its mark into the client's folder, whose name is the mark's second line.
  void Restore(const fs::path& programDir) const {
    const std::string mark = HostBytes(driveA / "KOB_EA.SIC");
    ASSERT_TRUE(mark.ends_with("\r\nkomplett\r\n")) << mark;
    const auto lines = Split(mark, '\n');
    const std::string folder = Trim(ReplaceAll(std::string(lines.at(1)), "\r", ""));
    fs::create_directories(programDir / folder);
    for (const auto& entry : fs::directory_iterator(driveA)) {
      const std::string name = entry.path().filename();
      if (name == "KOB_EA.SIC") continue;
      fs::copy_file(entry, (name == "Mandant.KDT" ? programDir : programDir / folder) / name,
                    fs::copy_options::overwrite_existing);
    }
  }

  const fs::path oldDir = home / "Buero-alt", newDir = home / "Buero-neu";
  const fs::path driveA = home / "KOB-Laufwerk-A";
};

TEST_F(RestoreJourney, EveryBookingOfTheNewInstallationOutlivesTheOldOne) {
  Install("C:\\Buero-alt");
  {
    const auto program = Launch("fuer-Windows");
    CreateClient("Meier");
    Book(0, {"Kasse"});
    Keys("alt+e m");
    CreateClient("Weber");
    Book(0, {"Beratung", "Seminar"});
    Keys("alt+d s");
    AwaitTitle("KOB-E/A\n");
    Keys("j");
    Await("the backup", [&] { return HostBytes(driveA / "KOB_EA.SIC").ends_with("komplett\r\n"); });
    Quit(*program);
  }
  const fs::path oldBooks = oldDir / "Weber" / kBookingFileName;
  ASSERT_THAT(Texts(oldBooks), ElementsAre("1 Beratung", "2 Seminar"));
  const auto oldFiles = Contents(oldDir);

  Install("C:\\Buero-neu");
  Restore(newDir);
  {
    // Meier's books are the old installation's: choosing him says so, and nothing is written.
    Process program({newDir / "KOB_EA.EXE"});
    AwaitTitle("Mandantenverwaltung");
    Keys("Return");
    AnswerAlert("Return");
    AwaitTitle("Mandantenverwaltung");
    Keys("Tab End Return");
    AwaitTitle("[Mandant: Weber]");
    Book(2, {"Miete"});
    Quit(program);
  }
  const fs::path newBooks = newDir / "Weber" / kBookingFileName;
  EXPECT_THAT(Texts(newBooks), ElementsAre("1 Beratung", "2 Seminar", "3 Miete"));
  EXPECT_FALSE(fs::exists(newDir / "Meier"));
  EXPECT_TRUE(Contents(oldDir) == oldFiles);

  {
    Process uninstaller({oldDir / "TILGER.EXE"});
    AwaitTitle("KOB-E/A Entfernen");
    // Deletes, and keeps the menu group, whose entries are the new installation's now.
    Keys("Return Tab Return Return Return");
    EXPECT_EQ(uninstaller.AwaitExit(), 0);
  }
  EXPECT_FALSE(fs::exists(oldDir));

  Process program({newDir / "KOB_EA.EXE"});
  AwaitTitle("[Mandant: Weber]");
  Book(3, {"Porto"});
  Quit(program);
  EXPECT_THAT(Texts(newBooks), ElementsAre("1 Beratung", "2 Seminar", "3 Miete", "4 Porto"));
}

// A backup killed partway through, over an earlier one of the same client.
class KilledBackupJourney : public Journey {
 protected:
  // Without settings the counter follows the bookings. The DTA files are copied after the
  // bookings, and take long enough for a kill to strike between.
  void PutBooks(int bookings, int orders) const {
    std::vector<BookingRecord> records;
    for (int n = 1; n <= bookings; ++n) records.push_back(Booking(n, "01.01.1996", 2, 10, 1.5));
    PutHostRecords(clientDir / kBookingFileName, records);
    PutHostBytes(clientDir / kDtaAccountFileName, std::string(orders * 309, 'k'));
    PutHostBytes(clientDir / kDtaBookingFileName, std::string(orders * 405, 'o'));
    fs::remove(clientDir / "KOB_EA.CFG");
  }

  static void StartBackup() {
    AwaitMainWindow();
    Keys("alt+d s");
    AwaitTitle("KOB-E/A\n");
    Keys("j");
  }

  // The set as it shows, without the drafts beside it.
  std::map<std::string, std::string> Set() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(driveA)) {
      const std::string name = entry.path().filename();
      if (!name.starts_with('.')) files[name] = HostBytes(entry);
    }
    return files;
  }

  // How many records the draft of the bookings' copy holds so far.
  int64_t DraftedBookings() const {
    int64_t most = 0;
    for (const auto& entry : fs::directory_iterator(driveA)) {
      if (entry.path().filename().native().starts_with(".BUCHUNG.KDT.")) {
        most = std::max(most, RecordsIn(entry, 81));
      }
    }
    return most;
  }

  const fs::path driveA = home / "KOB-Laufwerk-A";
};

// The copies are made beside the last set, which they replace only once all are whole.
TEST_F(KilledBackupJourney, LeavesTheLastSetWholeAndItsDraftsGoWithTheNextBackup) {
  constexpr int kAttempts = 10, kBookings = 301000;
  Quit(*StartWithDefaultClient());
  PutBooks(1000, 1);
  {
    const auto program = StartProgram();
    StartBackup();
    Await("the first backup", [&] { return fs::exists(driveA / kDtaBookingFileName); });
    Quit(*program);
  }
  const auto earlier = Set();
  ASSERT_TRUE(earlier.contains("KOB_EA.CFG"));
  ASSERT_TRUE(earlier.at("KOB_EA.SIC").ends_with("komplett\r\n"));

  PutBooks(kBookings, 50000);
  int struck = 0;
  for (int attempt = 0; attempt < kAttempts && struck == 0; ++attempt) {
    for (const auto& [name, bytes] : earlier) PutHostBytes(driveA / name, bytes);
    auto program = StartProgram();
    StartBackup();
    AwaitClosely("the bookings' copy", [&] { return DraftedBookings() == kBookings; });
    program->Kill();
    if (Set() != earlier) continue;  // too late: the copies were taking their places
    ++struck;
    EXPECT_EQ(DraftedBookings(), kBookings);  // left hidden, until the next backup
  }
  EXPECT_EQ(struck, 1) << "no kill struck while the copies were made";

  const auto program = StartProgram();
  StartBackup();
  Await("the next backup", [&] { return Set() != earlier && DraftedBookings() == 0; });
  Quit(*program);
  EXPECT_EQ(Set().at(kBookingFileName), HostBytes(clientDir / kBookingFileName));
  EXPECT_TRUE(Set().at("KOB_EA.SIC").ends_with("komplett\r\n"));
  for (const auto& entry : fs::directory_iterator(driveA)) {
    EXPECT_FALSE(entry.path().filename().native().starts_with('.')) << entry.path();
  }
}

}  // namespace
}  // namespace kob
