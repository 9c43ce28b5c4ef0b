// What the program calls itself.
#pragma once

#include <string>

#include "platform/text.h"

namespace kob {

inline const std::string gMainTitle = "KOB - E/A V3.0a für Windows"_ansi;
inline const std::string gEditorTitle = "KOB - Formular Editor V1.01";
inline const std::string gModuleName = "KOB_EA";

}  // namespace kob
