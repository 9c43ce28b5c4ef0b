/*
 * Records a run as a series of file events, each with a copy of the folders right after it, then
 * works out what an interruption at each event would leave on disk. `ReplayCrashes` puts every
 * such state back, lets the program settle and repeat the run, and compares the books with those
 * of the undisturbed run. `Answering` is the helper for the steps in between: it picks its reply
 * by what the top window shows, since the questions differ from cut to cut.
 */
#include "tests/support/crash_replay.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "platform/testing.h"
#include "platform/text.h"
#include "tests/support/home.h"

namespace kob {
namespace {

namespace fs = std::filesystem;

// The unit in which a torn write reaches the disk; `TornWrite` rounds up to it.
constexpr size_t kPage = 4096;

// Every file of the folders, by its host path. Drafts of files being replaced are not theirs yet.
using Files = std::map<std::string, std::string>;

// Looks only directly inside each folder, not below. A folder that does not exist counts as empty,
// because the error code keeps the iterator from throwing.
Files Snapshot(const std::vector<fs::path>& folders) {
  Files files;
  for (const fs::path& folder : folders) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
      if (!entry.is_regular_file() || entry.path().filename().native().starts_with('.')) continue;
      files[entry.path().lexically_normal().native()] = HostBytes(entry.path());
    }
  }
  return files;
}

// Files that appeared since are removed first; otherwise a state in which a file did not exist yet
// could not be restored.
void PutBack(const std::vector<fs::path>& folders, const Files& files) {
  for (const auto& [path, bytes] : Snapshot(folders)) {
    if (!files.contains(path)) fs::remove(path);
  }
  for (const auto& [path, bytes] : files) PutHostBytes(path, bytes);
}

struct Moment {
  FileEvent event;
  Files files;  // right after it
};

// What a power cut right after moment `at` leaves: each file as it was when it last reached the
// disk, or as it was before the run.
Files AfterPowerCut(const Files& before, std::span<const Moment> moments, size_t at) {
  Files durable = before;
  for (size_t i = 0; i <= at; ++i) {
    const auto& [event, files] = moments[i];
    // A plain write has reached only the system, and a directory sync changes no file's content,
    // so neither counts here.
    const bool lands = event.operation == FileOperation::kSync ||
                       event.operation == FileOperation::kRename ||
                       event.operation == FileOperation::kRemove;
    if (!lands) continue;
    const auto now = files.find(event.path);
    // The path is gone after a removal. A hidden draft is not in the snapshot either, and erasing
    // it from the map does nothing.
    if (now == files.end()) {
      durable.erase(event.path);
    } else {
      durable[event.path] = now->second;
    }
  }
  return durable;
}

// What a write torn after its first changed page leaves, or nothing when it changed no more.
std::optional<Files> TornWrite(const Files& before, const Moment& moment) {
  if (moment.event.operation != FileOperation::kWrite) return std::nullopt;
  const auto now = moment.files.find(moment.event.path);
  if (now == moment.files.end()) return std::nullopt;
  const auto then = before.find(moment.event.path);
  const std::string old = then == before.end() ? std::string() : then->second;
  const std::string& written = now->second;
  size_t first = 0;
  while (first < std::min(old.size(), written.size()) && old[first] == written[first]) ++first;
  // The end of the page holding the first changed byte: a change at 5000 gives (1 + 1) * 4096 =
  // 8192.
  const size_t kept = (first / kPage + 1) * kPage;
  // Everything old and new lies within the kept part, so nothing could be torn off.
  if (kept >= written.size() && old.size() <= written.size()) return std::nullopt;
  // Past the kept part old and new agree, so the torn file would equal the whole one.
  if (written.substr(kept) == old.substr(std::min(kept, old.size()))) return std::nullopt;
  Files torn = moment.files;
  std::string& bytes = torn[moment.event.path];
  bytes = written.substr(0, std::min(kept, written.size()));
  // Behind the kept page the old bytes are still there. Where the write only appended, the file
  // just ends sooner: 3000 bytes grown to 10000 are torn at 4096.
  if (old.size() > bytes.size()) bytes += old.substr(bytes.size());
  return torn;
}

