// The list of all fixed assets, from which they are also printed and exported.
#pragma once

#include <cstdint>

namespace kob {

inline constexpr const char* kAssetListTitle = "Anlagenliste";

// Answers the record picked, or kNoRecord. Without assets there is no window.
int32_t AssetList();
void ShowAssetList();

}  // namespace kob
