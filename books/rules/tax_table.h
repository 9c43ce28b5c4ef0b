// The table behind the VAT return and the income/expense statement, which their forms read.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "books/rules/sums.h"

namespace kob {

// Rows 0 to 9 are the income by VAT index, 10 to 19 the expenses, 21 and 22 their sums.
inline constexpr int kVatIndexCount = 10;
inline constexpr int kFirstExpenseRow = 10, kIncomeSumRow = 21, kExpenseSumRow = 22;
enum TaxColumn { kVatColumn, kNetColumn, kGrossColumn };

using TaxRow = std::array<double, 3>;
using TaxTable = std::array<TaxRow, 23>;

// The statement made last.
inline TaxTable gTaxTable;

// The stored byte as a signed number, limited to the table's rows; 0 for a free record.
int VatIndexOf(const AccountRecord& account);

// The row of an account's bookings, by the rule that the profit statement follows too. The
// bookings whose account is not in the chart count as the blank account's.
int TaxRowOf(const AccountRecord& account);

// The VAT indices whose rows a statement shows: those that the dialogs offer, and each further one
// that holds an amount in either half, so that every amount in a sum stands on a line.
std::vector<int> VatIndicesShown(const TaxTable& table);

// A statement's form without the lines of further indices that hold nothing: a line goes when each
// EA_ placeholder on it names the row of such an index.
std::string WithoutEmptyFurtherRows(std::string_view form, const TaxTable& table);

// The VAT index of the rate that a booking was charged at, as the tax office reckons each line from
// its base and rate: its account's, whenever that rate works the booking's VAT out of its net
// amount (or the net amount out of the gross or the VAT) as the booking editor does; else the first
// offered rate that does; and where none does, its account's all the same.
int ChargedVatIndex(const BookingRecord& booking, const AccountRecord& account);

// All rows from the bookings of the period, each on the row of the rate it was charged at; the
// booking file and the chart must be open. Each sum takes all ten rows of its half, also those of
// the indices that no dialog offers, so that no booking drops out of the tax due.
TaxTable MakeTaxTable(const DateFilter& period);

}  // namespace kob
