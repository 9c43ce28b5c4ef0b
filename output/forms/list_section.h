// A form's list section, such as {LISTE.40[POS.-4] [KONTO.NUMMER.6]}: up to 40 rows a pass, or with
// 0 all of them, each a copy of the template with the row tokens of one entry filled in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frame/store/number_list.h"
#include "output/forms/list_kind.h"

namespace kob {

enum class OutputMode { kPrint, kExport };

// A value from the books as part of a pass. What it holds is never taken for a command.
std::string AsValue(OutputMode mode, std::string_view value);

// The entries to put out. They travel in a scratch file; without it there is no list.
struct PrintList {
  ListKind kind;
  RecordNumberList records;
};
void WritePrintList(const PrintList& list);
std::optional<PrintList> ReadPrintList();
void DeletePrintList();

// The next rows from entry `taken` on, which moves past them. Adds to the order sums in
// gFormTotals.
std::string ListSection(OutputMode mode, std::string_view rowTemplate, int rows,
                        const PrintList& list, size_t& taken);

}  // namespace kob
