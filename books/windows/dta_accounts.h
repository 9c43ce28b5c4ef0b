// The window for the bank connections: the client's own accounts, and payees and payers that recur.
#pragma once

namespace kob {

void OpenDtaAccountDialog();

}  // namespace kob
