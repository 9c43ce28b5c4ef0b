#include "books/windows/record_window.h"

#include "frame/store/navigation.h"
#include "frame/ui/help.h"
#include "frame/ui/painting.h"

namespace kob {
namespace {

enum RecordMenuItem {
  kSearchItem = 1,
  kForwardItem = 3,
  kBackItem = 4,
  kFirstItem = 6,
  kLastItem = 7,
  kAcceptItem = 10,
  kLeaveItem = 12,
  kCopyItem = 14,
  kClearItem = 16,
  kDeleteItem = 19,
};
constexpr int kHelpFromEnd = 4, kHelpOnHelpFromEnd = 2;

// The button that does what the menu item does; any other id stays as it is.
int ButtonFor(int id, const Menu& menu) {
  switch (id) {
    case kSearchItem: return kSearchButton;
    case kForwardItem: return kForwardButton;
    case kBackItem: return kBackButton;
    case kFirstItem: return kFirstButton;
    case kLastItem: return kLastButton;
    case kAcceptItem: return kAcceptButton;
    case kLeaveItem: return kCancelButton;
    case kCopyItem: return kCopyButton;
    case kClearItem:
    case kClearPictureButton: return kClearButton;
    case kDeleteItem: return kDeleteButton;
    default: return id == std::ssize(menu) - kHelpFromEnd ? kHelpButton : id;
  }
}

// Whether the user cleared the record shown: it is then written only by an explicit store.
bool gCleared = false;

// Loads record n, and drops what was typed.
void Show(const RecordWindow& window, int32_t& shown, int32_t n) {
  shown = n;
  gCleared = false;
  SetWindowTitle(std::string(window.title) + " [" + std::to_string(n) + ". Datensatz]");
  window.read(n);
  constexpr double kNeverZero = 0.0001;
  SetVerticalScroll(static_cast<int>(n / (RecordCount(window.file) + kNeverZero) * kScrollRange));
}

// When the write fails, the typed record stays on the screen.
void MoveOn(const RecordWindow& window, int32_t& shown, int32_t target) {
  if (window.isNew || gCleared || window.save(shown) != SaveResult::kFailed) {
    Show(window, shown, target);
  }
}

void JumpToThumb(const RecordWindow& window, int32_t& shown, int position) {
  const int64_t nearest = int64_t{position} * RecordCount(window.file) / kScrollRange;
  MoveOn(window, shown, window.atThumb(static_cast<int32_t>(nearest)));
}

void Accept(const RecordWindow& window, int32_t& shown) {
  if (const int32_t next = window.accept(shown); next != kNoRecord) Show(window, shown, next);
}

void Search(const RecordWindow& window, int32_t& shown) {
  const int32_t found = window.search();
  Show(window, shown, found == kNoRecord ? shown : found);
}

void Copy(const RecordWindow& window, int32_t& shown) {
  if (!Ask(Message::kCopyRecord)) return;
  if (!gCleared && window.save(shown) != SaveResult::kSaved) return;
  const int32_t copy = RecordCount(window.file);
  window.prepareCopy();
  Show(window, shown, window.save(copy) == SaveResult::kSaved ? copy : shown);
}

void Delete(const RecordWindow& window, int32_t& shown) {
  if (shown >= RecordCount(window.file) || !Ask(Message::kDeleteRecord)) return;
  window.blank();
  window.write(shown);
  Show(window, shown, shown);
}

Resume RunCommand(const RecordWindow& window, int32_t& shown, int id) {
  const RecordFile file = window.file;
  switch (id) {
    case kFirstButton: MoveOn(window, shown, FirstValidRecord(file)); break;
    case kTenBackButton: MoveOn(window, shown, PageBack(shown, file)); break;
    case kBackButton: MoveOn(window, shown, PreviousValidRecord(shown, file)); break;
    case kForwardButton: MoveOn(window, shown, NextValidRecord(shown, file)); break;
    case kTenForwardButton: MoveOn(window, shown, PageForward(shown, file)); break;
    case kLastButton: MoveOn(window, shown, LastValidRecord(shown, file)); break;
    case kAcceptButton: Accept(window, shown); break;
    case kSearchButton: Search(window, shown); break;
    case kCopyButton: Copy(window, shown); break;
    case kDeleteButton: Delete(window, shown); break;
    case kHelpButton: HelpTopic(window.helpTopic); break;
    case kClearButton:
      if (Ask(Message::kClearRecord)) {
        window.blank();
        gCleared = true;
      }
      break;
    default:
      if (id != std::ssize(window.menu) - kHelpOnHelpFromEnd) return window.command(id, shown);
      HelpOnHelp();
  }
  return Resume::kFirstField;
}

}  // namespace

Window OpenRecordWindow(const RecordWindow& window) {
  Rect rect = Cells(1, 2.5, window.columns, 27.3);
  if (rect.y + rect.height > ScreenSize().height) rect.y = kLineHeight;
  Window opened = OpenWindow(
      {window.id, window.title, rect, WindowShape::kFixed, ScrollBars::kVertical, window.menu});
  EntryButtonBar({"&Säubern"_ansi, window.acceptCaption, "&Abbruch"}, window.buttons);
  return opened;
}

void PaintRecordWindow() {
  PaintWindowBackground();
  const Point corner = Cell(1.2, 0.2);
  DrawRaisedFrame(corner, {585, corner.y + 39});
}

void RunRecordWindow(RecordWindow& window) {
  int32_t shown = 0;
  Show(window, shown, RecordCount(window.file));
  for (;;) {
    window.showControls();
    const InputExit exit = EditMask(window.mask);
    Resume resume = Resume::kFirstField;
    if (exit.code == InputExitCode::kThumb) {
      JumpToThumb(window, shown, exit.detail);
    } else {
      const int id = exit.IsCommand() ? ButtonFor(exit.detail, window.menu) : kCancelButton;
      if (id == kCancelButton) return;
      resume = RunCommand(window, shown, id);
    }
    if (resume == Resume::kFirstField) window.mask.current = 0;
  }
}

}  // namespace kob
