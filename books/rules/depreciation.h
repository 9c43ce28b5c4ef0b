// How a fixed asset's value is written off over its useful life, and which bookings follow from it.
#pragma once

#include <string>
#include <vector>

#include "books/records/asset_record.h"
#include "platform/system.h"

namespace kob {

// With the extra year of a late purchase, the plan must fit the asset's 32 marks.
inline constexpr int kLongestLife = 30;

enum class DepreciationMethod { kStraightLine, kDecliningBalance };

struct PlanYear {
  int year;
  DepreciationMethod method;  // a declining balance turns straight once that writes off more
  double amount;
  bool booked;
};

// From the year of acquisition on; the amounts add up to the value less the memory value. A
// purchase after June gets half the first year. Empty without a value or a life.
std::vector<PlanYear> DepreciationPlan(const AssetRecord& asset);

// The plan for a list box, each year as in "1996 l 250.00\t(X)".
std::vector<std::string> PlanLines(const AssetRecord& asset);

// The book value at the end of that date's month.
double AssetResidualValue(const AssetRecord& asset, Date date);

// The mark of year k of the plan in bookedYears.
constexpr uint32_t YearMark(int k) { return uint32_t{1} << k; }

// A booking for an asset, and the marks by which the asset remembers it.
struct AssetPosting {
  double vat, net;
  std::string text;
  Date date;
  int32_t account, moneyAccount;
  uint32_t yearMark = 0;
  uint16_t statusMark = 0;
};

// What is not marked yet: the VAT, and unless the asset is sold the years up to `currentYear`.
std::vector<AssetPosting> DuePostings(const AssetRecord& asset, int currentYear);

AssetPosting SalePosting(const AssetRecord& asset, double price, Date date, int32_t account,
                         int32_t moneyAccount);

void MarkAsPosted(AssetRecord& asset, const AssetPosting& posting);

}  // namespace kob
