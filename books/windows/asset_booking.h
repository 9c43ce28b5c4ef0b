// Booking for the asset in gAssetRec, which must have been saved as record n.
//
// A booking and its mark on the asset stand or fall together: a mark without its booking would lose
// it, and a booking without its mark would be made again.
#pragma once

#include "books/rules/depreciation.h"

namespace kob {

// Asks, and books the VAT and the years that are due.
void AssetBooking(int32_t n);

// Appends the booking and marks both the buffer and the stored asset; other changes in the buffer
// stay unsaved. False after telling the user why not.
bool PostForAsset(int32_t n, const AssetPosting& posting);

}  // namespace kob
