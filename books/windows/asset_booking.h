// Booking for the asset in gAssetRec, which must have been saved as record n.
//
// A booking and its mark on the asset stand or fall together: a mark without its booking would lose
// it, and a booking without its mark would be made again. So that this holds even when the program
// dies in between, each booking is noted before it is stored, and the next command finishes it.
#pragma once

#include "books/rules/depreciation.h"

namespace kob {

// Asks, and books the VAT and the years that are due.
void AssetBooking(int32_t n);

// Appends the booking and marks both the buffer and the stored asset; other changes in the buffer
// stay unsaved. False after telling the user why not.
bool PostForAsset(int32_t n, AssetPosting posting);

// Marks the asset whose booking a killed program stored but did not mark. Runs before every
// command, so that nobody has changed the books since; needs every channel closed. Throws when it
// cannot, and the note is then kept for the next time.
void FinishAssetPosting();

}  // namespace kob
