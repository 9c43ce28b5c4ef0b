/*
 * Adds up the counted amounts of a period's bookings, either for the selection of one journal or
 * for each account of the chart. Both ways go through ForEachBookingIn, so they agree on which
 * bookings are listed and in the period. Amounts are added as they are, and the finished sums are
 * rounded once.
 */
#include "books/rules/sums.h"

#include "frame/base/numbers.h"

namespace kob {
namespace {

Sums Rounded(const Sums& sums) {
  return {RoundAmount(sums.vat), RoundAmount(sums.net), RoundAmount(sums.gross)};
}

}  // namespace

void ForEachBookingIn(const DateFilter& period, const BookingVisit& visit) {
  ForEachRecord<BookingRecord>(kBookingFile, [&](int32_t n, const BookingRecord& booking) {
    if (IsListed(booking) && period.Matches(booking.datum)) visit(n, booking);
  });
}

Sums CountedAmountsOf(const BookingRecord& booking) {
  return {CountedAmount(booking.mwst), CountedAmount(booking.netto), CountedAmount(booking.brutto)};
}

Sums operator+(const Sums& a, const Sums& b) {
  return {a.vat + b.vat, a.net + b.net, a.gross + b.gross};
}

Journal CollectJournal(const DateFilter& period, const BookingTest& belongs, BookingOrder order) {
  std::vector<KeyedRecord> taken;
  Sums sums;
  ForEachBookingIn(period, [&](int32_t n, const BookingRecord& booking) {
    if (!belongs(booking)) return;
    taken.push_back({BookingSortKey(booking, order), n});
    sums = sums + CountedAmountsOf(booking);
  });
  return {SortedByKey(std::move(taken)), Rounded(sums)};
}

AccountTotals SumByAccount(const DateFilter& period) {
  AccountTotals totals;
  ForEachRecord<AccountRecord>(kAccountFile, [&](int32_t, const AccountRecord& account) {
    totals.chart.push_back({account, {}});
  });
  ForEachBookingIn(period, [&](int32_t, const BookingRecord& booking) {
    // konto is a position in the chart, which is why the chart is loaded with its free records.
    // With 40 records, 39 is the last known account, while 40 or a negative number goes to
    // unknown.
    const bool known = booking.konto >= 0 && booking.konto < std::ssize(totals.chart);
    Sums& sums = known ? totals.chart[booking.konto].sums : totals.unknown;
    sums = sums + CountedAmountsOf(booking);
  });
  // Cents are no binary fractions: without this, bookings that cancel out would not give 0.
  for (AccountTotal& total : totals.chart) total.sums = Rounded(total.sums);
  totals.unknown = Rounded(totals.unknown);
  return totals;
}

bool IsFreeAccount(const AccountRecord& account) { return account.nummer == kFreeKey; }

bool CountsAsIncome(const AccountRecord& account) {
  // Both bits are tested at once: the income bit must be set and the asset bit clear, so an
  // account with both is an expense.
  return !IsFreeAccount(account) &&
         (account.art & (kIncomeAccount | kAssetAccount)) == kIncomeAccount;
}

}  // namespace kob
