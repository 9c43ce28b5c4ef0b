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

void DrawAt(double column, double row, std::string_view text, Colour colour) {
  DrawText(Cell(column, row), text, colour);
}

void DrawFigures(double row, const TaxRow& figures, const std::array<Colour, 3>& colours) {
  for (int column = kVatColumn; column <= kGrossColumn; ++column) {
    DrawAt(kColumns[column], row, AmountText(figures[column], kWidths[column]), colours[column]);
  }
}

std::string RateText(int index) {
  return AlignRight(Last(PlainNumberText(NumberValue(gVatRates[index])), 5), 5) + " %";
}

// A block holds a line of headings, a line for each index shown and the line of its sum.
void DrawGrid(int base, int rows) {
  for (int line = 0; line <= rows + 2; ++line) {
    DrawEtchedHLine({3 * kCellWidth, (base + line) * kLineHeight - 1}, 65 * kCellWidth);
  }
  for (const int column : {3, 11, 29, 49, 68}) {
    DrawEtchedVLine({column * kCellWidth, base * kLineHeight}, (rows + 2) * kLineHeight - 1);
  }
}

void DrawBlock(int base, int firstRow, int sumRow, const std::vector<int>& indices) {
  DrawAt(18, base, "MwSt", kLabelColour);
  DrawAt(37, base, "Netto", kLabelColour);
  DrawAt(56, base, "Brutto", kLabelColour);
  const int rows = static_cast<int>(indices.size());
  for (int k = 0; k < rows; ++k) {
    DrawAt(3, base + 1 + k, RateText(indices[k]), kLabelColour);
    DrawFigures(base + 1 + k, gTaxTable[firstRow + indices[k]], {kGrey, kGrey, kGrey});
  }
  DrawAt(4, base + rows + 1, "Summe", kLabelColour);
  DrawFigures(base + rows + 1, gTaxTable[sumRow], {kLabelColour, kLabelColour, kLabelColour});
  DrawGrid(base, rows);
}

// Each further index shown lengthens both blocks by a line.
void DrawTaxStatement(const TaxStatementMode& mode, const std::vector<int>& indices) {
  const int extra = static_cast<int>(indices.size()) - kOfferedVatRates;
  DrawCentredTextAt("Einnahmen (Verkauf)", Truncate(0.65 * kLineHeight), kRed, kHeadingFont);
  DrawCentredTextAt("Ausgaben (Einkauf)", (10 + extra) * kLineHeight, kRed, kHeadingFont);
  DrawRaisedFrame(Cell(2, 0.5), Cell(71, 9.5 + extra));
  DrawBlock(2, 0, kIncomeSumRow, indices);
  DrawRaisedFrame(Cell(2, 10 + extra), Cell(71, 19.5 + 2 * extra));
  DrawBlock(12 + extra, kFirstExpenseRow, kExpenseSumRow, indices);

  const int resultRow = 20 + 2 * extra;
  TaxRow difference;
  std::array<Colour, 3> colours;
  for (int column = kVatColumn; column <= kGrossColumn; ++column) {
    difference[column] = gTaxTable[kIncomeSumRow][column] - gTaxTable[kExpenseSumRow][column];
    colours[column] = column == mode.result ? kRed : kLabelColour;
  }
  DrawAt(3, resultRow, mode.resultLabel, kRed);
  DrawFigures(resultRow, difference, colours);
  DrawRaisedFrame(Cell(2, resultRow - 0.2), Cell(71, resultRow + 1.2));
}

void PrintTaxStatement(const TaxStatementMode& mode) {
  PrintFormJob(gPrinterStandard, mode.documentName, gSettingsTexts[mode.form],
               [](std::string_view form) { return WithoutEmptyFurtherRows(form, gTaxTable); });
}

void TaxStatement(const TaxStatementMode& mode) {
  const std::optional<std::string> period = PeriodDialog();
  if (!period) return;
  OpenBookingFile();
  OpenAccountFile();
  {
    const Hourglass busy;
    gTaxTable = MakeTaxTable(DateFilter(*period));
  }
  const std::vector<int> indices = VatIndicesShown(gTaxTable);
  RunStatementWindow({.title = mode.title,
                      .printCaption = mode.printCaption,
                      .helpTopic = "Umsatzsteuervoranmeldung",
                      .paint = [&] { DrawTaxStatement(mode, indices); },
                      .print = [&] { PrintTaxStatement(mode); },
                      .extraRows = 2 * (static_cast<int>(indices.size()) - kOfferedVatRates)});
  CloseFile(kBookingFile.channel);
  CloseFile(kAccountFile.channel);
}

}  // namespace

void VatReturnCommand() { TaxStatement(kVatReturn); }
void IncomeExpenseCommand() { TaxStatement(kIncomeExpense); }

}  // namespace kob
