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
  Process(const Process&) = delete;
  ~Process() { Kill(); }

  void Signal(int signal) const;
  void Kill();
  int AwaitExit();  // answers its status
  long ProcessorTicks() const;

 private:
  pid_t pid_;
  std::string name_;
};

// Runs a tool to its end and answers what it printed.
std::string Output(const std::vector<std::string>& command);

void Await(const std::string& what, const std::function<bool()>& holds);
// Asks far more often, so that a kill strikes close after the moment aimed at.
void AwaitClosely(const std::string& what, const std::function<bool()>& holds);

class Journey : public HomeTest {
 public:
  static void Keys(const std::string& keys);   // in xdotool's names, separated by blanks
  static void Write(const std::string& text);  // without delay; "\n" is Enter
  static std::string ActiveTitle();
  static void AwaitTitle(const std::string& part);

 protected:
  Journey();

  std::unique_ptr<Process> StartProgram() const;
  // The first start: chooses the default client, and waits for the main window.
  std::unique_ptr<Process> StartWithDefaultClient() const;
  static void AwaitMainWindow() { AwaitTitle("[Mandant: "); }
  static void Quit(Process& program);
  // From the main window into the booking editor, there to take over the orders of the invoicing
  // product: from the directory that the program runs in when `choose`, else from the one in the
  // settings. Ends with OK.
  static void TransferOrders(bool choose);

  const std::filesystem::path programDir = home / "KOB_EA";
  const std::filesystem::path clientDir = programDir / "MANDANT";

 private:
  std::unique_ptr<Process> server_, windowManager_;
};

}  // namespace kob