const char* Named(Cut cut) {
  switch (cut) {
    case Cut::kKill: return "killed";
    case Cut::kPowerCut: return "power cut";
    case Cut::kTornWrite: return "torn write";
  }
  return "";
}

const char* Named(FileOperation operation) {
  switch (operation) {
    case FileOperation::kWrite: return "write";
    case FileOperation::kSync: return "sync";
    case FileOperation::kRename: return "rename";
    case FileOperation::kRemove: return "removal";
    case FileOperation::kSyncDirectory: return "directory sync";
  }
  return "";
}

}  // namespace

// The undisturbed run comes first and supplies both the events and the expected books. An empty
// recording ends the test at once, since there would be nothing to cut.
void ReplayCrashes(const CrashRun& run, std::span<const Cut> cuts) {
  run.put();
  const Files before = Snapshot(run.folders);
  std::vector<Moment> moments;
  WatchFileOperations([&](const FileEvent& event) {
    const fs::path file(event.path);
    // Compares the parent folder as it is spelled, so `run.folders` must name folders the way the
    // events do; files deeper down are ignored.
    const auto inside = [&](const fs::path& folder) { return file.parent_path() == folder; };
    if (std::ranges::any_of(run.folders, inside)) {
      moments.push_back({event, Snapshot(run.folders)});
    }
  });
  run.run();
  // The callback refers to `moments` and must be gone before the replays, which write files too.
  WatchFileOperations(nullptr);
  const std::string whole = run.books();
  ASSERT_FALSE(moments.empty()) << "the run wrote nothing";

  int cutsMade = 0;
  for (const Cut cut : cuts) {
    for (size_t at = 0; at < moments.size(); ++at) {
      std::optional<Files> left;
      if (cut == Cut::kKill) left = moments[at].files;
      // A power cut right after a write leaves the same files as one just before it, so those
      // moments are skipped.
      if (cut == Cut::kPowerCut && moments[at].event.operation != FileOperation::kWrite) {
        left = AfterPowerCut(before, moments, at);
      }
      // The old content is that of the moment before, or of the start for the first event, so only
      // this one write is torn.
      if (cut == Cut::kTornWrite)
        left = TornWrite(at == 0 ? before : moments[at - 1].files, moments[at]);
      if (!left) continue;
      SCOPED_TRACE(std::string(Named(cut)) + " after " + Named(moments[at].event.operation) + " " +
                   std::to_string(at) + " of " + moments[at].event.path);
      ++cutsMade;
      // Prepares the starting state anew, then lays the cut's files over it; the reverse order
      // would undo the cut.
      run.put();
      PutBack(run.folders, *left);
      run.settle();
      run.again();
      EXPECT_EQ(run.books(), whole);
      // Stops at the first cut that fails, whose trace names the kind, the event and the file.
      if (testing::Test::HasFailure()) return;
    }
  }
  // Guards against a pass without any check, for example when only torn writes are asked for and
  // none reaches past one page.
  EXPECT_GT(cutsMade, 0) << "no moment to cut the run at";
}

void Answering(const std::function<void()>& program, const std::vector<Reply>& replies) {
  // Ends a program that keeps asking the same question: the 201st reply is not taken, and the
  // error below is thrown instead.
  constexpr int kMostSteps = 200;
  int steps = 0;
  PlayOn(program, {}, [&] {
    const std::string seen = TopWindowTitle() + '\n' + TopWindowText();
    // The first fitting reply wins, so a more specific text has to stand before a general one.
    // Replies are not used up and may fit again.
    for (const auto& [part, step] : replies) {
      if (seen.find(part) == seen.npos) continue;
      if (++steps > kMostSteps) break;
      return step();
    }
    throw std::runtime_error("nothing to answer to " + AnsiToUtf8(seen));
  });
}

}  // namespace kob
