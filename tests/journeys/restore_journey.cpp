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
    uninstaller.AwaitExit();
  }
  EXPECT_FALSE(fs::exists(oldDir));

  Process program({newDir / "KOB_EA.EXE"});
  AwaitTitle("[Mandant: Weber]");
  Book(3, {"Porto"});
  Quit(program);
  EXPECT_THAT(Texts(newBooks), ElementsAre("1 Beratung", "2 Seminar", "3 Miete", "4 Porto"));
}

}  // namespace
}  // namespace kob
