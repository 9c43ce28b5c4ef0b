// Leads to the list of the data that the user wants to export; the list window does the export.
#pragma once

namespace kob {

void ExportDialog();

}  // namespace kob
