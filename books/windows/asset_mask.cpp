/*
 * Lays out the asset window and carries values between its controls and gAssetRec. A text field
 * works through small functions: one gives the text to show, a Refuses function judges what was
 * typed, and a Take function stores it. The drop-downs and the method buttons are read together by
 * ReadChoices instead. Changes that the plan depends on end in NoteChange, which refreshes the
 * plan. AddAssetControls must run before AssetDetailPage, because it creates and fills the boxes
 * in which the latter selects entries.
 */
#include "books/windows/asset_mask.h"

#include "books/rules/depreciation.h"
#include "frame/base/dates.h"
#include "frame/base/numbers.h"
#include "frame/ui/account_choice.h"
#include "frame/ui/choosers.h"
#include "frame/ui/dialog.h"
#include "frame/ui/painting.h"
#include "platform/folders.h"

namespace kob {
namespace {

using enum AccountChoiceMode;

constexpr int kTextLength = 40, kDateLength = 10;
// Lies inside the second raised frame of PaintAssetWindow: columns 52 to 70 within 51.5 to 70.5,
// rows 13 to 20 within 11.1 to 20.3. Move one and the other must follow.
constexpr Rect kPicturePlace = Cells(52, 13, 18, 7);

constexpr MaskLabel kLabels[] = {
    {2, 3, "Anlagennummer"},
    {49, 3, "&MwSt"},
    {2, 4, "Anschaffungswert"},
    {33, 4, "(netto)"},
    {44, 4, "&Geldkonto"},
    {2, 5, "Anschaffungsdatum"},
    {2, 6, "Erinnerungswert"},
    {40, 6, "Nutzungsdauer"},
    {61, 6, "Jahre"},
    {2, 8, "Bezeichnung"},
    {2, 9, "Bemerkung"},
    {2, 11, "MwSt-Buch&konto"},
    {2, 13, "AfA - B&uchkonto"},
    {35, 13, "Abschreibungsart"},
    {2, 15, "AfA - Plan"},
};
constexpr MaskLabel kNoPicture[] = {{54, 15, "noch kein Bild"}, {54, 16, "   gewählt !"_ansi}};

// The captions of the drop-downs are painted from kLabels and are not controls, so each box gets
// its access letter here. It must match the letter behind the & in the caption, as 'U' does for
// "AfA - B&uchkonto".
constexpr Control kAssetControls[] = {
    Button(kBookAssetButton, "AfA &Buchen", Cells(2, 16.5, 14, 1.75)),
    Button(kSellAssetButton, "Verkauf", Cells(2, 18.5, 14, 1.75)),
    Button(kAssetPictureButton, "Bild &wählen..."_ansi, Cells(52, 11.5, 18, 1.2)),
    Radio(kStraightLineRadio, "&linear", Cells(37.5, 16, 11, 1.2)),
    Radio(kDecliningBalanceRadio, "&degressiv", Cells(37.5, 17.5, 11, 1.2)),
    WithAccessLetter('M', DropDown(kAssetRateBox, Cells(56, 2.7, 10, 5))),
    WithAccessLetter('K', DropDown(kAssetVatAccountBox, Cells(18, 11, 16, 5))),
    WithAccessLetter('U', DropDown(kAssetAccountBox, Cells(18, 13, 16, 5))),
    WithAccessLetter('G', DropDown(kAssetMoneyAccountBox, Cells(56, 4.3, 12, 5))),
    ListBox(kAssetPlanList, Cells(18, 15, 19, 6)),
};

// What the window shows at present. Filling the list anew would scroll it back, and loading the
// picture anew would beep for a damaged one after every field.
struct Shown {
  std::vector<std::string> plan;
  std::string picturePath;  // empty unless there is such a file
  Bitmap picture;
} gShown;

// Works the plan out afresh from gAssetRec on each call, and touches the list box only when a line
// differs from what it holds.
void ShowPlan() {
  std::vector<std::string> lines = PlanLines(gAssetRec);
  if (lines != gShown.plan) SetEntries(kAssetPlanList, lines);
  gShown.plan = std::move(lines);
}

// A path without a file counts as no path, which brings back the labels saying that no picture is
// chosen. The path is remembered even when loading fails, so a damaged file beeps once and not
// again until another path is shown or gShown is reset.
void LoadAssetPicture() {
  std::string path = Trim(gAssetRec.picture);
  if (!FileExists(path)) path.clear();
  if (path == gShown.picturePath) return;
  const Hourglass busy;
  gShown.picturePath = path;
  gShown.picture = path.empty() ? nullptr : LoadBitmapFile(path);
  if (!path.empty() && !gShown.picture) Beep();
}

void PaintAssetWindow() {
  PaintWindowBackground();
  DrawRaisedFrame(Cell(0.5, 0.2), Cell(72.3, 24.3));
  DrawRaisedFrame(Cell(51.5, 11.1), Cell(70.5, 20.3));
  DrawLabels(kLabels);
  if (gShown.picturePath.empty()) DrawLabels(kNoPicture);
  DrawBitmap(kPicturePlace, gShown.picture);
}

// For every change to what the bookings are made from.
void NoteChange() {
  // The plan comes first, so it is already up to date when the message appears. This function
  // books nothing itself.
  ShowPlan();
  if (gAssetRec.status.Has(kAssetVatBooked)) {
    ShowMessage(MessageButtons::kOk, Message::kAssetChangeNotRebooked);
  }
}

// A booking account that the box cannot offer shows as its first entry.
int BookingAccountEntry(int32_t record) { return std::max(AccountChoiceIndex(record), 0); }
// Handed to TypedAccount together with BookingAccountEntry, so both must number the entries alike.
// They are not exact opposites: an account that is not on offer becomes entry 0, and entry 0
// becomes the first account on offer.
int32_t BookingAccountOfEntry(int index) { return AccountChoiceRecord(kBookingAccounts, index); }

// A stored asset keeps an account that its box cannot offer while the user leaves the box as it
// was shown; a new one takes what is shown.
int32_t ChosenAccount(int32_t stored, ControlId box, int (*entry)(int32_t),
                      int32_t (*account)(int)) {
  const int shown = SelectedOrFirst(box);
  return gRecordBlank ? account(shown) : TypedAccount(stored, shown, entry, account);
}

// Answers whether the controls showed anything else than the asset held.
bool ReadChoices() {
  // Puts the five values into integers of one type, so that a single comparison covers them and a
  // change to several at once counts as one change.
  const auto choices = [](const AssetRecord& asset) {
    return std::array<int64_t, 5>{asset.mwstkonto, asset.buchkonto, asset.gegenkonto, asset.mwst,
                                  asset.abschreibung};
  };
  // Must be taken before the assignments below, which overwrite the record field by field.
  const auto before = choices(gAssetRec);
  gAssetRec.mwstkonto = ChosenAccount(gAssetRec.mwstkonto, kAssetVatAccountBox, BookingAccountEntry,
                                      BookingAccountOfEntry);
  gAssetRec.buchkonto = ChosenAccount(gAssetRec.buchkonto, kAssetAccountBox, BookingAccountEntry,
                                      BookingAccountOfEntry);
  gAssetRec.gegenkonto = ChosenAccount(gAssetRec.gegenkonto, kAssetMoneyAccountBox,
                                       MoneyAccountChoiceIndex, MoneyAccountOfEntry);
  // The record keeps the position in the rate box, not a percentage; AssetDetailPage selects by
  // the same number. With nothing selected the stored rate stays.
  if (const int rate = SelectedEntry(kAssetRateBox); rate != kNoSelection) {
    gAssetRec.mwst = static_cast<uint8_t>(rate);
  }
  // One flag holds the method: set for declining balance, clear for straight line. Asking one of
  // the two buttons is therefore enough.
  gAssetRec.abschreibung.Set(kDecliningBalance, IsChecked(kDecliningBalanceRadio));
  return choices(gAssetRec) != before;
}

double Evaluated(const std::string& typed) { return NumberValue(EvaluateAmountInput(typed, true)); }

// A number below 1 means that none has been given yet, and shows as an empty field.
std::string NumberText() { return gAssetRec.nummer < 1 ? "" : std::to_string(gAssetRec.nummer); }

// An empty field keeps the number.
bool RefusesNumber(const std::string& typed) {
  // Text that does not begin with a number passes here unjudged, and TakeNumber skips it by the
  // same test. The two conditions must stay alike, or a number could be stored that was not
  // checked.
  return BeginsWithNumber(typed) &&
         RefusesRecordNumber(NumberKind::kRecord, Evaluated(typed), gAssetRec.nummer);
}

void TakeNumber(const std::string& typed) {
  if (BeginsWithNumber(typed)) gAssetRec.nummer = Truncate(Evaluated(typed));
}

// A zero is not offered for editing: digits typed behind "0.00" would be lost as decimals.
MaskField ValueField(int row, int length, Double& value) {
  // The functions hold a reference to value, so it must outlive the mask. AssetMask passes fields
  // of the global gAssetRec.
  const auto toEdit = [&value] { return value == 0 ? "" : AmountText(value); };
  // A stored 33.333, say, is offered as 33.33. Leaving that text alone returns at the first test,
  // so the record keeps 33.333 and no change is noted.
  const auto take = [&value, toEdit](const std::string& typed) {
    // The field shows the value rounded; passing through it must not store that.
    if (typed == toEdit() || Evaluated(typed) == value) return;
    value = Evaluated(typed);
    NoteChange();
  };
  return {20,   row,    length, [&value] { return AmountText(value); },
          take, toEdit, {},     FieldKind::kAmount};
}

// The field, RefusesDate and TakeDate share this text, so that an untouched field compares equal
// in both checks.
std::string AcquisitionText() { return Trim(gAssetRec.adatum).substr(0, kDateLength); }

// A value that passes unchanged is never refused, even one from a file of before the checks.
bool RefusesDate(const std::string& typed) {
  if (typed == AcquisitionText() || TypedDate(typed)) return false;
  Tell(Message::kBadDate);
  return true;
}

void TakeDate(const std::string& typed) {
  if (typed == AcquisitionText()) return;
  // Taken without a test, because RefusesDate turns away changed text from which TypedDate gets no
  // date. The mask must therefore ask RefusesDate before it calls TakeDate.
  const Date date = *TypedDate(typed);
  // Compared as dates and not as text: the same day written another way is stored in the usual
  // form but does not count as a change.
  const bool changed = date != ReadDate(gAssetRec.adatum);
  gAssetRec.adatum = DateText(date);
  if (changed) NoteChange();
}

std::string LifeText() { return std::to_string(gAssetRec.dauer); }
// As with the amounts, a life of zero is offered as an empty field.
std::string LifeToEdit() { return gAssetRec.dauer == 0 ? "" : LifeText(); }
int32_t TypedLife(const std::string& typed) { return Truncate(Evaluated(typed)); }

bool RefusesLife(const std::string& typed) {
  const int32_t life = TypedLife(typed);
  // The stored life passes even if it exceeds kLongestLife, so that the user can move through the
  // field of such an asset without being held there.
  if (life == gAssetRec.dauer || life <= kLongestLife) return false;
  ShowMessage(MessageButtons::kOk, Message::kLifeTooLong);
  return true;
}

void TakeLife(const std::string& typed) {
  const int32_t life = TypedLife(typed);
  if (life == gAssetRec.dauer) return;
  gAssetRec.dauer = static_cast<int8_t>(life);
  NoteChange();
}

}  // namespace

// The number, value, date and life fields look into gAssetRec at the time they are called, so the
// same mask serves when another asset is loaded.
Mask AssetMask() {
  return {{{20, 3, 12, NumberText, TakeNumber, {}, RefusesNumber, FieldKind::kWhole},
           ValueField(4, 12, gAssetRec.wert),
           {20, 5, kDateLength, AcquisitionText, TakeDate, {}, RefusesDate, FieldKind::kDate},
           ValueField(6, 10, gAssetRec.ewert),
           {56, 6, 2, LifeText, TakeLife, LifeToEdit, RefusesLife, FieldKind::kWhole},
           TextField(18, 8, kTextLength, gAssetRec.bezeichnung),
           TextField(18, 9, kTextLength, gAssetRec.bemerkung)},
          PaintAssetWindow};
}

bool AddAssetControls() {
  // A new window starts with an empty plan list. Lines remembered from an earlier window could
  // equal the new plan, and ShowPlan would then leave the list empty.
  gShown = {};
  AddControls(kAssetControls);
  for (const ControlId id : {kAssetRateBox, kAssetVatAccountBox, kAssetAccountBox,
                             kAssetMoneyAccountBox, kAssetPlanList}) {
    SetControlFont(id, gMainFont2);
  }
  FillVatRateList(kAssetRateBox);
  FillAccountChoiceList(kBookingAccounts, ControlKind::kDropDown, kAssetVatAccountBox);
  FillAccountChoiceList(kBookingAccounts, ControlKind::kDropDown, kAssetAccountBox);
  return FillAccountChoiceList(kMoneyAccounts, ControlKind::kDropDown, kAssetMoneyAccountBox);
}

void AssetDetailPage() {
  SelectEntry(kAssetRateBox, gAssetRec.mwst);
  SelectEntry(kAssetVatAccountBox, BookingAccountEntry(gAssetRec.mwstkonto));
  SelectEntry(kAssetAccountBox, BookingAccountEntry(gAssetRec.buchkonto));
  SelectEntry(kAssetMoneyAccountBox, MoneyAccountChoiceIndex(gAssetRec.gegenkonto));
  SetChecked(gAssetRec.abschreibung.Has(kDecliningBalance) ? kDecliningBalanceRadio
                                                           : kStraightLineRadio);
  // Reading the controls back at once gives a blank asset the accounts that its boxes show, before
  // the user touches them. The answer is dropped, since this is no change by the user and must not
  // bring up the message of NoteChange.
  ReadChoices();
  ShowPlan();
  LoadAssetPicture();
}

void TakeAssetChoices() {
  if (ReadChoices()) NoteChange();
}

void ChooseAssetPicture() {
  const std::string path = Trim(ChooseFile("Bild wählen"_ansi, "Bilder", "*.BMP;*.DIP"));
  // A path that does not fit the record's field is turned away and the old picture stays. Only the
  // path is stored here; LoadAssetPicture fetches the bitmap when AssetDetailPage next runs.
  if (path.size() > sizeof gAssetRec.picture) return Beep();
  gAssetRec.picture = path;
}

}  // namespace kob
