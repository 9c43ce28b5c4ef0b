// What the journals and the statements add up. Each function reads the booking file, which must be
// open, once from front to back.
#pragma once

#include <functional>
#include <vector>

#include "books/records/booking_record.h"
#include "frame/base/date_filter.h"
#include "frame/store/account_record.h"
#include "frame/store/number_list.h"

namespace kob {

struct Sums {
  double vat = 0, net = 0, gross = 0;
};

struct Journal {
  RecordNumberList records;
  Sums sums;  // of the amounts that the bookings count with
};

using BookingTest = std::function<bool(const BookingRecord&)>;
using BookingVisit = std::function<void(int32_t n, const BookingRecord&)>;

// Visits every listed booking of the period, in the order of the file.
void ForEachBookingIn(const DateFilter& period, const BookingVisit& visit);

// The amounts that a booking counts with.
Sums CountedAmountsOf(const BookingRecord& booking);
Sums operator+(const Sums& a, const Sums& b);

Journal CollectJournal(const DateFilter& period, const BookingTest& belongs, BookingOrder order);

struct AccountTotal {
  AccountRecord account;
  Sums sums;  // of the amounts that the bookings count with
};

struct AccountTotals {
  std::vector<AccountTotal> chart;  // by record number, free records included
  Sums unknown;                     // of the bookings whose account is not in the chart
};

// The chart must be open too.
AccountTotals SumByAccount(const DateFilter& period);

// A free record stands for the blank account, as it does wherever a booking's account is read: an
// expense at VAT index 0. Any other record counts by its kind, whatever its number.
bool IsFreeAccount(const AccountRecord& account);

// The one rule of both statements: every account but an income account is an expense, an asset
// account too.
bool CountsAsIncome(const AccountRecord& account);

}  // namespace kob
