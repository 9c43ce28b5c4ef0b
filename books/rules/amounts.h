// How a booking's VAT, net and gross amounts follow one another when one of them is typed.
#pragma once

#include "books/records/booking_record.h"

namespace kob {

enum class Amount { kVat, kNet, kGross };

Double& AmountField(BookingRecord& booking, Amount which);

// Whether working the others out would overwrite anything.
bool HasOtherAmounts(const BookingRecord& booking, Amount typed);

// Works out from `typed` the amount that depends on the rate (in percent): the VAT from the net
// amount, the net amount from either other. At rate 0 a VAT amount says nothing about it.
void ApplyRate(BookingRecord& booking, Amount typed, double rate);

// Makes gross equal net plus VAT again without touching `typed`.
void Balance(BookingRecord& booking, Amount typed);

}  // namespace kob
