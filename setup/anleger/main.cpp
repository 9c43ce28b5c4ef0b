/*
 * Runs the installer with this program's own directory as the source.
 */
#include "platform/paths.h"
#include "platform/windows.h"
#include "setup/installer.h"

int main() {
  const kob::WindowLayer layer("KOB-E/A");
  kob::InstallerMain(kob::ProgramDirectory());
}
