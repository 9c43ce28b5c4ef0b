// How a booking's VAT, net and gross amounts follow one another when one of them is typed, and how
// a date typed in part is completed.
#pragma once

#include <string>
#include <string_view>

#include "books/records/booking_record.h"
#include "platform/system.h"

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

// "5" and "5.3" become a day of today's month and year; anything else stays as it is.
std::string CompleteDate(std::string_view typed, Date today);

}  // namespace kob
