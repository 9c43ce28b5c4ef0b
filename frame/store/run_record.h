// A run that changes many records one at a time is half done when the program is killed on its way.
// So it first writes what it is about to do into a small file of its own, and removes that file
// after its last change: whoever finds the file later knows that the run was cut short, and what
// to finish or undo.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kob {

// The lines are on the disk before this returns. A failure throws and leaves no run begun.
void BeginRun(std::string_view path, std::span<const std::string> lines);

// The lines of a run that was begun and not ended, or nothing.
std::optional<std::vector<std::string>> UnendedRun(std::string_view path);

// Puts the run's record writes on the disk first, so that a run is never ended before its changes.
void EndRun(std::string_view path);

}  // namespace kob
