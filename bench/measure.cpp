/*
 * Runs programs in child processes and reports their time and peak memory. RunTool waits for a
 * command to end, while StartBuiltProgram polls an X server until the program's window appears.
 * PlayProgram forks a child that runs the program's code with an idle hook as its user; the child
 * collects its times as text lines and sends them through a pipe when it finishes. The parent
 * reads the pipe to its end, then reaps the child and sorts the lines by row.
 */
#include "bench/measure.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

#include "frame/app/program.h"
#include "platform/testing.h"
#include "platform/windows.h"

namespace kob {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Fixed, so that a run does not depend on the day, and later than the last generated booking date,
// 28.12.2026.
constexpr Date kBenchToday{30, 12, 2026};

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Linux gives ru_maxrss in KiB.
double MiB(const rusage& usage) { return usage.ru_maxrss / 1024.0; }

// The descriptor itself closes on exec, but a copy made by dup2 does not inherit that flag and
// stays open as stderr.
int NullDevice() { return open("/dev/null", O_WRONLY | O_CLOEXEC); }

// Sends the lines in one go, so that no writing to the pipe falls into a measured step. _exit
// skips destructors and exit handlers, so output buffers copied by the fork are not written a
// second time.
[[noreturn]] void Finish(const std::ostringstream& lines, int report, int status) {
  const std::string text = lines.str();
  (void)!write(report, text.data(), text.size());
  _exit(status);
}

// The child's side: the program itself, with the steps as its user. Each line it writes back is
// "row seconds", or "failed" and why.
[[noreturn]] void RunScripted(const fs::path& home, const std::vector<Step>& steps, int report) {
  setenv("HOME", home.c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The last argument 0 keeps a value that the caller has already set.
  setenv("QT_LOGGING_RULES", "default.warning=false", 0);
  dup2(NullDevice(), STDERR_FILENO);
  fs::current_path(home);
  std::ostringstream lines;
  const WindowLayer layer("KOB-E/A");
  FixToday(kBenchToday);
  size_t taken = 0;
  int row = -1;
  Clock::time_point start;
  // One call per wait for input: it stops the clock of the step before, then takes the next step.
  // Noting the time comes first, or the last step would go unrecorded. The locals captured by
  // reference stay alive because this function never returns.
  SetIdleHook([&] {
    if (row >= 0) lines << row << ' ' << SecondsSince(start) << '\n';
    if (taken == steps.size()) Finish(lines, report, EXIT_SUCCESS);
    const Step& step = steps[taken++];
    row = step.row;
    // Set before the step acts, so that the injection itself counts.
    start = Clock::now();
    if (!step.act()) {
      lines << "failed at \"" << step.what << "\" in the window \"" << TopWindowTitle() << "\"\n";
      Finish(lines, report, EXIT_FAILURE);
    }
  });
  // The regular end is the call of Finish in the hook; coming back from here means that steps were
  // left over.
  ProgramMain("C:\\KOB_EA");
  lines << "failed: the program ended before the steps\n";
  Finish(lines, report, EXIT_FAILURE);
}

// The windows of the X server that are shown and whose title holds `part`.
bool Shown(xcb_connection_t* x, const std::string& part) {
  // Looks at the direct children of the first screen's root. That is enough without a window
  // manager, since none puts the windows into frames of its own.
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  xcb_query_tree_reply_t* tree = xcb_query_tree_reply(x, xcb_query_tree(x, root), nullptr);
  if (!tree) return false;
  bool found = false;
  const xcb_window_t* windows = xcb_query_tree_children(tree);
  for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
    auto* attributes =
        xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, windows[i]), nullptr);
    // The window may have gone since the tree was read; its reply is then null and it counts as
    // not shown.
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    free(attributes);
    if (!viewable) continue;
    // The length 64 counts units of four bytes, so up to 256 bytes of the title are read.
    auto* title = xcb_get_property_reply(
        x, xcb_get_property(x, 0, windows[i], XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
        nullptr);
    if (title) {
      const std::string text(static_cast<const char*>(xcb_get_property_value(title)),
                             xcb_get_property_value_length(title));
      found = text.find(part) != text.npos;
    }
    free(title);
  }
  free(tree);
  return found;
}

// The kernel's peak of resident memory, to be read while the process lives. The fallback has the
// same form, so the caller can cut off "VmHWM:" either way.
std::string PeakLine(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return line;
  }
  return "VmHWM: 0 kB";
}

