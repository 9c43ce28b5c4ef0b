// Setting by hand what an asset remembers: its method, and what counts as booked or sold. Nothing
// is reversed in the bookings.
#pragma once

#include <cstdint>

namespace kob {

// For the asset in gAssetRec, which must have been saved as record n. The chart must be open.
void AssetEditDialog(int32_t n);

}  // namespace kob
