/*
 * Runs the installer, the installed programs and the uninstaller on a desktop, and compares the
 * files in the home directory before and after. Two tests go through the whole cycle in
 * InstallUseAndUninstall, each with another directory typed in; the third expects a refusal that
 * leaves the user's folder as it was.
 */
#include "tests/support/installation.h"

namespace kob {
namespace {

namespace fs = std::filesystem;

class SetupJourney : public InstallingJourney {
 protected:
  void InstallUseAndUninstall(const std::string& typed, const fs::path& target) const {
    // The letter lies beside the target before the list is taken, so the last comparison fails if
    // uninstalling takes it along or leaves a new file behind.
    PutHostBytes(target.parent_path() / "Brief.txt", "bleibt");
    const auto before = FilesAtHome();
    Install(typed);
    EXPECT_EQ(FilesBelow(target), FilesBelow(shipped));
    for (const std::string& name : FilesBelow(target)) {
      EXPECT_TRUE(HostBytes(target / name) == HostBytes(shipped / name)) << name;
    }

    const auto program = Launch("fuer-Windows");
    AwaitTitle("Mandantenverwaltung");
    Keys("Return");
    Quit(*program);
    EXPECT_TRUE(fs::exists(target / "MANDANT/KOB_EA.CFG"));

    const auto help = Launch("Hilfe");
    // The window manager names the window active a moment before the keyboard reaches it.
    Await("the help viewer", [] {
      return Output({"sh", "-c", "xdotool getwindowfocus getwindowname 2>/dev/null"}) == "Hilfe\n";
    });
    Keys("Escape");
    EXPECT_EQ(help->AwaitExit(), 0);

    const auto uninstaller = Launch("wieder-loeschen");
    AwaitTitle("KOB-E/A Entfernen");
    Keys("Return Tab Return Tab Return Return");
    EXPECT_EQ(uninstaller->AwaitExit(), 0);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(FilesAtHome(), before);
  }
};

TEST_F(SetupJourney, IntoTheProposedDirectory) {
  // Files packed with Microsoft's COMPRESS begin with SZDD, so the diskette holds the program
  // packed.
  EXPECT_TRUE(HostBytes(KOB_BUILD "/diskette/KOB_EA.EX_").starts_with("SZDD"));
  InstallUseAndUninstall("", installed);
}

TEST_F(SetupJourney, IntoADirectoryWithAnAwkwardName) {
  InstallUseAndUninstall("C:\\Mein Büro, (neu)] 100% $HOME", home / "Mein Büro, (neu)] 100% $HOME");
}

TEST_F(SetupJourney, NotIntoAFolderOfTheUsers) {
  PutHostBytes(home / "Dokumente/Brief.txt", "bleibt");
  const auto before = FilesAtHome();
  InstallRefused("C:\\Dokumente");
  EXPECT_EQ(FilesAtHome(), before);
  EXPECT_EQ(HostBytes(home / "Dokumente/Brief.txt"), "bleibt");
}

}  // namespace
}  // namespace kob
