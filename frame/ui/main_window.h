// The main window's picture: logo or title, toolbar and status bar. It lies under every other
// window, so their loops take their events through NextEvent, which keeps it painted.
#pragma once

#include <string>

#include "frame/ui/menus.h"
#include "platform/events.h"
#include "platform/text.h"

namespace kob {

struct ToolbarButton {
  const char* picture;
  MenuIndex command;
  const char* hoverText;
};

inline constexpr const char* kReadyText = "Bereit: wählen Sie einen Menüpunkt an."_ansi;

inline Bitmap gBackgroundBitmap;
inline std::string gStatusText;

Window OpenMainWindow();
void RepaintMainWindow();
void DrawStatusBar();
void ShowStatus(std::string_view text);

// Loads the logo that the settings name, if there is one.
void LoadBackgroundBitmap();

// Where a picture goes in a client area: centred below the toolbar, and shrunk to fit.
Rect BackgroundPlace(Size picture, Size client);

// Null when there is none.
const ToolbarButton* ToolbarButtonAt(Point point);
const ToolbarButton* ToolbarButtonFor(Key key);

// Waits for the next event of the top window.
EventBlock NextEvent();

// Forgets clicks that were meant for a picture that is gone, and the panels of its mask.
void DrainEvents();

}  // namespace kob
