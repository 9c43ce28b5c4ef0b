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
  Sums sums;  // of the amounts as they are stored, unrounded
};

using BookingTest = std::function<bool(const BookingRecord&)>;

Journal CollectJournal(const DateFilter& period, const BookingTest& belongs, BookingOrder order);

struct AccountTotal {
  AccountRecord account;
  Sums sums;  // of the amounts rounded one by one
};

struct AccountTotals {
  std::vector<AccountTotal> chart;  // by record number, free records included
  Sums unknown;                     // of the bookings whose account is not in the chart
};

// The chart must be open too.
AccountTotals SumByAccount(const DateFilter& period);

// In the statements every other account is an expense, an asset account too.
bool CountsAsIncome(const AccountRecord& account);

}  // namespace kob