// An X server without a window manager, so that nothing else takes time on it.
class XServer {
 public:
  XServer() {
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("no pipe");
    const int output = NullDevice();
    pid_ =
        StartProcess({"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0", "1280x800x24"},
                     output, output);
    close(output);
    // With the write end closed here, the loop below ends when the server dies without an answer.
    // Otherwise Xvfb writes its display number and a newline once it is ready, so reading also
    // waits for it.
    close(ends[1]);
    std::string display;
    char c;
    while (read(ends[0], &c, 1) == 1 && c != '\n') display += c;
    close(ends[0]);
    display_ = ':' + display;
    connection_ = xcb_connect(display_.c_str(), nullptr);
    // xcb_connect returns an object even on failure, so the error has to be asked for.
    if (display.empty() || xcb_connection_has_error(connection_)) {
      throw std::runtime_error("no X server");
    }
  }
  XServer(const XServer&) = delete;
  ~XServer() {
    xcb_disconnect(connection_);
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

  const std::string& display() const { return display_; }
  xcb_connection_t* connection() const { return connection_; }

 private:
  pid_t pid_;
  std::string display_;
  xcb_connection_t* connection_;
};

}  // namespace

Cost RunTool(const std::vector<std::string>& command) {
  const auto start = Clock::now();
  const int output = NullDevice();
  const pid_t pid = StartProcess(command, output, output);
  close(output);
  int status = 0;
  rusage usage{};
  // wait4 gives the usage of this one child, not the maximum over the children so far.
  wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(command.front() + " failed");
  }
  return {SecondsSince(start), MiB(usage)};
}

Played PlayProgram(const fs::path& home, const std::vector<Step>& steps, int rows) {
  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("no pipe");
  const pid_t pid = fork();
  if (pid == 0) {
    close(ends[0]);
    RunScripted(home, steps, ends[1]);
  }
  // The parent's copy has to be closed, or the read below would never see the end of the pipe.
  close(ends[1]);
  std::string text;
  char buffer[4096];
  // Read before waiting: a child that fills the pipe blocks until someone empties it.
  for (ssize_t count; (count = read(ends[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, count);
  close(ends[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);

  Played played{
      .seconds = std::vector<std::vector<double>>(rows), .peakMiB = MiB(usage), .failure = {}};
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    int row = -1;
    double seconds = 0;
    // "3 0.012" adds 0.012 to row 3; a line that starts with "failed" does not parse and becomes
    // the failure.
    if (std::istringstream(line) >> row >> seconds && row < rows) {
      played.seconds[row].push_back(seconds);
    } else {
      played.failure = line;
    }
  }
  // Catches a crash, which leaves no line of its own.
  if (played.failure.empty() && (!WIFEXITED(status) || WEXITSTATUS(status) != 0)) {
    played.failure = "the program ended abnormally";
  }
  return played;
}

Cost StartBuiltProgram(const fs::path& home, int times) {
  const XServer server;
  const std::string program = home / "KOB_EA" / "KOB_EA.EXE";
  std::vector<double> seconds;
  double peakMiB = 0;
  for (int i = 0; i < times; ++i) {
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
      setenv("HOME", home.c_str(), 1);
      setenv("DISPLAY", server.display().c_str(), 1);
      setenv("QT_QPA_PLATFORM", "xcb", 1);
      dup2(NullDevice(), STDERR_FILENO);
      execl(program.c_str(), program.c_str(), nullptr);
      // Reached when exec fails; the loop below then finds the child ended and throws at once.
      _exit(127);
    }
    while (!Shown(server.connection(), "[Mandant: ")) {
      if (SecondsSince(start) > 60 || waitpid(pid, nullptr, WNOHANG) == pid) {
        throw std::runtime_error("the program showed no main window");
      }
      // The poll interval limits the accuracy to about a millisecond.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    seconds.push_back(SecondsSince(start));
    // "VmHWM: 51200 kB" without its first six characters gives 51200, that is 50 MiB.
    std::istringstream peak(PeakLine(pid).substr(6));
    double kib = 0;
    peak >> kib;
    peakMiB = std::max(peakMiB, kib / 1024);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  return {Median(seconds), peakMiB};
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::ranges::sort(values);
  // An even count takes the upper of the two middle values: 1, 2, 3, 4 gives 3.
  return values[values.size() / 2];
}

}  // namespace kob
