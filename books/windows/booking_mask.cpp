/*
 * Draws the booking window and edits gBookingRec through a mask of fields. Account and rate pass
 * through two shared texts, gAccountText and gVatRateText, which ShowBookingAccount must fill
 * again after each load. A changed amount goes through ApplyRate, unless the user declines, and
 * then through Balance; a changed rate can set off the same two steps. BookingFieldInput runs the
 * mask and settles the money account box and the account picker itself, while other exits go back
 * to the caller.
 */
#include "books/windows/booking_mask.h"

#include <algorithm>
#include <array>

#include "books/records/booking_list.h"
#include "books/rules/amounts.h"
#include "frame/base/dates.h"
#include "frame/base/numbers.h"
#include "frame/base/restore.h"
#include "frame/ui/account_choice.h"
#include "frame/ui/button_rows.h"
#include "frame/ui/dialog.h"
#include "frame/ui/painting.h"
#include "output/lists/list_view.h"

namespace kob {
namespace {

constexpr int kPanelRows = 12;
// Half of kPanelRows, which keeps the current line near the middle of the panel.
constexpr int kRowsAbove = 6;
// The place of the booking text among the fields of BookingFields, counted from 0. It must be
// changed when a field is put in before it.
constexpr int kTextField = 3;

constexpr MaskLabel kLabels[] = {
    {1, 16, "Nummer"},        {13, 16, "Datum"},     {23, 16, "Buch&konto"},
    {39, 16, "Buchungstext"}, {1, 19, "&Geldkonto"}, {25, 19, "MwSt %"},
    {34, 19, "MwSt"},         {45, 19, "Netto"},     {57, 19, "Brutto"},
};

constexpr PictureButton kPictureButtons[] = {
    {kSearchBookingButton, "Such", 288 + 2 * kCellWidth},
    {kInvoicingTransferButton, "Fakt", 320 + 3 * kCellWidth, 'F',
     "Aufträge oder Bestellungen aus KOB-Faktura buchen"_ansi},
    {kTillTransferButton, "Kass", 352 + 3 * kCellWidth, 'E', "Belege aus KOB-Kasse buchen"},
    {kCopyBookingButton, "Kopie", 384 + 4 * kCellWidth},
    {kClearBookingButton, "Leer", 416 + 4 * kCellWidth},
    {kDeleteBookingButton, "Papie", 448 + 4 * kCellWidth},
};

constexpr Control kAccountControls[] = {
    WithAccessLetter(
        'K', Button(kAccountPickerButton, "?",
                    {34 * kCellWidth, 17 * kLineHeight - 2, 3 * kCellWidth, kLineHeight + 3})),
    WithAccessLetter('G', DropDown(kMoneyAccountBox, Cells(1, 19.95, 16, 5))),
};

// The widths that the panel's columns need over the rows shown since the window opened.
ColumnFit gPanelFit;

void BookingListPanel() {
  // Both are put back on return, so that working through other bookings for the panel cannot
  // replace the one being typed.
  const Restore booking(gBookingRec);
  const Restore blank(gBookingRecordBlank);
  const int32_t line = BookingListLine();
  const int32_t top = std::max(std::min(line, BookingListLength() - 1) - kRowsAbove, 0);
  RecordNumberList records;
  for (int32_t i = top; i < std::min(top + kPanelRows, BookingListLength()); ++i) {
    records.push_back(BookingOnLine(i));
  }
  const ListColumnDefinition columns = ParseLayout(gLayoutBookings);
  MeasureColumns(columns, ListKind::kBookings, records, BookingListLength(), gPanelFit);
  DrawListView(
      {ListKind::kBookings, FittedColumns(columns, gPanelFit), kBlack, kPanelRows, top, line},
      records);
}

void PaintBookingWindow() {
  PaintWindowBackground();
  BookingListPanel();
  DrawRaisedFrame(Cell(0.5, 13.25), Cell(70, 15.75));
  DrawRaisedFrame(Cell(0.5, 16), Cell(70, 21.25));
  DrawRaisedFrame(Cell(0.5, 21.5), Cell(70, 24.5));
  DrawLabels(kLabels);
}

std::string NumberText() {
  return gBookingRec.nummer < 1 ? "" : std::to_string(gBookingRec.nummer);
}

// An empty field keeps the number.
bool RefusesNumber(const std::string& typed) {
  // The input is evaluated before it is tested for a number, and TakeNumber does the same, so both
  // judge the same text.
  const std::string number = EvaluateAmountInput(typed, true);
  return BeginsWithNumber(number) &&
         RefusesRecordNumber(NumberKind::kRecord, NumberValue(number), gBookingRec.nummer);
}

void TakeNumber(const std::string& typed) {
  const std::string number = EvaluateAmountInput(typed, true);
  if (BeginsWithNumber(number)) gBookingRec.nummer = WholeValue(number);
}

// The usual date is not offered for editing: most bookings keep it, the others type a day over it.
std::string DateToEdit() {
  const std::string date = gBookingRec.datum.str();
  return date == TodayText() || date == gLastBookingDate ? "" : date;
}

void TakeDate(const std::string& typed) {
  // When TypedDate gets no date from the text, the booking keeps the one it has.
  if (const std::optional<Date> date = TypedDate(typed)) gBookingRec.datum = DateText(*date);
}

void ChangeRate(std::string text, bool hasAmounts) {
  // Compared as numbers and before the text is replaced, so that 19 and 19.0 count as the same
  // rate.
  const bool differs = NumberValue(text) != NumberValue(gVatRateText);
  gVatRateText = std::move(text);
  // The new rate stands even if the user declines; only the amounts are then left alone.
  if (!differs || !hasAmounts || !Ask(Message::kRecalculate)) return;
  // The gross amount is the starting point here, so net and VAT are what the new rate changes.
  ApplyRate(gBookingRec, Amount::kGross, NumberValue(gVatRateText));
  Balance(gBookingRec, Amount::kGross);
}

void TakeRate(const std::string& typed) {
  ChangeRate(WithDecimalPoint(typed),
             gBookingRec.brutto != 0 || HasOtherAmounts(gBookingRec, Amount::kGross));
}

void TakeAccountRecord(int32_t record) {
  // The account is set even if its record cannot be read; the rate then stays as it was.
  gBookingRec.konto = record;
  if (ReadAccountRecord(record)) ChangeRate(VatRateText(gAccountRec.mwst), gBookingRec.brutto != 0);
}

// An account that does not exist is reported when the booking is stored.
void TakeAccount(const std::string& typed) {
  // The field opens empty, so passing through it arrives here. The booking's own account is taken
  // once more, and with it that account's rate, which replaces one typed by hand.
  if (IsBlank(typed)) return TakeAccountRecord(gBookingRec.konto);
  // Kept as typed, so that the field still shows a number for which no account is found.
  gAccountText = typed;
  TakeAccountRecord(FindAccountByNumber(typed, AccountChoiceMode::kBookingAccounts));
}

std::string AmountShown(Amount which) {
  return AmountText(CountedAmount(AmountField(gBookingRec, which)));
}

std::string AmountToEdit(Amount which) {
  return AmountField(gBookingRec, which) == 0 ? "" : AmountShown(which);
}

void TakeAmount(Amount which, const std::string& typed) {
  // The field shows the amount rounded; passing through it must not store that.
  if (typed == AmountToEdit(which)) return;
  Double& amount = AmountField(gBookingRec, which);
  const double before = amount;
  amount = NumberValue(EvaluateAmountInput(typed, true));
  // Changes too small to show are stored but set off neither the question nor a new calculation.
  // Typing 100 over a stored 100.001 is such a case.
  if (RoundAmount(amount) == RoundAmount(before)) return;
  // Without other amounts there is nothing to overwrite, so the user is not asked.
  if (!HasOtherAmounts(gBookingRec, which) || Ask(Message::kRecalculate)) {
    ApplyRate(gBookingRec, which, NumberValue(gVatRateText));
  }
  // Runs after a refusal too; only the step with the VAT rate is left out then.
  Balance(gBookingRec, which);
}

struct AmountPlace {
  int column, length;
};
// The columns are those of "MwSt", "Netto" and "Brutto" in kLabels. The lengths leave one column
// free between neighbours: 34 and 10 end before 44, and the next begins at 45.
constexpr AmountPlace kAmountPlaces[] = {{34, 10}, {45, 11}, {57, 12}};  // by Amount

// The field's own kind sees to what was typed; the amounts worked out from it must fit theirs as
// well, else the mask would show them cut.
bool RefusesWorkedOut(Amount which, const std::string& typed) {
  if (typed == AmountToEdit(which)) return false;
  // Calculated on a copy, because this is only a check. It takes the steps that TakeAmount takes
  // when the user agrees to recalculate, and must follow any change there.
  BookingRecord booking = gBookingRec;
  AmountField(booking, which) = NumberValue(EvaluateAmountInput(typed, true));
  ApplyRate(booking, which, NumberValue(gVatRateText));
  Balance(booking, which);
  return std::ranges::any_of(std::array{Amount::kVat, Amount::kNet, Amount::kGross}, [&](Amount a) {
    return FieldRefuses(FieldKind::kAmount, AmountText(CountedAmount(AmountField(booking, a))),
                        kAmountPlaces[static_cast<int>(a)].length);
  });
}

// The functions hold which by value, since they are called long after this one has returned.
MaskField AmountMaskField(Amount which) {
  const auto [column, length] = kAmountPlaces[static_cast<int>(which)];
  return {column,
          20,
          length,
          [which] { return AmountShown(which); },
          [which](const std::string& typed) { TakeAmount(which, typed); },
          [which] { return AmountToEdit(which); },
          [which](const std::string& typed) { return RefusesWorkedOut(which, typed); },
          FieldKind::kAmount};
}

// The order here is the order that kTextField counts in. The account field shows gAccountText but
// is edited from an empty text, which TakeAccount reads as keeping the account.
std::vector<MaskField> BookingFields() {
  return {
      {1, 17, 8, NumberText, TakeNumber, {}, RefusesNumber, FieldKind::kWhole},
      {11,
       17,
       10,
       [] { return gBookingRec.datum.str().substr(0, 10); },
       TakeDate,
       DateToEdit,
       {},
       FieldKind::kDate},
      {23, 17, 10, [] { return gAccountText; }, TakeAccount, [] { return std::string(); }},
      TextField(39, 17, kLongestBookingText, gBookingRec.buchungstext),
      {25,
       20,
       5,
       [] { return StripTrailingBlanks(gVatRateText); },
       TakeRate,
       {},
       {},
       FieldKind::kRate},
      AmountMaskField(Amount::kVat),
      AmountMaskField(Amount::kNet),
      AmountMaskField(Amount::kGross),
  };
}

}  // namespace

void ForgetBookingListFit() { gPanelFit.clear(); }

bool AddBookingControls() {
  const int top = Cell(0, 13.5).y;
  AddCommandButtons({"&Säubern"_ansi, "&Buchen", "&Abbruch"}, Cell(1, 22));
  AddNavigationButtons({32 - kCellWidth, top}, 96 - kCellWidth, 192 + kCellWidth);
  AddPictureButtons(kPictureButtons, top);
  AddControls(kAccountControls);
  SetControlFont(kMoneyAccountBox, gMainFont2);
  // The answer depends on the money account box alone. On false, RunBookingWindow reports that
  // there are no accounts and leaves.
  return FillAccountChoiceList(AccountChoiceMode::kMoneyAccounts, ControlKind::kDropDown,
                               kMoneyAccountBox);
}

void ShowBookingAccount() {
  gAccountText = AccountNumberText(gBookingRec.konto);
  // Must be read before the rate is taken from gAccountRec. Unlike ChangeRate this asks nothing
  // and leaves the amounts alone, as showing a booking is no change by the user.
  ReadAccountRecord(gBookingRec.konto);
  gVatRateText = VatRateText(gAccountRec.mwst);
}

InputExit BookingFieldInput() {
  SelectEntry(kMoneyAccountBox, MoneyAccountChoiceIndex(gBookingRec.geldkonto));
  // Built once outside the loop, so that the current field survives when the loop goes round.
  Mask mask{BookingFields(), PaintBookingWindow};
  for (;;) {
    const InputExit exit = EditMask(mask);
    // Taken over before the exit is examined, so that the choice is not lost whichever way the
    // input ends.
    gBookingRec.geldkonto = TypedAccount(gBookingRec.geldkonto, SelectedOrFirst(kMoneyAccountBox),
                                         MoneyAccountChoiceIndex, MoneyAccountOfEntry);
    // Control ids below kMoneyAccountBox go to the caller, as do exits of other kinds. The picker
    // button must therefore have an id above that of the box.
    if (exit.code != InputExitCode::kControl || exit.detail < kMoneyAccountBox) return exit;
    if (exit.detail != kAccountPickerButton) continue;
    if (const int32_t picked = AccountPicker(gBookingRec.konto); picked != kNoRecord)
      TakeAccountRecord(picked);
    // After the picker the input goes on in the booking text, even if no account was picked.
    mask.current = kTextField;
  }
}

}  // namespace kob
