// Cuts a recorded run short at every moment that a kill or a power cut could stop it, settles what
// it left as the next start does, and lets the user take the run again: whatever the cut, the books
// must then be those of the run taken once, whole.
//
// A kill keeps every write that reached the system. A power cut keeps of each file what stood in
// it when it was last synced, or renamed over, and drops the writes after. A torn write keeps the
// first page of what a write changed and drops the rest, as a power cut may in the middle of one.
#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "tests/support/script.h"

namespace kob {

enum class Cut { kKill, kPowerCut, kTornWrite };

struct CrashRun {
  // The folders whose files the run changes.
  std::vector<std::filesystem::path> folders;
  std::function<void()> put;  // the books before the run
  std::function<void()> run;  // as the user takes it, start to end
  // After the cut: the next start, then the user's natural next step, which is to take the run
  // again; each answers whatever the program asks.
  std::function<void()> settle{}, again{};
  std::function<std::string()> books;  // what must come out the same
};

void ReplayCrashes(const CrashRun& run, std::span<const Cut> cuts);

// When the top window's title or text holds `seen`, the step is taken.
struct Reply {
  std::string seen;
  Step step;
};
// Runs `program`, taking whichever reply fits each time it waits for input; fails the test, naming
// the window, when none does.
void Answering(const std::function<void()>& program, const std::vector<Reply>& replies);

}  // namespace kob
