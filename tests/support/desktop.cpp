#include "tests/support/desktop.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "frame/base/strings.h"
#include "platform/testing.h"

namespace kob {
namespace {

using namespace std::chrono_literals;

constexpr auto kPatience = 30s;

// The fields of a process's status line after its name, from the state on.
std::vector<std::string> StatusFields(pid_t pid) {
  const std::string status = HostBytes("/proc/" + std::to_string(pid) + "/stat");
  const size_t name = status.rfind(')');
  if (name == status.npos) return {};
  std::vector<std::string> fields;
  for (const auto field : Split(std::string_view(status).substr(name + 2), ' ')) {
    fields.emplace_back(field);
  }
  return fields;
}

std::set<pid_t> Children() {
  std::set<pid_t> children;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != name.npos) continue;
    const pid_t pid = std::stoi(name);
    const auto fields = StatusFields(pid);
    if (fields.size() > 1 && std::stoi(fields[1]) == getpid()) children.insert(pid);
  }
  return children;
}

// Whether a window that an xdotool search of `condition` would find is there. A window that goes
// while the search looks at it makes the search fail, and then it asks again; a search that never
// succeeds counts as one that found it.
bool AnyWindow(const std::string& condition, const std::string& window = "") {
  for (int tries = 0; tries < 100; ++tries) {
    const std::string found = Output({"sh", "-c", "xdotool search " + condition + " 2>&1"});
    if (found.find("X Error of failed request") != found.npos) continue;
    for (const auto line : Split(found, '\n')) {
      const bool id = !line.empty() && line.find_first_not_of("0123456789") == line.npos;
      if (id && (window.empty() || line == window)) return true;
    }
    return false;
  }
  return true;
}

// The X server drops a program's windows only once it has seen the program go, and until then a
// wait for the next program's window could find one of them.
void AwaitWindowsGone(pid_t pid, const std::string& name) {
  Await("the windows of " + name + " gone",
        [&] { return !AnyWindow("--pid " + std::to_string(pid)); });
}

}  // namespace

Process::Process(const std::vector<std::string>& command)
    : pid_(StartProcess(command, STDOUT_FILENO)), name_(command.back()) {}

std::unique_ptr<Process> Process::LeftBy(const std::vector<std::string>& launcher) {
  // What the launcher leaves running falls to this process when the launcher ends.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  const std::set<pid_t> before = Children();
  const int status = Process(launcher).AwaitExit();
  if (status != 0)
    throw std::runtime_error(launcher.front() + " ended with " + std::to_string(status));
  std::vector<pid_t> left;
  std::ranges::set_difference(Children(), before, std::back_inserter(left));
  if (left.size() != 1) {
    throw std::runtime_error(launcher.front() + " left " + std::to_string(left.size()) +
                             " programs running");
  }
  return std::unique_ptr<Process>(new Process(left.front(), launcher.back()));
}

void Process::Signal(int signal) const {
  if (pid_ > 0) kill(pid_, signal);
}

void Process::Kill() {
  Signal(SIGKILL);
  if (pid_ <= 0) return;
  waitpid(pid_, nullptr, 0);
  try {
    AwaitWindowsGone(std::exchange(pid_, 0), name_);
  } catch (const std::runtime_error&) {
    // The end of a test that failed already.
  }
}

int Process::AwaitExit() {
  int status = 0;
  try {
    Await("the end of " + name_, [&] { return waitpid(pid_, &status, WNOHANG) == pid_; });
  } catch (const std::runtime_error& error) {
    throw std::runtime_error(error.what() + (", with \"" + Journey::ActiveTitle() + "\" in front"));
  }
  AwaitWindowsGone(pid_, name_);
  pid_ = 0;
  return status;
}

long Process::ProcessorTicks() const {
  const auto fields = StatusFields(pid_);
  return std::stol(fields.at(11)) + std::stol(fields.at(12));
}

long Process::Wakeups() const {
  long wakeups = 0;
  const std::string task = "/proc/" + std::to_string(pid_) + "/task";
  for (const auto& thread : std::filesystem::directory_iterator(task)) {
    const std::string status = HostBytes(thread.path() / "status");
    const std::string_view key = "\nvoluntary_ctxt_switches:";
    const size_t at = status.find(key);
    if (at != status.npos) wakeups += std::stol(status.substr(at + key.size()));
  }
  return wakeups;
}

