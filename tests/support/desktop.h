// A desktop of the test's own, with a German keyboard and locale, on which the built programs are
// driven by real keys. Its texts are UTF-8. A wait that is not met fails the test by throwing.
#pragma once

#include <sys/types.h>

#include <functional>

#include "tests/support/home.h"

namespace kob {

class Process {
 public:
  explicit Process(const std::vector<std::string>& command);
  // Runs `launcher` to its end, as a desktop starts a menu entry, and takes over the program that
  // it leaves running, so that the program's own end and status are seen.
  static std::unique_ptr<Process> LeftBy(const std::vector<std::string>& launcher);
  Process(const Process&) = delete;
  ~Process() { Kill(); }

  void Signal(int signal) const;
  void Kill();
  int AwaitExit();  // answers its status
  long ProcessorTicks() const;
  long Wakeups() const;  // of all its threads, each time it slept and was woken

 private:
  Process(pid_t pid, std::string name) : pid_(pid), name_(std::move(name)) {}

  pid_t pid_;
  std::string name_;
};

// Runs a tool to its end and answers what it printed.
std::string Output(const std::vector<std::string>& command);

void Await(const std::string& what, const std::function<bool()>& holds);
// Asks far more often, so that a kill strikes close after the moment aimed at.
void AwaitClosely(const std::string& what, const std::function<bool()>& holds);

// The seed of a journey's random choices: the one in KOB_SEED, so that a failure can be replayed,
// else a new one. Printed, and named in every failure of the test.
unsigned JourneySeed();

// How many whole records of `size` bytes a file holds, by its length alone; 0 while it is missing.
int64_t RecordsIn(const std::filesystem::path& file, size_t size);

class Journey : public HomeTest {
 public:
  static void Keys(const std::string& keys);   // in xdotool's names, separated by blanks
  static void Write(const std::string& text);  // without delay; "\n" is Enter
  static std::string ActiveTitle();
  static void AwaitTitle(const std::string& part);
  // Answers the alert in front with `keys` once it is there, and waits until it is gone, so that
  // the next wait cannot take it for the window that follows, another alert among them.
  static void AnswerAlert(const std::string& keys);

 protected:
  Journey();

  std::unique_ptr<Process> StartProgram() const;
  // The first start: chooses the default client, and waits for the main window.
  std::unique_ptr<Process> StartWithDefaultClient() const;
  static void AwaitMainWindow() { AwaitTitle("[Mandant: "); }
  static void Quit(Process& program);
  // From the main window into the booking editor, there to take over the orders of the invoicing
  // product: from the directory that the program runs in, with 8400 as the account of every rate
  // once OK has asked for one, when `choose`; else from the directory and the accounts in the
  // settings. Ends with OK.
  static void TransferOrders(bool choose);

  const std::filesystem::path programDir = home / "KOB_EA";
  const std::filesystem::path clientDir = programDir / "MANDANT";

 private:
  std::unique_ptr<Process> server_, windowManager_;
};

}  // namespace kob
