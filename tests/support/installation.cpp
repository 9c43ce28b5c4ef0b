/*
 * Drives the installer by keys on the test's desktop, and starts the installed programs through
 * their menu entries. Both methods that run the installer wait for its end and expect status 0,
 * even after a refusal.
 */
#include "tests/support/installation.h"

namespace kob {

namespace fs = std::filesystem;

// The base class has already copied the shipped files into `programDir`; the rename keeps them for
// comparison and leaves that folder absent.
InstallingJourney::InstallingJourney() { fs::rename(programDir, shipped); }

void InstallingJourney::Install(const std::string& typed) {
  Process installer({KOB_BUILD "/diskette/ANLEGER.EXE"});
  AwaitTitle("KOB-E/A Installierung");
  if (!typed.empty()) {
    Keys("Tab Tab");
    Write(typed);
  }
  Keys("alt+i Return");
  EXPECT_EQ(installer.AwaitExit(), 0);
}

void InstallingJourney::InstallRefused(const std::string& typed) {
  Process installer({KOB_BUILD "/diskette/ANLEGER.EXE"});
  AwaitTitle("KOB-E/A Installierung");
  Keys("Tab Tab");
  Write(typed);
  Keys("alt+i");
  // The installer's own title begins with the same text, so the whole title is compared, with the
  // newline that xdotool prints.
  Await("the refusal", [] { return ActiveTitle() == "KOB-E/A\n"; });
  Keys("Return");
  AwaitTitle("KOB-E/A Installierung");
  Keys("alt+a");
  EXPECT_EQ(installer.AwaitExit(), 0);
}

std::unique_ptr<Process> InstallingJourney::Launch(const std::string& item) const {
  const fs::path entry = entries / ("KOB-Buero-Anwendungen_KOB-E-A-" + item + ".desktop");
  EXPECT_EQ(Output({"sh", "-c", "desktop-file-validate \"$0\" && echo valid", entry}), "valid\n");
  return Process::LeftBy({"gio", "launch", entry});
}

std::vector<std::string> InstallingJourney::FilesAtHome() const {
  auto files = FilesBelow(home);
  // The toolkit's file dialog remembers the folders it has shown.
  std::erase_if(files, [](const std::string& file) {
    return file.starts_with(".cache/") || file == ".config/QtProject.conf";
  });
  return files;
}

}  // namespace kob
