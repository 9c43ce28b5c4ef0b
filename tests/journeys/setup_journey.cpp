#include "tests/support/desktop.h"

namespace kob {
namespace {

namespace fs = std::filesystem;

class SetupJourney : public Journey {
 protected:
  // The home starts without the program; the copy serves to compare the installed files with.
  SetupJourney() { fs::rename(programDir, shipped); }

  // Types over the proposal unless `typed` is empty.
  static void Install(const std::string& typed) {
    Process installer({KOB_BUILD "/diskette/ANLEGER.EXE"});
    AwaitTitle("KOB-E/A Installierung");
    if (!typed.empty()) {
      Keys("Tab Tab");
      Write(typed);
    }
    Keys("alt+i Return");
    EXPECT_EQ(installer.AwaitExit(), 0);
  }

  // As the desktop would. The pipe closes when the program that the entry starts has ended.
  std::unique_ptr<Process> Launch(const std::string& item) const {
    const fs::path entry = entries / ("KOB-Buero-Anwendungen_KOB-E-A-" + item + ".desktop");
    EXPECT_EQ(Output({"sh", "-c", "desktop-file-validate \"$0\" && echo valid", entry}), "valid\n");
    return std::make_unique<Process>(
        std::vector<std::string>{"sh", "-c", "gio launch \"$0\" | cat", entry});
  }

  // Whatever the desktop's own libraries do not keep there.
  std::vector<std::string> FilesAtHome() const {
    auto files = FilesBelow(home);
    std::erase_if(files, [](const std::string& file) { return file.starts_with(".cache/"); });
    return files;
  }

  void InstallUseAndUninstall(const std::string& typed, const fs::path& target) const {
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
    help->AwaitExit();

    const auto uninstaller = Launch("wieder-loeschen");
    AwaitTitle("KOB-E/A Entfernen");
    Keys("Return Tab Return Tab Return Return");
    uninstaller->AwaitExit();
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(FilesAtHome(), before);
  }

  const fs::path shipped = home / ".shipped";
  const fs::path entries = home / ".local/share/applications";
};

TEST_F(SetupJourney, IntoTheProposedDirectory) {
  EXPECT_TRUE(HostBytes(KOB_BUILD "/diskette/KOB_EA.EX_").starts_with("SZDD"));
  InstallUseAndUninstall("", home / ".local/share/KOB_EA");
}

TEST_F(SetupJourney, IntoADirectoryWithAnAwkwardName) {
  InstallUseAndUninstall("C:\\Mein Büro, (neu)] 100% $HOME", home / "Mein Büro, (neu)] 100% $HOME");
}

}  // namespace
}  // namespace kob
