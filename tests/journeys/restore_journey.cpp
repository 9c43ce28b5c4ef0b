#include <map>

#include "frame/base/strings.h"
#include "tests/support/books.h"
#include "tests/support/installation.h"

namespace kob {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

// A backup restored into a second installation as the README says, while the first one is still
// there and is only then uninstalled.
class RestoreJourney : public InstallingJourney {
 protected:
  static void CreateClient() {
    AwaitTitle("Mandantenverwaltung");
    Keys("alt+n");
    AwaitTitle("Mandanten-Einrichtung");
    Write("Weber\n");
    AwaitTitle("Mandantenverwaltung");
    Keys("alt+w");
    AwaitTitle("[Mandant: Weber]");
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
    CreateClient();
    Book(0, {"Beratung", "Seminar"});
    Keys("alt+d s");
    AwaitTitle("KOB-E/A\n");
    Keys("j");
    Await("the backup", [&] { return HostBytes(driveA / "KOB_EA.SIC").ends_with("komplett\r\n"); });
    Quit(*program);
  }
  const fs::path oldBooks = oldDir / "Weber" / kBookingFileName;
  ASSERT_THAT(Texts(oldBooks), ElementsAre("1 Beratung", "2 Seminar"));
  const std::string oldBytes = HostBytes(oldBooks);

  Install("C:\\Buero-neu");
  Restore(newDir);
  {
    Process program({newDir / "KOB_EA.EXE"});
    AwaitTitle("Mandantenverwaltung");
    Keys("Return");
    AwaitTitle("[Mandant: Weber]");
    Book(2, {"Miete"});
    Quit(program);
  }
  const fs::path newBooks = newDir / "Weber" / kBookingFileName;
  EXPECT_THAT(Texts(newBooks), ElementsAre("1 Beratung", "2 Seminar", "3 Miete"));
  EXPECT_TRUE(HostBytes(oldBooks) == oldBytes);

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

  std::map<std::string, std::string> Set() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(driveA)) {
      files[entry.path().filename()] = HostBytes(entry);
    }
    return files;
  }

  const fs::path driveA = home / "KOB-Laufwerk-A";
};

TEST_F(KilledBackupJourney, LeavesNoSettingsOlderThanTheBookingsBesideThem) {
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

  PutBooks(kBookings, 50000);
  const std::string orders = HostBytes(clientDir / kDtaBookingFileName);
  int struck = 0;
  for (int attempt = 0; attempt < kAttempts && struck == 0; ++attempt) {
    for (const auto& [name, bytes] : earlier) PutHostBytes(driveA / name, bytes);
    auto program = StartProgram();
    StartBackup();
    AwaitClosely("the bookings' copy",
                 [&] { return RecordsIn(driveA / kBookingFileName, 81) == kBookings; });
    program->Kill();
    if (HostBytes(driveA / kDtaBookingFileName) == orders) continue;  // too late
    ++struck;
    EXPECT_EQ(HostBytes(driveA / "KOB_EA.CFG"), HostBytes(clientDir / "KOB_EA.CFG"));
    EXPECT_FALSE(HostBytes(driveA / "KOB_EA.SIC").ends_with("komplett\r\n"));
  }
  EXPECT_EQ(struck, 1) << "no kill struck between the bookings and the last copy";
}

}  // namespace
}  // namespace kob
