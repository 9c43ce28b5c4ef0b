// What lets tests and benchmarks play the user and the world against the real layer.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events.h"
#include "platform/system.h"

namespace kob {

void FixToday(std::optional<Date> today);

// The n-th write to any file from now on fails as on a full disk; 0 calls that off.
void FailNthWrite(int n);
bool WriteFailurePending();

// The n-th write to any file from now on kills the program halfway through it: what it wrote
// before stays, and nothing of the program runs after. Thrown as ProgramKilled, which nothing of
// the program catches. 0 calls that off.
struct ProgramKilled {};
void KillAtNthWrite(int n);
bool KillPending();

// What reaches the files from now on, in order, until called off. A file written beside its target
// and renamed over it counts as the target throughout. Paths are the host's.
enum class FileOperation { kWrite, kSync, kRename, kRemove, kSyncDirectory };
struct FileEvent {
  FileOperation operation;
  std::string path;
};
void RecordFileOperations(bool on);
std::vector<FileEvent> RecordedFileOperations();  // and forgets them
// Called after each such operation has reached the files, until called off with nothing.
void WatchFileOperations(std::function<void(const FileEvent&)> watch);

// Called in place of sleeping whenever the program waits for input. What it throws comes out of the
// call that waited.
void SetIdleHook(std::function<void()> hook);
void ForgetPendingInput();

// Input, as the top window would get it from the desktop.
void InjectText(std::string_view text);  // "\n" is Enter, "\t" Tab, "\b" Backspace
void InjectKey(Key key);
void InjectAccessLetter(char letter);
void InjectEvent(EventBlock event);
bool ClickButton(std::string_view caption);  // without its "&"; false when none can be clicked
bool ClickControl(ControlId id);
bool ChooseEntry(ControlId id, int index);
bool ChooseMenuItem(int index);

// What the user would see of the top window.
std::string TopWindowTitle();
std::string TopWindowText();  // its labels and drawn texts, a line of the window a line
std::vector<std::string> ControlEntries(ControlId id);
std::string HelpText();  // empty while the viewer is closed
int TakeBeepCount();
void SaveScreenshot(const std::string& hostPath);

// Starts a program with its output, and its errors unless -1, on those file descriptors. It ends
// with the process that started it. Answers its process id.
int StartProcess(const std::vector<std::string>& command, int output, int errors = -1);

}  // namespace kob
