// The backup, a plain copy of the client file and the current client's files: on demand, and
// whenever enough new records have come together.
#pragma once

#include "frame/settings/settings.h"

namespace kob {

// Bookings, DTA orders and assets. A backup is due when one of them has grown by its interval
// beyond its baseline.
inline constexpr int kCountedKinds = 3;
inline double& BackupInterval(int kind) { return gBackupCounters[kind]; }
inline double& BackupBaseline(int kind) { return gBackupCounters[kCountedKinds + kind]; }

// Both ask first, and report a failure themselves.
void BackupCommand();
void AutoBackupCheck();

}  // namespace kob
