// The buttons that the entry windows have in common.
#pragma once

#include <span>

#include "platform/controls.h"

namespace kob {

enum EntryButton : ControlId {
  kFirstButton = 90,
  kTenBackButton = 91,
  kBackButton = 92,
  kForwardButton = 93,
  kTenForwardButton = 94,
  kLastButton = 95,
  kSearchButton = 100,
  kHelpButton = 101,
  kClearPictureButton = 102,
  kOrdererButton = 103,
  kAcceptButton = 104,
  kCancelButton = 105,
  kPartyButton = 106,
  kCopyButton = 107,
  kDeleteButton = 108,
  kClearButton = 109,
};

struct ButtonCaptions {
  const char *clear, *accept, *cancel;
};

struct PictureButton {
  ControlId id;
  const char* picture;
  int x;
  // For a command that no menu offers; the hint names it and the letter, which the picture cannot.
  char accessLetter = 0;
  const char* hint = nullptr;
};

// The three command buttons below a mask, and with them: a small help button; or help, navigation
// and picture buttons above it; or those and the two that pick the parties of a bank order.
enum class ButtonRow { kHelpOnly, kRecordButtons, kOrderButtons };
void EntryButtonBar(const ButtonCaptions& captions, ButtonRow row);

// The pieces, for a window that lays them out in its own way. The navigation buttons stand in two
// groups of three, with help before them.
void AddCommandButtons(const ButtonCaptions& captions, Point first);
void AddNavigationButtons(Point help, int backwardX, int forwardX);
void AddPictureButtons(std::span<const PictureButton> buttons, int y);

}  // namespace kob
