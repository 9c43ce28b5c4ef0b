/*
 * Element n becomes record n, so the span must follow the chart's order.
 */
#include "books/records/profit_totals_record.h"

#include "frame/store/record_file.h"

namespace kob {

void WriteProfitTotals(std::span<const ProfitTotalsRecord> totals) {
  WriteRecords(kProfitTotalsFile, 0, totals);
}

}  // namespace kob
