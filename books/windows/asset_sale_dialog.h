// Selling a fixed asset, at its residual value unless the user names another price.
#pragma once

#include <cstdint>

namespace kob {

// For the asset in gAssetRec, which must have been saved as record n. The chart must be open.
void AssetSaleDialog(int32_t n);

}  // namespace kob
