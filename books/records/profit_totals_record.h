// "GuVRech.KDT", the work file of the profit statement: record n holds the period's totals of
// account record n of the chart. Every statement writes it anew; records past the chart stay as
// they are.
#pragma once

#include <span>

#include "frame/store/fields.h"
#include "frame/store/registry.h"

namespace kob {

struct ProfitTotalsRecord {
  Double mwst, netto, brutto;
};
static_assert(sizeof(ProfitTotalsRecord) == kProfitTotalsFile.recordLength);

// From record 0 on, in one write. The file must be open.
void WriteProfitTotals(std::span<const ProfitTotalsRecord> totals);

}  // namespace kob
