// Taking over the orders of a sister product: which of them, on which accounts, and from where.
#pragma once

#include "books/rules/order_transfer.h"

namespace kob {

// For the orders of gOrderKind. The booking file and the chart must be open; the list channel and
// the booking list's file are used up.
void SisterOrderImport(SisterProduct product);

}  // namespace kob
