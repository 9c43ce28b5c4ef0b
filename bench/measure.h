// How the benchmark takes its times: of an outside tool, of the program driven in this process as a
// user would drive it, and of the built program's start on an X server of its own.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kob {

struct Cost {
  double seconds = 0;
  double peakMiB = 0;
};

// Runs a tool to its end, its output thrown away.
Cost RunTool(const std::vector<std::string>& command);

// What the user does once the program waits for input. A step that counts for a row starts the
// clock, and the program's next wait for input stops it: by then the window is drawn.
struct Step {
  std::function<bool()> act;  // false when it could not be taken
  std::string what;
  int row = -1;
};

struct Played {
  std::vector<std::vector<double>> seconds;  // a row's times, in the order taken
  double peakMiB = 0;
  std::string failure;  // empty when every step was taken
};

// Runs the program on the books below `home` in a process of its own, until the steps are used up.
Played PlayProgram(const std::filesystem::path& home, const std::vector<Step>& steps, int rows);

// The time from starting the built program to its main window being shown, `times` over, and the
// most memory that one start took.
Cost StartBuiltProgram(const std::filesystem::path& home, int times);

double Median(std::vector<double> values);

}  // namespace kob
