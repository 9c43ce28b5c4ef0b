/*
 * Holds the window layer open for as long as ProgramMain runs.
 */
#include "frame/app/program.h"
#include "platform/paths.h"
#include "platform/windows.h"

int main() {
  const kob::WindowLayer layer("KOB-E/A");
  return kob::ProgramMain(kob::ProgramDirectory());
}
