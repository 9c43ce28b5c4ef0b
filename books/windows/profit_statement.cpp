#include "books/windows/profit_statement.h"

#include "books/rules/profit_text.h"
#include "books/rules/tax_table.h"
#include "books/windows/statement_window.h"
#include "frame/base/directories.h"
#include "frame/ui/painting.h"
#include "frame/ui/period_dialog.h"
#include "output/forms/print_job.h"
#include "platform/folders.h"

namespace kob {
namespace {

constexpr ControlId kStatementText = 200;
constexpr Control kStatementControls[] = {TextArea(kStatementText, Cells(2, 1, 71, 20))};

void PaintTextFrames() {
  for (int k = 0; k < 4; ++k) {
    DrawRaisedFrame({2 * kCellWidth - 1 - k, kLineHeight - 1 - k},
                    {73 * kCellWidth + k, 21 * kLineHeight + k});
  }
}

// As it stands in the field: what looks like a command of the form language is printed as text.
void PrintStatement(std::string_view text) {
  const std::string form = TempFilePath("FormLst.FOR");
  ReplaceFile(form, "{SCHRIFT.NORMAL}" + LiteralText(text));
  PrintFormJob(gPrinterStandard, "G u. V-Rechnung", form);
  DeleteFile(form);
}

// Writes the work file on the way.
std::string MakeStatement(const std::string& period) {
  const Hourglass busy;
  gTaxTable = {};
  const AccountTotals totals = SumByAccount(DateFilter(period));
  WriteProfitTotals(ProfitTotals(totals));
  return ProfitStatementText(totals, gClientRec);
}

}  // namespace

void ProfitStatementCommand() {
  const std::optional<std::string> period = PeriodDialog();
  if (!period) return;
  OpenBookingFile();
  OpenAccountFile();
  OpenProfitLossFile();
  const std::string statement = MakeStatement(*period);
  RunStatementWindow({.title = "Gewinn - und Verlustrechnung (Gewinnermittlung)",
                      .printCaption = "Aus&drucken",
                      .helpTopic = "Gewinn- und Verlustrechnung",
                      .controls = kStatementControls,
                      .fill =
                          [&] {
                            SetControlText(kStatementText, statement);
                            FocusControl(kStatementText);
                          },
                      .paint = PaintTextFrames,
                      .print = [] { PrintStatement(ControlText(kStatementText)); }});
  CloseFile(kProfitTotalsFile.channel);
  CloseFile(kBookingFile.channel);
  CloseFile(kAccountFile.channel);
}

}  // namespace kob