std::string Output(const std::vector<std::string>& command) {
  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("no pipe");
  const pid_t pid = StartProcess(command, ends[1]);
  close(ends[1]);
  std::string output;
  char buffer[4096];
  for (ssize_t count; (count = read(ends[0], buffer, sizeof buffer)) > 0;)
    output.append(buffer, count);
  close(ends[0]);
  waitpid(pid, nullptr, 0);
  return output;
}

namespace {

// Every window on the screen by its title, the active one first with a star: what a failed wait
// leaves in the log, so that an alert in front can be told from a window that never came.
std::string WindowsOnTheScreen() {
  const std::string list = Output({"sh", "-c",
                                   R"sh(a=$(xdotool getactivewindow 2>/dev/null)
            [ -n "$a" ] && printf '* "%s"; ' "$(xdotool getwindowname "$a" 2>/dev/null)"
            for w in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
              [ "$w" = "$a" ] && continue
              n=$(xdotool getwindowname "$w" 2>/dev/null) && [ -n "$n" ] && printf '"%s"; ' "$n"
            done)sh"});
  return list.empty() ? "no window" : ReplaceAll(list.substr(0, list.size() - 2), "\n", " ");
}

void AwaitAsking(const std::string& what, const std::function<bool()>& holds,
                 std::chrono::microseconds pause) {
  for (const auto end = std::chrono::steady_clock::now() + kPatience; !holds();) {
    if (std::chrono::steady_clock::now() > end)
      throw std::runtime_error("Waited in vain for " + what +
                               "; on the screen: " + WindowsOnTheScreen());
    std::this_thread::sleep_for(pause);
  }
}

}  // namespace

void Await(const std::string& what, const std::function<bool()>& holds) {
  AwaitAsking(what, holds, 20ms);
}

void AwaitClosely(const std::string& what, const std::function<bool()>& holds) {
  AwaitAsking(what, holds, 50us);
}

unsigned JourneySeed() {
  const char* given = std::getenv("KOB_SEED");
  const unsigned seed = given && *given ? std::stoul(given) : std::random_device()();
  std::cout << "KOB_SEED=" << seed << std::endl;
  return seed;
}

int64_t RecordsIn(const std::filesystem::path& file, size_t size) {
  std::error_code error;
  const uintmax_t bytes = std::filesystem::file_size(file, error);
  return error ? 0 : static_cast<int64_t>(bytes / size);
}

Journey::Journey() {
  CopyShippedFiles(programDir, true);
  FixToday(std::nullopt);
  const std::string display = home / ".display";
  server_ = std::make_unique<Process>(std::vector<std::string>{
      "sh", "-c", "exec Xvfb -displayfd 3 -noreset -screen 0 1280x800x24 3>\"$0\" 2>/dev/null",
      display});
  Await("the X server", [&] { return HostBytes(display).ends_with('\n'); });
  setenv("DISPLAY", (':' + ReplaceAll(HostBytes(display), "\n", "")).c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  setenv("LOCPATH", KOB_BUILD "/locales", 1);
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  for (const char* name : {"WAYLAND_DISPLAY", "SESSION_MANAGER"}) unsetenv(name);

  // The test keyboard takes its layout only once it has been used.
  Output({"xdotool", "key", "shift"});
  Output({"setxkbmap", "de", "nodeadkeys"});
  // The window manager splits its start command itself, so the path reaches it by the environment,
  // whatever characters it holds.
  const std::string ready = home / ".ready";
  windowManager_ = std::make_unique<Process>(std::vector<std::string>{
      "sh", "-c",
      R"(export KOB_READY="$0"; exec openbox --startup 'sh -c "touch \"\$KOB_READY\""' >/dev/null 2>&1)",
      ready});
  Await("the window manager", [&] { return std::filesystem::exists(ready); });
}

// While the window manager hands the keyboard from one window to the next, it is with none, or
// still with the window that is going, for a moment after it names the next one active, and what is
// typed then reaches no window that waits for it. A person cannot type that fast; the journeys wait
// until the keyboard is with the active window, so that they lose no key that it could have seen.
void AwaitKeyboard() {
  Await("the keyboard", [] {
    return !Output({"sh", "-c",
                    R"sh(focus=$(xdotool getwindowfocus 2>/dev/null) && )sh"
                    R"sh([ "$focus" = "$(xdotool getactivewindow 2>/dev/null)" ] && )sh"
                    R"sh(xdotool getwindowname "$focus" 2>/dev/null)sh"})
                .empty();
  });
}

void Journey::Keys(const std::string& keys) {
  for (const std::string_view key : Split(keys, ' ')) {
    AwaitKeyboard();
    Output({"xdotool", "key", "--delay", "0", std::string(key)});
  }
}

void Journey::Write(const std::string& text) {
  AwaitKeyboard();
  Output({"xdotool", "type", "--delay", "0", "--", ReplaceAll(text, "\n", "\r")});
}

std::string Journey::ActiveTitle() {
  return Output({"sh", "-c", "xdotool getactivewindow getwindowname 2>/dev/null"});
}

void Journey::AwaitTitle(const std::string& part) {
  // The windows that were in front meanwhile, one that came and went too.
  std::vector<std::string> seen;
  try {
    Await("the window \"" + part + '"', [&] {
      const std::string title = ActiveTitle();
      if (std::ranges::find(seen, title) == seen.end()) seen.push_back(title);
      return title.find(part) != part.npos;
    });
  } catch (const std::runtime_error& error) {
    std::string before;
    for (const std::string& title : seen) before += " \"" + ReplaceAll(title, "\n", "") + '"';
    throw std::runtime_error(error.what() + ("; in front meanwhile:" + before));
  }
}

void Journey::AnswerAlert(const std::string& keys) {
  std::string alert;
  Await("an alert in front", [&] {
    alert =
        Output({"sh", "-c",
                R"sh(w=$(xdotool getactivewindow 2>/dev/null) && )sh"
                R"sh([ "$(xdotool getwindowname "$w" 2>/dev/null)" = KOB-E/A ] && echo "$w")sh"});
    alert = ReplaceAll(alert, "\n", "");
    return !alert.empty();
  });
  Keys(keys);
  try {
    Await("the alert gone", [&] { return !AnyWindow("--onlyvisible --name '^KOB-E/A$'", alert); });
  } catch (const std::runtime_error& error) {
    throw std::runtime_error(error.what() +
                             (" after " + keys + ", with \"" + ActiveTitle() + "\" in front"));
  }
}

std::unique_ptr<Process> Journey::StartProgram() const {
  return std::make_unique<Process>(std::vector<std::string>{programDir / "KOB_EA.EXE"});
}

std::unique_ptr<Process> Journey::StartWithDefaultClient() const {
  auto program = StartProgram();
  AwaitTitle("Mandantenverwaltung");
  Keys("Return");
  AwaitMainWindow();
  return program;
}

void Journey::TransferOrders(bool choose) {
  Keys("F2");
  AwaitTitle("Buchen [");
  Keys("alt+f");
  AwaitTitle("KOB-E/A\n");
  Keys("alt+a");
  AwaitTitle("aus KOB-Faktura");
  if (choose) {
    // The chooser opens on the directory that the program runs in.
    Keys("shift+Tab space");
    AwaitTitle("Verzeichnis");
    Keys("alt+w");
    AwaitTitle("aus KOB-Faktura");
    // A new client has no booking account for the rates, and OK waits for one: 8400, the
    // standard chart's sales.
    Keys("alt+o");
    AnswerAlert("Return");
    AwaitTitle("aus KOB-Faktura");
    // From OK back over the directory, the money account and the payment kind.
    Keys("shift+Tab shift+Tab shift+Tab shift+Tab");
    Write("84");
  }
  Keys("alt+o");
}

void Journey::Quit(Process& program) {
  AwaitMainWindow();
  Keys("Escape Return");
  EXPECT_EQ(program.AwaitExit(), 0);
}

}  // namespace kob
