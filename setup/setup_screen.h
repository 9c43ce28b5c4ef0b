// What the installer and the uninstaller both look like: a blue backdrop with two lines of text,
// and on it a small dialog that starts the work and names the file in hand.
#pragma once

#include <functional>
#include <string_view>

#include "platform/events.h"

namespace kob {

enum SetupControl : ControlId {
  kSetupStart = 100,
  kSetupCancel,
  kFileLine = 108,
  kTargetEdit = 110
};

// The dialogs are laid out in quarters of a character's width and eighths of a line.
constexpr Rect DialogUnits(int x, int y, int width, int height) {
  return {x * 7 / 4, y * 2, width * 7 / 4, height * 2};
}

struct SetupScreen {
  const char* title;
  const char* subtitle;
  int subtitleDivisor;  // the backdrop's height over the subtitle's
  const char* dialogTitle;
  const char* startCaption;
  std::span<const Control> controls;  // besides the two buttons and the icon
};

class SetupWindows {
 public:
  explicit SetupWindows(const SetupScreen& screen);

  // Serves the dialog until it is cancelled, or `handle` answers that the work is over.
  void Run(const std::function<bool(const EventBlock&)>& handle) const;

 private:
  SetupScreen screen_;
  Window backdrop_, dialog_;
};

bool IsStart(const EventBlock& event);
void ShowFileLine(std::string_view text);
void ShowOutcome(std::string_view text);

}  // namespace kob
