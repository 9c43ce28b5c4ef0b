/*
 * Runs one order window in four modes: plain entry, and three that also print the order after
 * saving it. Mask, picture, check boxes and commands all work on the global gDtaBookingRec, so a
 * flag set by a box decides which captions the next painting draws. A bank connection picked from
 * the list passes through gDtaAccountRec, from where its parts are copied into the order. What
 * differs between the modes is held in OrderWindowMode alone.
 */
#include "books/windows/dta_bookings.h"

#include <optional>

#include "books/records/dta_records.h"
#include "books/windows/dta_lists.h"
#include "books/windows/record_window.h"
#include "frame/base/numbers.h"
#include "frame/base/strings.h"
#include "frame/store/navigation.h"
#include "frame/ui/painting.h"
#include "output/forms/print_job.h"

namespace kob {
namespace {

enum OrderControl : ControlId { kDebitBox = 88, kExecutedBox = 89 };

// Without a form, accepting only saves the order; with one, the saved order is also printed on
// that form.
struct OrderWindowMode {
  const char* title;
  const char* acceptCaption;
  std::optional<SettingsText> form;  // the form that its accept button prints
};

constexpr Colour kFormYellow{225, 225, 20};

// The window's controls take no focus, so a box is reached from the keyboard by its letter alone.
// "Abbruch" has the letter A.
constexpr Control kFlagBoxes[] = {
    CheckBox(kDebitBox, "&Lastschrift", Cells(57, 5, 13, 1.2)),
    CheckBox(kExecutedBox, "A&usgeführt"_ansi, Cells(57, 7, 13, 1.2)),
};

// The bank's form, drawn on the character grid from the third line down. Each of its rows is a box
// from the line of its labels to below its fields, divided at a column when it holds two fields.
struct FormRow {
  double top, bottom;
  int divider;  // 0 for none
};
constexpr FormRow kFormRows[] = {
    {3, 5, 0},   {5, 7, 30},   {7, 9, 44},   {9, 11, 35},
    {11, 14, 0}, {14, 16, 30}, {16, 18, 44}, {18, 20.125, 29},
};
constexpr double kFormLeft = 1, kFormRight = 54;

struct FormLabel {
  double column, line;
  const char* text;
};

// The upper half of the form is the order's party and the lower half its orderer, whatever the
// kind. Only their roles change: the party receives the money of a transfer and pays that of a
// debit.
struct Captions {
  const char *upperParty, *lowerParty, *heading;
};
constexpr Captions kTransferCaptions{"Empfänger: Name, Vorname/Firma (max. 27 Stellen)"_ansi,
                                     "Auftraggeber: Name, Vorname/Firma",
                                     "Überweisungsauftrag vom"_ansi};
constexpr Captions kDebitCaptions{"Zahlungpflichtiger: Name, Vorname/Firma (max. 27 Stellen)",
                                  "Empfänger: Name, Vorname/Firma"_ansi, "Lastschriftauftrag vom"};

bool IsDebit() { return gDtaBookingRec.flags.Has(kDtaDebit); }

Point Offset(Point at, int dx, int dy) { return {at.x + dx, at.y + dy}; }

void DrawFormLines() {
  for (const auto& [top, bottom, divider] : kFormRows) {
    const Point corner = Cell(kFormLeft, top), end = Cell(kFormRight, bottom);
    DrawOutline({corner.x, corner.y, end.x - corner.x, end.y - corner.y}, kBlack);
    if (divider > 0) DrawLine(Cell(divider, top), Cell(divider, bottom), kBlack);
  }
}

void DrawFormLabels() {
  const Captions& captions = IsDebit() ? kDebitCaptions : kTransferCaptions;
  // Needs a name of its own, because the label below keeps only the pointer from c_str(); a
  // temporary would be gone before the loop draws it.
  const std::string amount = "Betrag: " + gSettingsTexts[kCurrencyText] + ",... ";
  const FormLabel labels[] = {
      {1, 5, captions.upperParty},
      {30, 5, "Ort"},
      {1, 7.1, "Kontonummer"},
      {44, 7.1, "Bankleitzahl"},
      {1, 9.1, "bei"},
      {35, 9.1, amount.c_str()},
      {1, 11.1, "Verwendungszweck: z.B. Kunden- oder Rechnungsnummer, usw."},
      {1, 14.1, captions.lowerParty},
      {30, 14.1, "Ort"},
      {1, 16.1, "Kontonummer"},
      {44, 16.1, "Bankleitzahl"},
      {1, 18.1, "bei"},
      {29, 18.1, "Bemerkungsfeld für Ihre internen Angaben"_ansi},
  };
  constexpr Font kSmall{.height = 11, .width = 4};
  for (const auto& [column, line, text] : labels) {
    DrawText(Offset(Cell(column, line), 10, 3), text, kRed, kSmall);
  }
  const std::string heading = captions.heading + std::string(" ") + gDtaBookingRec.datum.str();
  DrawText(Offset(Cell(7, 3.5), 10, 0), heading, kRed, kSystemFont);
}

void DtaOrderPicture() {
  PaintRecordWindow();
  DrawRaisedFrame(Cell(1.2, 21), Cell(70, 23.75));
  const Rect form = Cells(kFormLeft, 3, kFormRight - kFormLeft, 17);
  // The order of painting matters. This rectangle, shifted by 5 both ways, comes first, so that
  // the yellow one covers all but its right and lower edges and it looks like a shadow. Lines and
  // labels follow, since the fill would paint over them.
  FillChequered({form.x + 5, form.y + 5, form.width, form.height + 2}, kBlack, kLightGrey);
  FillChequered({form.x, form.y, form.width, form.height + 2}, kFormYellow, kWhite);
  DrawFormLines();
  DrawFormLabels();
  DrawPanels(56, 4, 15, 5);
}

// Only digits go to the bank, those of all groups of a number written in groups; an empty number
// stays empty, so that the order counts as incomplete.
template <size_t kWidth>
MaskField NumberField(int column, int row, int length, Text<kWidth>& stored) {
  MaskField field = OfKind(FieldKind::kDigits, TextField(column, row, length, stored));
  // Typed groups are joined before the conversion: "123 456" reaches NumberValue as "123456". The
  // closure keeps a reference to the stored text, so that text must outlive the mask; the fields
  // of the global record do.
  field.take = [&stored](const std::string& typed) {
    const std::string number = ReplaceAll(typed, " ", "");
    stored = number.empty() ? std::string() : PlainNumberText(NumberValue(number));
  };
  return field;
}

// A zero is not offered for editing: digits typed behind "0.00" would be lost as decimals.
MaskField AmountField(int column, int row, int length) {
  Double& amount = gDtaBookingRec.betrag;
  // The closures outlive this function, but amount refers to the global record and not to a local.
  // The lambda toEdit is a local and is therefore copied into take. With 0 stored it gives an
  // empty text, so leaving the field empty changes nothing, whereas clearing an amount of 5
  // differs from its text and is evaluated.
  const auto toEdit = [&amount] { return amount == 0 ? "" : AmountText(amount); };
  const auto take = [&amount, toEdit](const std::string& typed) {
    // The field shows the amount rounded; passing through it must not store that.
    if (typed != toEdit()) amount = NumberValue(EvaluateAmountInput(typed, false));
  };
  return {column, row,    length, [&amount] { return AmountText(amount); },
          take,   toEdit, {},     FieldKind::kAmount};
}

// Columns and lines must agree with kFormRows and the labels; a field moved here alone would no
// longer stand in its box.
Mask OrderMask() {
  DtaBookingRecord& order = gDtaBookingRec;
  return {{
              TextField(2, 6, 27, order.party.name),
              TextField(31, 6, 22, order.party.ort),
              NumberField(2, 8, 10, order.party.kontonummer),
              NumberField(45, 8, 8, order.party.bankleitzahl),
              TextField(2, 10, 27, order.party.bank),
              AmountField(36, 10, 12),
              TextField(2, 12, 27, order.verwendungszweck[0]),
              TextField(2, 13, 27, order.verwendungszweck[1]),
              TextField(2, 15, 27, order.orderer.name),
              TextField(31, 15, 22, order.orderer.ort),
              NumberField(2, 17, 10, order.orderer.kontonummer),
              NumberField(45, 17, 8, order.orderer.bankleitzahl),
              TextField(2, 19, 27, order.orderer.bank),
              TextField(30, 19, 23, order.bemerkung),
          },
          DtaOrderPicture,
          false};
}

// Copies the record's flags into the boxes; RunOrderCommand copies them the other way when a box
// is clicked.
void ShowFlags() {
  SetChecked(kDebitBox, IsDebit());
  SetChecked(kExecutedBox, gDtaBookingRec.flags.Has(kDtaExecuted));
}

// Answers the bank connection picked, in gDtaAccountRec.
bool PickAccount(std::string_view title) {
  const int32_t picked = DtaAccountList(ListMode::kPick, title);
  if (picked == kNoRecord) return false;
  // The list has closed the account file by now, so it is opened again for reading the one record
  // picked.
  OpenDtaAccountFile();
  ReadDtaAccountRecord(picked);
  CloseFile(kDtaAccountFile.channel);
  return true;
}

void PickOrderer() {
  if (PickAccount("Auftraggeber für DTA-Buchungen"_ansi))
    gDtaBookingRec.orderer = gDtaAccountRec.holder;
}

// Besides the holder this takes over both lines of verwendungszweck, replacing what was typed
// there. PickOrderer leaves them alone, as they belong to the payment and not to the orderer.
void PickParty() {
  if (!PickAccount("Zahler für DTA-Buchungen"_ansi)) return;
  gDtaBookingRec.party = gDtaAccountRec.holder;
  gDtaBookingRec.verwendungszweck[0] = gDtaAccountRec.verwendungszweck[0];
  gDtaBookingRec.verwendungszweck[1] = gDtaAccountRec.verwendungszweck[1];
}

// After a pick, editing starts again at the first field, since several fields may hold new values;
// a click on a box leaves the user in the same field.
Resume RunOrderCommand(int id, int32_t) {
  switch (id) {
    case kDebitBox: gDtaBookingRec.flags.Set(kDtaDebit, IsChecked(kDebitBox)); break;
    case kExecutedBox: gDtaBookingRec.flags.Set(kDtaExecuted, IsChecked(kExecutedBox)); break;
    case kOrdererButton: PickOrderer(); return Resume::kFirstField;
    case kPartyButton: PickParty(); return Resume::kFirstField;
    default: break;
  }
  return Resume::kSameField;
}

// The order is marked executed only once it is on paper, so that no payment is forgotten.
int32_t PrintOrder(SettingsText form, int32_t n) {
  // The order was saved before printing, so a print that does not succeed only leaves the executed
  // flag as it was. The answer is n in either case.
  if (!PrintFormJob(gPrinterForm, "KOB_E/A Formular", gSettingsTexts[form])) return n;
  gDtaBookingRec.flags.Set(kDtaExecuted);
  SaveDtaBookingRecord(n);
  return n;
}

void DtaBookingDialog(const OrderWindowMode& mode) {
  RecordWindow orders{
      .id = WindowId::kOrder,
      .title = mode.title,
      .columns = 78,
      .buttons = ButtonRow::kOrderButtons,
      .acceptCaption = mode.acceptCaption,
      .helpTopic = "DTA Buchungen eingeben",
      .mask = OrderMask(),
      .file = kDtaBookingFile,
      .isNew = gDtaBookingBlank,
      .read = ReadDtaBookingRecord,
      .blank = BlankDtaBookingRecord,
      .write = [](int32_t n) { return WriteRecordOrTell(kDtaBookingFile, n, gDtaBookingRec); },
      .save = SaveDtaBookingRecord,
      .accept =
          [&mode](int32_t n) {
            gDtaBookingRec.nummer = n;
            // Saving comes first, so that nothing is printed for an order that was not stored. If
            // order 5 is accepted, a printing mode answers 5, while plain entry answers the record
            // count.
            if (SaveDtaBookingRecord(n) != SaveResult::kSaved) return kNoRecord;
            return mode.form ? PrintOrder(*mode.form, n) : RecordCount(kDtaBookingFile);
          },
      .search =
          [] {
            return PickSearchHit(SearchDtaBookings(gDtaBookingRec), ListKind::kDtaBookings,
                                 "Buchungsliste", gLayoutDtaBookings);
          },
      .atThumb = [](int32_t k) { return NextValidRecord(k - 1, kDtaBookingFile); },
      .showControls = ShowFlags,
      .command = RunOrderCommand,
  };
  OpenDtaBookingFile();
  const Window window = OpenRecordWindow(orders);
  // The boxes can be added only once the window exists, and must be there before it runs, because
  // ShowFlags and RunOrderCommand address them by their ids.
  AddControls(kFlagBoxes);
  RunRecordWindow(orders);
  CloseFile(kDtaBookingFile.channel);
}

// The accept function keeps a reference to its mode; these constants last as long as the program,
// so it stays valid.
constexpr OrderWindowMode kEntry{"DTA Buchung eingeben", "Ü&bernehmen"_ansi, std::nullopt};
constexpr OrderWindowMode kTransferPrint{"Überweisungsträger drucken"_ansi, "&Drucken",
                                         kTransferForm};
constexpr OrderWindowMode kDebitPrint{"Lastschrift drucken", "&Drucken", kDebitForm};
constexpr OrderWindowMode kPaymentPrint{"Zahlschein drucken", "&Drucken", kPaymentForm};

}  // namespace

void OpenDtaBookingDialog() { DtaBookingDialog(kEntry); }
void PrintTransferForms() { DtaBookingDialog(kTransferPrint); }
void PrintDebitForms() { DtaBookingDialog(kDebitPrint); }
void PrintPaymentForms() { DtaBookingDialog(kPaymentPrint); }

}  // namespace kob
