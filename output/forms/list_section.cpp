/*
 * Expands a form's list section into rows: for each record number it loads the record buffers,
 * adds orders to the totals and fills the square brackets of the row template. The caller owns
 * `taken`, which is moved on here so that the next call continues where this one stopped. A list
 * can also be kept in a temporary file, with its kind as the first number.
 */
#include "output/forms/list_section.h"

#include <algorithm>

#include "books/records/sister_records.h"
#include "books/rules/order_sums.h"
#include "frame/base/directories.h"
#include "frame/base/numbers.h"
#include "frame/base/strings.h"
#include "frame/ui/progress.h"
#include "output/forms/placeholders.h"
#include "output/forms/print_progress.h"
#include "output/forms/resolver.h"
#include "output/forms/tokens.h"
#include "platform/folders.h"

namespace kob {
namespace {

constexpr const char* kPrintListName = "DruckLst.TMP";
constexpr Channel kPrintListChannel{13};
constexpr size_t kLongestSection = 25000;
constexpr int kGreatestWidth = 400;

int WidthValue(std::string_view text) {
  return std::clamp(WholeValue(text), -kGreatestWidth, kGreatestWidth);
}

std::string PositionText(size_t position, int width) {
  // Width 5 gives "12" followed by three blanks; width -5 puts the blanks in front.
  if (width >= 0) return CutAndFill(std::to_string(position), ' ', width);
  return AlignRight(std::to_string(position), -width);
}

std::optional<std::string> RowValue(std::string_view token, size_t position) {
  // "[.12]" stands for 12 blanks.
  if (token.starts_with("[.")) return std::string(std::abs(WidthValue(token.substr(2))), ' ');
  if (UpperCase(token.substr(0, 4)) == "[POS") {
    // Accepts both "[POS.5]" and "[POS5]".
    return PositionText(position, WidthValue(token.substr(token[4] == '.' ? 5 : 4)));
  }
  std::string text(token);
  bool keepBlanks = false;
  return FieldResolver(keepBlanks, text) ? std::optional(text) : std::nullopt;
}

std::string RowText(OutputMode mode, std::string_view rest, size_t position) {
  std::string row;
  while (const auto token = FindToken(rest, kSquareBrackets)) {
    row += TakeUpTo(rest, *token);
    const auto value = RowValue(*token, position);
    // An unknown token gives up only its bracket, and the scan goes on right behind it, so a token
    // inside it is still found.
    row += value ? AsValue(mode, *value) : "[";
    rest.remove_prefix(value ? token->size() : 1);
  }
  return row.append(rest);
}

void AddOrderToSums() {
  const double paid = gOrderRec.beglichen;
  const bool exempt = gCustomerRec.mwst.Has(kVatExempt);
  const double gross = exempt ? 0 : OrderChainTotal(gOrderRec.firstLine);
  // VAT is counted in proportion to what was paid: 50 paid of 200 with 38 VAT counts 9.5. A gross
  // of 0, as for exempt customers, gives no VAT and avoids the division.
  const double vat = gross == 0 ? 0 : paid * OrderChainVat(gOrderRec.firstLine) / gross;
  for (OrderSums* sums : {&gFormTotals.run, &gFormTotals.section}) {
    sums->open += gOrderRec.offen;
    sums->paid += paid;
    sums->vat += vat;
    if (exempt) sums->paidExempt += paid;
  }
}

}  // namespace

std::string AsValue(OutputMode mode, std::string_view value) {
  return mode == OutputMode::kPrint ? LiteralText(value) : std::string(value);
}

void WritePrintList(const PrintList& list) {
  RecordNumberList lines = list.records;
  // The kind goes in front of the record numbers, where ReadPrintList expects it.
  lines.insert(lines.begin(), static_cast<int32_t>(list.kind));
  WriteRecordNumberList(kPrintListChannel, kPrintListName, lines);
}

std::optional<PrintList> ReadPrintList() {
  if (!FileExists(TempFilePath(kPrintListName))) return std::nullopt;
  OpenFile(kPrintListChannel, TempFilePath(kPrintListName), OpenMode::kInput);
  const RecordNumberList lines = ReadRecordNumberList(kPrintListChannel);
  CloseFile(kPrintListChannel);
  // Without even a first number there is no kind, hence no list.
  if (lines.empty()) return std::nullopt;
  return PrintList{static_cast<ListKind>(lines.front()), {lines.begin() + 1, lines.end()}};
}

void DeletePrintList() { DeleteFile(TempFilePath(kPrintListName)); }

std::string ListSection(OutputMode mode, std::string_view rowTemplate, int rows,
                        const PrintList& list, size_t& taken) {
  gFormTotals.section = {};
  std::string text;
  int done = 0;
  for (; (done < rows || rows == 0) && taken < list.records.size(); ++done) {
    // Tested before the next entry is taken, so that an entry not reached stays for a later call.
    // The text may pass the limit by one row.
    if (text.size() >= kLongestSection || PollPrintAbort()) break;
    LoadListRecords(list.kind, list.records[taken++]);
    if (list.kind == ListKind::kOrders) AddOrderToSums();
    if (done > 0) text += kLineEnd;
    // `taken` has already been raised, so positions start at 1 and run on across passes.
    text += RowText(mode, rowTemplate, taken);
  }
  // Fills the section to its fixed height: 3 entries in 5 rows have 2 line ends between them and
  // get 2 more.
  for (; done < rows; ++done) text += kLineEnd;
  if (mode == OutputMode::kExport && IsWindowOpen(WindowId::kProgress)) {
    ProgressBar(static_cast<double>(taken), -static_cast<double>(list.records.size()));
  }
  return text;
}

}  // namespace kob
