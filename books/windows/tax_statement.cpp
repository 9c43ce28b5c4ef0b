#include "books/windows/tax_statement.h"

#include "books/rules/tax_table.h"
#include "books/windows/statement_window.h"
#include "frame/base/numbers.h"
#include "frame/base/strings.h"
#include "frame/ui/painting.h"
#include "frame/ui/period_dialog.h"
#include "output/forms/print_job.h"

namespace kob {
namespace {

struct TaxStatementMode {
  const char* title;
  const char* printCaption;
  const char* resultLabel;
  TaxColumn result;  // the figure in red
  const char* documentName;
  SettingsText form;
};

constexpr TaxStatementMode kVatReturn{"Umsatzsteuerberechnung (Voranmeldung)",
                                      "Formular be&drucken",
                                      "zu Zahlen",
                                      kVatColumn,
                                      "Umsatzsteuervoranmeldung",
                                      kVatReturnForm};
constexpr TaxStatementMode kIncomeExpense{"Einnahme - Ausgabenrechnung (Überschuß)"_ansi,
                                          "Aus&drucken",
                                          "Überschuß"_ansi,
                                          kNetColumn,
                                          "Einnahme-Ausgaberechnung",
                                          kIncomeExpenseForm};

constexpr Font kHeadingFont{Face::kArial, kLineHeight * 3 / 2, kLineHeight * 3 / 4};

// The columns of the figures, and their widths.
constexpr int kColumns[] = {12, 30, 50};
constexpr size_t kWidths[] = {12, 14, 14};
constexpr int kRowsShown = kOfferedVatRates;

void DrawAt(int column, int row, std::string_view text, Colour colour) {
  DrawText(Cell(column, row), text, colour);
}

void DrawFigures(int row, const TaxRow& figures, const std::array<Colour, 3>& colours) {
  for (int column = kVatColumn; column <= kGrossColumn; ++column) {
    DrawAt(kColumns[column], row, AmountText(figures[column], kWidths[column]), colours[column]);
  }
}

std::string RateText(int index) {
  return AlignRight(Last(PlainNumberText(NumberValue(gVatRates[index])), 5), 5) + " %";
}

void DrawGrid(int base) {
  for (int line = 0; line <= kRowsShown + 2; ++line) {
    DrawEtchedHLine({3 * kCellWidth, (base + line) * kLineHeight - 1}, 65 * kCellWidth);
  }
  for (const int column : {3, 11, 29, 49, 68}) {
    DrawEtchedVLine({column * kCellWidth, base * kLineHeight}, (kRowsShown + 2) * kLineHeight - 1);
  }
}

void DrawBlock(int base, int firstRow, int sumRow) {
  DrawAt(18, base, "MwSt", kLabelColour);
  DrawAt(37, base, "Netto", kLabelColour);
  DrawAt(56, base, "Brutto", kLabelColour);
  for (int k = 0; k < kRowsShown; ++k) {
    DrawAt(3, base + 1 + k, RateText(k), kLabelColour);
    DrawFigures(base + 1 + k, gTaxTable[firstRow + k], {kGrey, kGrey, kGrey});
  }
  DrawAt(4, base + kRowsShown + 1, "Summe", kLabelColour);
  DrawFigures(base + kRowsShown + 1, gTaxTable[sumRow], {kLabelColour, kLabelColour, kLabelColour});
  DrawGrid(base);
}

void DrawTaxStatement(const TaxStatementMode& mode) {
  DrawCentredTextAt("Einnahmen (Verkauf)", Truncate(0.65 * kLineHeight), kRed, kHeadingFont);
  DrawCentredTextAt("Ausgaben (Einkauf)", 10 * kLineHeight, kRed, kHeadingFont);
  DrawRaisedFrame(Cell(2, 0.5), Cell(71, 9.5));
  DrawBlock(2, 0, kIncomeSumRow);
  DrawRaisedFrame(Cell(2, 10), Cell(71, 19.5));
  DrawBlock(12, kFirstExpenseRow, kExpenseSumRow);

  constexpr int kResultRow = 20;
  TaxRow difference;
  std::array<Colour, 3> colours;
  for (int column = kVatColumn; column <= kGrossColumn; ++column) {
    difference[column] = gTaxTable[kIncomeSumRow][column] - gTaxTable[kExpenseSumRow][column];
    colours[column] = column == mode.result ? kRed : kLabelColour;
  }
  DrawAt(3, kResultRow, mode.resultLabel, kRed);
  DrawFigures(kResultRow, difference, colours);
  DrawRaisedFrame(Cell(2, 19.8), Cell(71, 21.2));
}

void TaxStatement(const TaxStatementMode& mode) {
  const std::optional<std::string> period = PeriodDialog();
  if (!period) return;
  OpenBookingFile();
  OpenAccountFile();
  {
    const Hourglass busy;
    gTaxTable = MakeTaxTable(SumByAccount(DateFilter(*period)));
  }
  RunStatementWindow(
      {.title = mode.title,
       .printCaption = mode.printCaption,
       .helpTopic = "Umsatzsteuervoranmeldung",
       .paint = [&] { DrawTaxStatement(mode); },
       .print =
           [&] { PrintFormJob(gPrinterStandard, mode.documentName, gSettingsTexts[mode.form]); }});
  CloseFile(kBookingFile.channel);
  CloseFile(kAccountFile.channel);
}

}  // namespace

void VatReturnCommand() { TaxStatement(kVatReturn); }
void IncomeExpenseCommand() { TaxStatement(kIncomeExpense); }

}  // namespace kob
