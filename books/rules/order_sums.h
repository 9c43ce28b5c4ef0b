// What the lines of a sister product's order add up to. The lines form a chain from `firstLine`,
// and the order's customer must stand in gCustomerRec. The rates and the price mode are those of
// the settings; the line and article buffers are overwritten.
#pragma once

#include <array>

#include "frame/settings/settings.h"

namespace kob {

// What the customer pays: an exempt one pays net prices.
double OrderChainTotal(double firstLine);

// The VAT in or on the lines; 0 for an exempt customer.
double OrderChainVat(double firstLine);

struct RateSums {
  double net = 0, gross = 0;
};

struct OrderTotals {
  double total = 0;
  // By index into gVatRates; all 0 for an exempt customer.
  std::array<RateSums, std::tuple_size_v<decltype(gVatRates)>> byRate;
};

OrderTotals OrderLineTotals(double firstLine);

}  // namespace kob
