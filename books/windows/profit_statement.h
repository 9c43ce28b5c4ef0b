// The profit statement of a period, shown as a text that the user may still edit before printing.
#pragma once

namespace kob {

void ProfitStatementCommand();

}  // namespace kob
