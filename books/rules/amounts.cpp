/*
 * Derives a booking's other two amounts from the typed one in two steps: ApplyRate first, then
 * Balance, which relies on the amount just worked out.
 */
#include "books/rules/amounts.h"

#include <cmath>

#include "frame/base/numbers.h"

namespace kob {

Double& AmountField(BookingRecord& booking, Amount which) {
  if (which == Amount::kVat) return booking.mwst;
  return which == Amount::kNet ? booking.netto : booking.brutto;
}

bool HasOtherAmounts(const BookingRecord& booking, Amount typed) {
  return (typed != Amount::kVat && booking.mwst != 0) ||
         (typed != Amount::kNet && booking.netto != 0) ||
         (typed != Amount::kGross && booking.brutto != 0);
}

void ApplyRate(BookingRecord& booking, Amount typed, double rate) {
  rate = std::abs(rate);
  if (typed == Amount::kNet) {
    booking.mwst = RoundAmount(booking.netto * rate / 100);
  } else if (typed == Amount::kGross) {
    // At 19 percent, gross 10.00 gives net 8.40. Balance then makes the VAT 1.60, so the rounding
    // remainder ends up in the VAT and the gross amount stays as typed.
    booking.netto = RoundAmount(booking.brutto / (1 + rate / 100));
  } else if (rate != 0) {
    booking.netto = RoundAmount(booking.mwst / (rate / 100));
  }
}

void Balance(BookingRecord& booking, Amount typed) {
  if (typed == Amount::kGross) {
    booking.mwst = booking.brutto - booking.netto;
  } else {
    booking.brutto = booking.netto + booking.mwst;
  }
}

}  // namespace kob
