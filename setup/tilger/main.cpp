/*
 * Runs the uninstaller on the program directory inside a window layer.
 */
#include "platform/paths.h"
#include "platform/windows.h"
#include "setup/uninstaller.h"

int main() {
  const kob::WindowLayer layer("KOB-E/A");
  kob::UninstallerMain(kob::ProgramDirectory());
}
