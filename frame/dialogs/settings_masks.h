// The settings that are edited in a mask: VAT rates, general settings and backup.
#pragma once

namespace kob {

void VatDialog();
void GeneralSettingsDialog();
void BackupSettingsDialog();

}  // namespace kob
