// The current client's five record files as wholes: how much they hold, and deleting them.
#pragma once

namespace kob {

void DataOverview();
void DeleteDataDialog();

}  // namespace kob
