// Every window runs its own loop, so events are pulled. Typed keys wait in one queue and reach the
// window that is on top when their turn comes: none is lost or overtaken while windows open and
// close.
#pragma once

#include <functional>
#include <optional>

#include "platform/windows.h"

namespace kob {

enum class EventCode {
  kKey = 1,
  kMouse = 2,  // a movement, or the release of a button
  kMouseButton = 3,
  kClose = 4,
  kLineUp = 7,
  kLineDown = 8,
  kLineLeft = 9,
  kLineRight = 10,
  kPageUp = 11,
  kPageDown = 12,
  kPageLeft = 13,
  kPageRight = 14,
  kVerticalThumb = 15,
  kHorizontalThumb = 16,
  kWheel = 17,
  kMenu = 20,
  kRedraw = 21,   // the window has changed its size
  kControl = 30,  // a button pressed, an entry chosen, a text edited
  kEndOfSession = 40,
};

enum class Key {
  kNone,
  kCharacter,
  kEnter,
  kEscape,
  kTab,
  kBackTab,
  kBackspace,
  kDelete,
  kHome,
  kEnd,
  kLeft,
  kRight,
  kUp,
  kDown,
  kPageUp,
  kPageDown,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
};

enum class MouseButtons { kNone, kLeft, kRight, kOther };

struct EventBlock {
  EventCode code;
  WindowId window = WindowId::kNone;
  int id = 0;  // the control, the menu item, the thumb's position, or the wheel's notches down
  ButtonRole role = ButtonRole::kPlain;
  Key key = Key::kNone;
  char character = 0;  // printable, with Key::kCharacter
  Point mouse = {};
  MouseButtons buttons = MouseButtons::kNone;
};

// The next event of the top window, or a redraw of the main window. Syncs the files first.
EventBlock WaitEvent();

// Never waits, and costs next to nothing in an inner loop. For a long run that shows its progress
// in the top window: the keys typed go to that window, as do those typed until it closes, so that
// none of them reaches a window opened after the run.
std::optional<EventBlock> PollEvent();

// Brings the screen up to date and lets that much time pass. All input keeps its place.
void ServeWindows(int milliseconds = 0);

// Forgets pending redraws and clicks. Typed keys stay.
void DropStaleEvents();

// Runs whenever the program is about to wait for input.
void SetBeforeWait(std::function<void()> action);

// From now on the desktop's request to end the session is refused and reaches the main window as an
// event. Once the program has saved and closed, ResumeEndOfSession lets the session end after all.
void AnswerEndOfSession();
void ResumeEndOfSession();

}  // namespace kob
