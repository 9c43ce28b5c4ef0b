/*
 * Paints the main window from shared state: gBackgroundBitmap or else the title, then the toolbar,
 * then gStatusText. RepaintMainWindow draws it all, and NextEvent calls it whenever that window
 * needs painting while another loop waits. The toolbar table serves painting, mouse and function
 * keys alike, so its order decides both a button's place and its key. LoadBackgroundBitmap only
 * fills the global; the logo appears with the next repaint.
 */
#include "frame/ui/main_window.h"

#include <algorithm>

#include "frame/base/strings.h"
#include "frame/base/titles.h"
#include "frame/settings/settings.h"
#include "frame/ui/painting.h"
#include "frame/ui/pictures.h"

namespace kob {
namespace {

constexpr ToolbarButton kMainToolbar[] = {
    {"EA_KONT", MenuIndex::kChart,
     "Kontenrahmen: hier können Sie den Kontenrahmen bearbeiten."_ansi},
    {"EA_Buch", MenuIndex::kBookings,
     "Buchen: hier können Sie Buchungen eingeben und/oder bearbeiten."_ansi},
    {"EA_AfA", MenuIndex::kAssets, "Abschreibungen: hier können Sie Ihre AfA bearbeiten."_ansi},
    {"EA_BJO", MenuIndex::kBookingJournal, "Buchungsjournal: Buchungen eines Zeitraums ausgeben."},
    {"EA_KJO", MenuIndex::kAccountJournal, "Kontojounal: bestimmte Buchungen ausgeben."},
    {"EA_DTA3", MenuIndex::kDtaAccounts, "DTA-Konto: Bankverbindung eingeben und/oder bearbeiten."},
    {"EA_DTA4", MenuIndex::kDtaBookings, "DTA-Buchungen: eingeben von DTA-Buchungen."},
    {"EA_DTA1", MenuIndex::kTransferDiskette,
     "DTA-Überweisungen: erstellt DTA-Überweisungsdiskette."_ansi},
    {"EA_DTA2", MenuIndex::kDebitDiskette,
     "DTA-Lastschriften: erstellt DTA-Lastschriftendiskette."},
    {"AdrEdi", MenuIndex::kFormEditor, "Formulareditor: Druckerausgaben & Exportformate anpassen."},
};
constexpr int kButtonCount = std::ssize(kMainToolbar);
constexpr Rect kFirstPlace{3, 4, 64, 64};
constexpr int kButtonPitch = 67;
constexpr int kNarrowScreen = 650;  // has no room for the last button

void PaintTitleBackground() {
  const Size client = ClientSize();
  const Font font{.face = Face::kModern,
                  .height = client.height / 10,
                  .width = client.width / (static_cast<int>(gMainTitle.size()) + 5),
                  .italic = true};
  DrawCentredTextAt(gMainTitle, (client.height - TextSize(gMainTitle, font).height) / 2, kBlack,
                    font);
}

void PaintToolbar() {
  // The tenth button would reach from 606 to 670, while the ninth ends at 603.
  const int count = ScreenSize().width > kNarrowScreen ? kButtonCount : kButtonCount - 1;
  Rect place = kFirstPlace;
  for (int i = 0; i < count; ++i, place.x += kButtonPitch) {
    DrawBitmap(place, ProgramBitmap(kMainToolbar[i].picture));
  }
}

}  // namespace

Window OpenMainWindow() {
  Window window = OpenWindow({.id = WindowId::kMain,
                              .title = gMainTitle,
                              .shape = WindowShape::kMaximised,
                              .menu = gMainMenu});
  RepaintMainWindow();
  return window;
}

void RepaintMainWindow() {
  const UseWindow main(WindowId::kMain);
  PaintWindowBackground();
  if (gBackgroundBitmap) {
    DrawBitmap(BackgroundPlace(BitmapSize(gBackgroundBitmap), ClientSize()), gBackgroundBitmap);
  } else {
    PaintTitleBackground();
  }
  // Toolbar and status bar come after the background, which would otherwise cover them.
  PaintToolbar();
  DrawStatusBar();
}

void DrawStatusBar() {
  // The window is selected here as well, because ShowStatus calls this while another window may be
  // current.
  const UseWindow main(WindowId::kMain);
  const auto [width, height] = ClientSize();
  FillRect({6, height - 27, width - 12, 21}, kBackgroundColour);
  DrawSunkenFrame({6, height - 27}, {width - 6, height - 6});
  DrawRaisedFrame({2, height - 31}, {width - 2, height - 2});
  DrawText({10, height - 25}, gStatusText, kBlack, gMainFont);
}

void ShowStatus(std::string_view text) {
  if (text == gStatusText) return;
  // The text is kept so that later repaints show it again.
  gStatusText = text;
  DrawStatusBar();
}

void LoadBackgroundBitmap() {
  gBackgroundBitmap = LoadBitmapFile(Trim(gInputFormTexts[kLogoFile]));
}

Rect BackgroundPlace(Size picture, Size client) {
  const auto scaled = [](int length, int to, int from) {
    // The product is formed in 64 bits, as two large lengths could overflow an int.
    return static_cast<int>(int64_t{length} * to / from);
  };
  // Of these 100 pixels, 70 keep the picture below the toolbar, which ends at 68, and 30 are for
  // the status bar.
  const int room = client.height - 100;
  if (room <= 0) return {};
  // In a client area of 800 by 600, a picture of 1000 by 800 shrinks to 625 by 500. That fits the
  // width, and it goes to 87, 70, since centring would put it at 50, under the toolbar.
  if (picture.height > room) picture = {scaled(picture.width, room, picture.height), room};
  if (picture.width > client.width) {
    picture = {client.width, scaled(picture.height, client.width, picture.width)};
  }
  return {(client.width - picture.width) / 2, std::max((client.height - picture.height) / 2, 70),
          picture.width, picture.height};
}

const ToolbarButton* ToolbarButtonAt(Point point) {
  const int x = point.x - kFirstPlace.x, y = point.y - kFirstPlace.y;
  const bool inside = x >= 0 && x < kButtonCount * kButtonPitch && y >= 0 && y < kFirstPlace.height;
  // The gap of 3 pixels after a button counts as part of it: x 66 is still the first button, 67
  // the second.
  return inside ? &kMainToolbar[x / kButtonPitch] : nullptr;
}

const ToolbarButton* ToolbarButtonFor(Key key) {
  if (key < Key::kF1 || key > Key::kF9) return nullptr;
  // F1 gives the first entry and F9 the ninth; the tenth has no key.
  return &kMainToolbar[static_cast<int>(key) - static_cast<int>(Key::kF1)];
}

EventBlock NextEvent() {
  for (;;) {
    const EventBlock event = WaitEvent();
    // Only the main window's redraws are served here; those of other windows go to the caller,
    // which has to paint them.
    if (event.code != EventCode::kRedraw || event.window != WindowId::kMain) return event;
    RepaintMainWindow();
  }
}

void DrainEvents() {
  DropStaleEvents();
  // With old panels left, a click could be answered with the index of a field in the previous
  // mask.
  ResetPanels();
}

}  // namespace kob
