/*
 * Runs the booking window as a loop: BookingFieldInput comes back with an exit, which becomes a
 * jump, a command, a transfer or the end. The booking on the screen is gBookingRec, and its record
 * number is found through the list's current line, so it must be stored before that line moves.
 * Navigate keeps this order of storing, moving and loading. New, copied and deleted bookings and a
 * new view order need the list rebuilt before the next load. A transfer closes the window;
 * BookingDialog then imports and opens a fresh one.
 */
#include "books/windows/booking_editor.h"

#include <optional>

#include "books/records/booking_list.h"
#include "books/windows/booking_mask.h"
#include "books/windows/transfer_dialog.h"
#include "frame/base/restore.h"
#include "frame/store/account_record.h"
#include "frame/ui/button_rows.h"
#include "frame/ui/help.h"
#include "frame/ui/menus.h"
#include "frame/ui/painting.h"
#include "output/lists/layout.h"
#include "output/lists/list_designer.h"
#include "output/lists/list_window.h"
#include "platform/alert.h"

namespace kob {
namespace {

// kFirstStandardTextItem is also an index into the menu, and starts a run of kStandardTextCount
// items that must end before kHelpItem. The three items for the view order must stay consecutive,
// because CheckViewOrder calculates with them.
enum BookingMenuItem {
  kSearchItem = 1,
  kForwardItem = 3,
  kBackItem = 4,
  kFirstItem = 6,
  kLastItem = 7,
  kStoreItem = 10,
  kLeaveItem = 12,
  kCopyItem = 14,
  kClearItem = 16,
  kDeleteItem = 18,
  kByEntryItem = 21,
  kByAccountItem = 22,
  kByDateItem = 23,
  kDesignItem = 25,
  kFirstStandardTextItem = 28,
  kHelpItem = 40,
  kHelpOnHelpItem = 42,
};

int32_t ShownRecord() { return BookingOnLine(BookingListLine()); }

// Loads the booking on the list's current line, and drops what was typed.
void LoadBooking() {
  SetWindowTitle("Buchen [" + std::to_string(ShownRecord()) + "]. Datensatz");
  ReadBookingRecord(ShownRecord());
  // Must follow the read, since it takes the account number and VAT rate of the booking just
  // loaded.
  ShowBookingAccount();
  // At least 1, so that an empty list does not divide by zero.
  const int32_t length = std::max(BookingListLength(), 1);
  SetVerticalScroll(static_cast<int>(int64_t{BookingListLine()} * kScrollRange / length));
}

void RebuildList(int32_t target) {
  const Hourglass busy;
  BuildBookingList(target);
}

// False when the write failed: then the typed booking stays on the screen.
bool StoreIfLive() {
  // Only a failed write holds the user back. With an unknown account or an unsound booking the
  // move goes on, and LoadBooking then replaces what was typed.
  return gBookingRecordBlank || StoreBookingFromDialog(ShownRecord()) != SaveResult::kFailed;
}

template <class Move>
void Navigate(Move move) {
  if (!StoreIfLive()) return;
  move();
  LoadBooking();
}

void JumpToThumb(int position) {
  const int32_t length = BookingListLength();
  if (length == 0) return;
  const auto line = static_cast<int32_t>(int64_t{position} * length / kScrollRange);
  Navigate([&] { MoveToLine(std::min(line, length - 1)); });
}

void Store() {
  // Noted before storing, because the state from before decides below how the list goes on.
  const bool wasNew = gBookingRecordBlank;
  const SaveResult result = StoreBookingFromDialog(ShownRecord());
  // These results leave the typed booking on the screen to be put right; the defaults and the list
  // stay untouched.
  if (result == SaveResult::kNoSuchAccount || result == SaveResult::kUnsound ||
      result == SaveResult::kFailed) {
    return;
  }
  // What was just stored becomes the default for the next booking. DateToEdit also compares with
  // this date.
  gLastBookingDate = gBookingRec.datum.str();
  gDefaultAccount = gBookingRec.konto;
  gDefaultMoneyAccount = gBookingRec.geldkonto;
  // A new booking is not in the list yet, so the list is built again. Otherwise it is enough to
  // step to the next line.
  if (wasNew && result == SaveResult::kSaved) {
    RebuildList(kNoRecord);
  } else {
    NextBookingInList();
  }
  LoadBooking();
}

void Copy() {
  const int32_t source = ShownRecord();
  // The source is stored first with whatever was typed into it. Anything but a clean save ends the
  // copying, so the copy does not differ from its source.
  if (!Ask(Message::kCopyRecord) || StoreBookingFromDialog(source) != SaveResult::kSaved) return;
  // The number of records serves as the record number of the copy, so it must be counted before
  // the copy is saved.
  const int32_t copy = CountBookingRecords();
  gBookingRec.nummer = NewRecordMark();
  // If the copy cannot be saved, the list returns to the source.
  RebuildList(SaveBookingRecord(copy) == SaveResult::kSaved ? copy : source);
  LoadBooking();
}

void Clear() {
  if (!Ask(Message::kClearRecord)) return;
  // The account is reset after the blanking, which would otherwise have the last word on it, and
  // the account text and rate are refreshed last. No record is written here.
  BlankBookingRecord();
  gBookingRec.konto = kNoRecord;
  ShowBookingAccount();
}

void Delete() {
  if (gBookingRecordBlank || !Ask(Message::kDeleteBooking)) return;
  // Only this duplicate gets the free key. If the write fails, the booking on the screen still has
  // its number.
  BookingRecord deleted = gBookingRec;
  deleted.nummer = kFreeKey;
  if (!WriteRecordOrTell(kBookingFile, ShownRecord(), deleted)) return;
  // Remembered across the rebuild, so that the list stays at the same place and shows the booking
  // that has moved up.
  const int32_t line = BookingListLine();
  RebuildList(kNoRecord);
  MoveToLine(line);
  LoadBooking();
}

void Search() {
  // The booking on the screen is the search pattern and is not stored. LoadBooking replaces it
  // afterwards, even if nothing was picked.
  const int32_t found = PickSearchHit(SearchBookings(gBookingRec), ListKind::kBookings,
                                      "folgende Buchungen gefunden", gLayoutBookings);
  if (found != kNoRecord) MoveToBooking(found);
  LoadBooking();
}

void CheckViewOrder() {
  for (const int item : {kByEntryItem, kByAccountItem, kByDateItem}) {
    // Item 21 gives 1, 22 gives 2 and 23 gives 3, so BookingOrder must count from 1 in the order
    // of the menu items.
    CheckMenuItem(item, item - kByEntryItem + 1 == static_cast<int>(gBookingViewOrder));
  }
}

void ChangeViewOrder(BookingOrder order) {
  if (StoreIfLive() && order != gBookingViewOrder) {
    gBookingViewOrder = order;
    RebuildList(kNoRecord);
    LoadBooking();
  }
  // Runs in each case, so that the marks show the order in force even when storing failed and the
  // order was not changed.
  CheckViewOrder();
}

// A standard text that is not set comes back as a single blank, both for the menu and for the
// booking.
std::string StandardText(int index) {
  const std::string& text = gSettingsTexts[kFirstStandardText + index];
  return IsBlank(text) ? " " : text;
}

void RunCommand(int id) {
  switch (id) {
    case kStoreItem:
    case kAcceptButton: return Store();
    case kFirstItem:
    case kFirstButton: return Navigate(FirstBookingInList);
    case kTenBackButton: return Navigate(BookingsPageBack);
    case kBackItem:
    case kBackButton: return Navigate(PreviousBookingInList);
    case kForwardItem:
    case kForwardButton: return Navigate(NextBookingInList);
    case kTenForwardButton: return Navigate(BookingsPageForward);
    case kLastItem:
    case kLastButton: return Navigate(LastBookingInList);
    case kSearchItem:
    case kSearchBookingButton: return Search();
    case kCopyItem:
    case kCopyBookingButton: return Copy();
    case kClearItem:
    case kClearBookingButton:
    case kClearButton: return Clear();
    case kDeleteItem:
    case kDeleteBookingButton: return Delete();
    case kByEntryItem: return ChangeViewOrder(BookingOrder::kByEntry);
    case kByAccountItem: return ChangeViewOrder(BookingOrder::kByAccount);
    case kByDateItem: return ChangeViewOrder(BookingOrder::kByDate);
    case kDesignItem: ListDesigner(ListKind::kBookings, gLayoutBookings); return LoadBooking();
    case kHelpItem:
    case kHelpButton: return HelpTopic("Buchen");
    case kHelpOnHelpItem: return HelpOnHelp();
    default: break;
  }
  // Ids that no case has taken may be standard texts: id 30 gives index 2. Both ends are checked
  // because other ids arrive here too. The text replaces the whole booking text.
  const int index = id - kFirstStandardTextItem;
  if (index >= 0 && index < kStandardTextCount) gBookingRec.buchungstext = StandardText(index);
}

Window OpenBookingWindow() {
  // A copy, so that gBookingMenu itself stays without the user's texts.
  Menu menu = gBookingMenu;
  for (int i = 0; i < kStandardTextCount; ++i) {
    // The user's text must be taken neither for an access letter nor for a separator.
    menu[kFirstStandardTextItem + i] = ReplaceAll(StandardText(i), "&", "&&") + ' ';
  }
  // The size it has when it is not maximised.
  const Size screen = ScreenSize();
  Rect rect = Cells(1, 0, 72, 27.3);
  const int heading = TextSize(PadRowColumns(ParseLayout(gLayoutBookings), " ") + "  ").width;
  // The window grows to the width of the list's heading, but leaves one cell of the screen free.
  // The 72 cells are applied last and win even on a narrower screen.
  rect.width = std::max(rect.width, std::min(heading, screen.width - kCellWidth));
  // Centred vertically, but not above the upper edge when the window is taller than the screen.
  rect.y = std::max((screen.height - rect.height) / 2, 0);
  return OpenWindow(
      {WindowId::kModule, "Buchen", rect, WindowShape::kMaximised, ScrollBars::kVertical, menu});
}

struct TransferRequest {
  SisterProduct product;
  OrderKind kind;
};

std::optional<TransferRequest> AskForTransfer(ControlId button) {
  if (button == kTillTransferButton) {
    if (!Ask(Message::kImportFromTill)) return std::nullopt;
    return TransferRequest{SisterProduct::kTill, OrderKind::kOrders};
  }
  // These are the numbers that Alert answers for its buttons, counted from 1 at the left, so they
  // must follow the order of the button text.
  enum { kOrders = 1, kPurchases, kNothing };
  const int answer =
      Alert(AlertIcon::kQuestion, "Welche Daten möchten Sie aus KOB-Faktura importieren ?"_ansi,
            kOrders, " &Aufträge | &Bestellungen | A&bbruch "_ansi);
  if (answer == kNothing) return std::nullopt;
  return TransferRequest{SisterProduct::kInvoicing,
                         answer == kPurchases ? OrderKind::kPurchases : OrderKind::kOrders};
}

// The transfer closes the window, which must not drop the booking on the screen without a word: a
// stored one is stored as a move stores it, and the user says what becomes of a new one begun.
bool SettleShownBooking() {
  if (!gBookingRecordBlank) return StoreIfLive();
  const BookingRecord& shown = gBookingRec;
  // Date and accounts do not count as a beginning, since a new booking can carry them as defaults.
  // A text or an amount does.
  const bool begun =
      !IsBlank(shown.buchungstext) || shown.mwst != 0 || shown.netto != 0 || shown.brutto != 0;
  if (!begun) return true;
  enum { kBook = 1, kDrop, kStay };
  const int answer =
      Alert(AlertIcon::kQuestion,
            "Die begonnene Buchung ist noch nicht gebucht.|Soll ich sie vorher buchen?", kBook,
            " &Ja | &Nein | &Abbruch ");
  // "Nein" drops the booking and lets the transfer go on; "Abbruch" stops the transfer.
  if (answer != kBook) return answer == kDrop;
  // Stricter than StoreIfLive: an unknown account or unsound amounts stop the transfer as well,
  // because the booking would be lost with the window.
  return StoreBookingFromDialog(ShownRecord()) == SaveResult::kSaved;
}

// Answers the transfer for which the user has left the window, if any.
std::optional<TransferRequest> RunBookingWindow() {
  RebuildList(kNoRecord);
  const Window window = OpenBookingWindow();
  CheckViewOrder();
  if (!AddBookingControls()) {
    Tell(Message::kNoAccounts);
    return std::nullopt;
  }
  ForgetBookingListFit();
  LoadBooking();
  for (;;) {
    const InputExit exit = BookingFieldInput();
    if (exit.code == InputExitCode::kThumb) {
      JumpToThumb(exit.detail);
    } else if (!exit.IsCommand() || exit.detail == kLeaveItem || exit.detail == kCancelButton) {
      return std::nullopt;
    } else if (exit.detail == kInvoicingTransferButton || exit.detail == kTillTransferButton) {
      const auto request = AskForTransfer(exit.detail);
      // If the user called the transfer off or the booking is not settled, the loop simply goes on
      // in the same window.
      if (request && SettleShownBooking()) return request;
    } else {
      RunCommand(exit.detail);
    }
  }
}

}  // namespace

void BookingDialog() {
  OpenBookingFile();
  OpenAccountFile();
  gLastBookingDate.clear();
  // Made after the clearing, so what it restores at the end is the empty date. The last date thus
  // serves for one stay in this dialog.
  const Restore noDateAfterwards(gLastBookingDate);
  while (const auto request = RunBookingWindow()) {
    // Lives for one pass of the loop, so the usual order kind is back before the next window
    // opens.
    const Restore usualKind(gOrderKind);
    gOrderKind = request->kind;
    SisterOrderImport(request->product);
  }
  CloseFile(kBookingFile.channel);
  CloseFile(kAccountFile.channel);
  DeleteBookingList();
}

}  // namespace kob
