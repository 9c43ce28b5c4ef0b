// The profit statement: a period's income, private use and expenses as a plain text of CR LF lines,
// which the user may still edit before it is printed. The VAT nets out of the surplus, and so does
// a refund; the private share of the VAT is shown apart as still to be paid.
#pragma once

#include <string>
#include <vector>

#include "books/records/profit_totals_record.h"
#include "books/rules/sums.h"
#include "frame/store/client_record.h"

namespace kob {

// What "GuVRech.KDT" keeps of the totals: one record an account of the chart.
std::vector<ProfitTotalsRecord> ProfitTotals(const AccountTotals& totals);

// Lists every account with a total that is not 0, in the order of the chart. The bookings whose
// account is not in the chart are one expense, "unbekannt".
std::string ProfitStatementText(const AccountTotals& totals, const ClientRecord& client);

}  // namespace kob
