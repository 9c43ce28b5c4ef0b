/*
 * Builds the button rows of the entry windows from fixed positions. EntryButtonBar puts the three
 * command buttons at the bottom, then either one small help button or a top row of help,
 * navigation and picture buttons. A window with its own layout calls the three Add functions
 * directly. A press comes back as the button's EntryButton id, so the ids tie these rows to the
 * code that serves them.
 */
#include "frame/ui/button_rows.h"

#include "frame/ui/painting.h"
#include "frame/ui/pictures.h"
#include "platform/text.h"

namespace kob {
namespace {

constexpr int kSide = 32;

constexpr PictureButton kRecordPictures[] = {
    {kSearchButton, "Such", 352},
    {kCopyButton, "Kopie", 416},
    {kClearPictureButton, "Leer", 448},
    {kDeleteButton, "Papie", 480},
};
// The two party buttons take the room after the search button, so copy moves from 416 to 460 and
// the rest follow.
constexpr PictureButton kOrderPictures[] = {
    {kSearchButton, "Such", 352},
    {kOrdererButton, "dtaun", 390, 'G', "Auftraggeber aus den Bankverbindungen wählen"_ansi},
    {kPartyButton, "dtaob", 422, 'E', "Empfänger oder Zahler aus den Bankverbindungen wählen"_ansi},
    {kCopyButton, "Kopie", 460},
    {kClearPictureButton, "Leer", 492},
    {kDeleteButton, "Papie", 524},
};

constexpr Control Square(ControlId id, const char* caption, int x, int y) {
  return Button(id, caption, {x, y, kSide, kSide});
}

}  // namespace

void EntryButtonBar(const ButtonCaptions& captions, ButtonRow row) {
  AddCommandButtons(captions, Cell(2, 21.5));
  if (row == ButtonRow::kHelpOnly) {
    return AddControls({{Button(kHelpButton, "?", Cells(2, 19, 3, 1.3))}});
  }
  constexpr int kTop = kLineHeight / 2;
  // Help covers 32 to 64, the backward group 96 to 192 and the forward group 224 to 320, which
  // leaves the pictures free to start at 352.
  AddNavigationButtons({32, kTop}, 96, 224);
  AddPictureButtons(row == ButtonRow::kOrderButtons ? std::span<const PictureButton>(kOrderPictures)
                                                    : kRecordPictures,
                    kTop);
}

void AddCommandButtons(const ButtonCaptions& captions, Point first) {
  const auto place = [&](int x, int columns) {
    return Rect{x, first.y, columns * kCellWidth, 2 * kLineHeight};
  };
  const Control buttons[] = {
      Button(kClearButton, captions.clear, place(first.x, 13)),
      Button(kAcceptButton, captions.accept, place(25 * kCellWidth, 20)),
      Button(kCancelButton, captions.cancel, place(55 * kCellWidth, 13)),
  };
  AddControls(buttons);
}

void AddNavigationButtons(Point help, int backwardX, int forwardX) {
  const Control buttons[] = {
      Square(kHelpButton, "?", help.x, help.y),
      Square(kFirstButton, "|<<", backwardX, help.y),
      Square(kTenBackButton, "<<", backwardX + kSide, help.y),
      Square(kBackButton, "<", backwardX + 2 * kSide, help.y),
      Square(kForwardButton, ">", forwardX, help.y),
      Square(kTenForwardButton, ">>", forwardX + kSide, help.y),
      Square(kLastButton, ">>|", forwardX + 2 * kSide, help.y),
  };
  AddControls(buttons);
}

void AddPictureButtons(std::span<const PictureButton> buttons, int y) {
  for (const auto& [id, picture, x, letter, hint] : buttons) {
    AddControls({{WithAccessLetter(letter, Square(id, "", x, y))}});
    // The second picture is found by name: "Such" goes with "SuchSel", so a new picture needs both
    // bitmaps.
    SetButtonPictures(id, ProgramBitmap(picture), ProgramBitmap(picture + std::string("Sel")));
    if (hint) SetControlHint(id, hint + std::string(" (Alt+") + letter + ')');
  }
}

}  // namespace kob
