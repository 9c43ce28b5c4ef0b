// "KOB_EA.EIN" in the program directory, which remembers the current client.
#pragma once

#include <cstdint>

namespace kob {

// The current client's record number; -1 for none.
inline int32_t gClientNumber = -1;

void ReadSettingsFile();   // a damaged file is silently written anew
bool WriteSettingsFile();  // false when it could not

}  // namespace kob
