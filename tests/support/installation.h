// A home that starts without the program, which is installed from the diskette, started and
// removed again through its menu entries, as the user would.
#pragma once

#include "tests/support/desktop.h"

namespace kob {

class InstallingJourney : public Journey {
 protected:
  InstallingJourney();

  // Types over the proposal unless `typed` is empty.
  static void Install(const std::string& typed);
  // The installer refuses the folder typed; its alert is acknowledged and the installer left.
  static void InstallRefused(const std::string& typed);
  // As the desktop would; the program that the entry starts is the one answered.
  std::unique_ptr<Process> Launch(const std::string& item) const;
  // Whatever the desktop's own libraries do not keep there.
  std::vector<std::string> FilesAtHome() const;

  const std::filesystem::path installed = home / ".local/share/KOB_EA";
  const std::filesystem::path shipped = home / ".shipped";  // to compare the installed files with
  const std::filesystem::path entries = home / ".local/share/applications";
};

}  // namespace kob
