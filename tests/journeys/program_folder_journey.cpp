#include "tests/support/installation.h"

namespace kob {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

using ProgramFolder = InstallingJourney;

// A user's "kob_ea.exe" is a file like any other: the installer takes no folder that holds it, and
// the uninstaller, even when started from there, empties none.
TEST_F(ProgramFolder, NoLookAlikeOfTheProgramsNameMakesAFolderItsOwn) {
  const fs::path folder = home / "Briefe";
  const std::string notes = "Notizen zum Programm\n", letter = "Sehr geehrte Damen und Herren\n";
  PutHostBytes(folder / "kob_ea.exe", notes);
  PutHostBytes(folder / "Brief.txt", letter);

  InstallRefused("C:\\Briefe");
  EXPECT_THAT(FilesBelow(folder), ElementsAre("Brief.txt", "kob_ea.exe"));

  for (const char* name : {"TILGER.EXE", "KOBLAYER.DLL"}) {
    fs::copy_file(shipped / name, folder / name);
  }
  Process uninstaller({folder / "TILGER.EXE"});
  AwaitTitle("KOB-E/A Entfernen");
  // "Löschen", then past "Abbruch" to "Löschen" again.
  Keys("Return Tab Return");
  Await("the refusal", [] { return ActiveTitle() == "KOB-E/A\n"; });
  Keys("Return");
  EXPECT_EQ(uninstaller.AwaitExit(), 0);
  EXPECT_THAT(FilesBelow(folder),
              ElementsAre("Brief.txt", "KOBLAYER.DLL", "TILGER.EXE", "kob_ea.exe"));
  EXPECT_EQ(HostBytes(folder / "kob_ea.exe"), notes);
  EXPECT_EQ(HostBytes(folder / "Brief.txt"), letter);
}

// Installing again puts the help file in the place of a link, and what the link led to stays.
TEST_F(ProgramFolder, InstallingAgainWritesThroughNoLink) {
  Install("");
  const fs::path theirs = home / "Dokumente/Hilfe.txt";
  const std::string help = "Meine eigene Hilfe\n";
  PutHostBytes(theirs, help);
  fs::remove(installed / "KOB_EA.HLP");
  fs::create_symlink(theirs, installed / "KOB_EA.HLP");
  Install("");
  EXPECT_TRUE(HostBytes(theirs) == help);
  EXPECT_FALSE(fs::is_symlink(installed / "KOB_EA.HLP"));
  EXPECT_TRUE(HostBytes(installed / "KOB_EA.HLP") == HostBytes(shipped / "KOB_EA.HLP"));
}

}  // namespace
}  // namespace kob
