/*
 * Works out an asset's yearly depreciation and turns it into postings. DepreciationPlan is the
 * core: the printed lines, the residual value and the due postings are all derived from it, and it
 * is calculated anew on each call. DuePostings and SalePosting only describe bookings.
 * MarkAsPosted records in the asset that one was made, and until then DuePostings keeps offering
 * the same entries.
 */
#include "books/rules/depreciation.h"

#include <chrono>

#include "frame/base/dates.h"
#include "frame/base/numbers.h"
#include "frame/base/strings.h"
#include "frame/settings/settings.h"

namespace kob {
namespace {

constexpr int kJune = 6, kMonthsAYear = 12;

// A declining balance writes off three times the straight rate, but at most 30 percent.
constexpr double kDecliningFactor = 3, kHighestDecliningRate = 0.3;

// Files from before dates were checked may hold anything.
Date AcquisitionDate(const AssetRecord& asset) {
  return ReadDate(asset.adatum).value_or(SplitDateText(Trim(asset.adatum)));
}

// What a full year k writes off of the book value; `method` is the one in force.
double FullYearAmount(const AssetRecord& asset, int k, double bookValue,
                      DepreciationMethod& method) {
  if (!asset.abschreibung.Has(kDecliningBalance)) return RoundAmount(asset.wert / asset.dauer);
  // Spreads the remaining value over the remaining years and switches once that exceeds the
  // declining amount. With a life of 10 the declining rate is 30 percent, so the switch comes at k
  // = 7, where a third of the value is left to each of three years. `method` belongs to the
  // caller, so the switch lasts for the following years.
  const double straight = bookValue / (asset.dauer - k);
  const double declining = RoundAmount(
      std::min(kHighestDecliningRate * bookValue, kDecliningFactor * bookValue / asset.dauer));
  if (straight > declining) method = DepreciationMethod::kStraightLine;
  return method == DepreciationMethod::kStraightLine ? RoundAmount(straight) : declining;
}

// The same day in another year; 29 February becomes the 28th where it must.
Date Anniversary(Date date, int year) {
  const bool missing = date.month == 2 && date.day == 29 && !std::chrono::year(year).is_leap();
  return {missing ? 28 : date.day, date.month, year};
}

// The asset's `mwst` selects a rate in percent; it is not an amount.
double VatOn(double net, const AssetRecord& asset) {
  return RoundAmount(net * NumberValue(VatRateText(asset.mwst)) / 100);
}

std::string PostingText(const AssetRecord& asset, const std::string& what) {
  return "AfA Nr." + std::to_string(asset.nummer) + ' ' + what;
}

}  // namespace

std::vector<PlanYear> DepreciationPlan(const AssetRecord& asset) {
  // Rules out a division by a life of zero. The negated test also catches a value that is NaN.
  if (!(asset.wert > 0) || asset.dauer < 1 || asset.dauer > kLongestLife) return {};
  const Date acquired = AcquisitionDate(asset);
  const bool late = acquired.month > kJune;
  const bool declining = asset.abschreibung.Has(kDecliningBalance);
  // A straight-line asset acquired from July on gets half a year at first and the other half in an
  // extra year. A value of 1000 over 4 years gives 125, three times 250, and 125. A declining one
  // has no extra year.
  const int last = late && !declining ? asset.dauer : asset.dauer - 1;

  std::vector<PlanYear> plan;
  auto method =
      declining ? DepreciationMethod::kDecliningBalance : DepreciationMethod::kStraightLine;
  double bookValue = asset.wert;
  for (int k = 0; k <= last; ++k) {
    const double share = k == 0 && late ? 0.5 : 1;
    // The last year takes all that is left above the final value, including rounding remainders:
    // 1000 over 3 years down to 0 gives 333.33, 333.33 and 333.34. FullYearAmount may change
    // `method`, so the amount must be worked out before the year is stored.
    const double amount = RoundAmount(
        k == last ? bookValue - asset.ewert : share * FullYearAmount(asset, k, bookValue, method));
    bookValue = RoundAmount(bookValue - amount);
    plan.push_back({acquired.year + k, method, amount, asset.bookedYears.Has(YearMark(k))});
  }
  return plan;
}

std::vector<std::string> PlanLines(const AssetRecord& asset) {
  std::vector<std::string> lines;
  for (const auto& [year, method, amount, booked] : DepreciationPlan(asset)) {
    const char* marker = method == DepreciationMethod::kStraightLine ? " l " : " d ";
    lines.push_back(std::to_string(year) + marker + AmountText(amount) +
                    (booked ? "\t(X)" : "\t(_)"));
  }
  return lines;
}

double AssetResidualValue(const AssetRecord& asset, Date date) {
  if (date.year < AcquisitionDate(asset).year) return asset.wert;
  // Counts whole months from January and ignores the day. With 250 a year from 1000, two full
  // years and a date in June leave 1000 - 500 - 125 = 375.
  const auto untilDate = [&](double yearly) {
    return RoundAmount(yearly / kMonthsAYear * date.month);
  };
  double value = asset.wert, thisYear = 0;
  for (const PlanYear& planned : DepreciationPlan(asset)) {
    if (planned.year < date.year) value -= planned.amount;
    if (planned.year == date.year) thisYear = untilDate(planned.amount);
  }
  return RoundAmount(value - (thisYear != 0 ? thisYear : untilDate(value)));
}

std::vector<AssetPosting> DuePostings(const AssetRecord& asset, int currentYear) {
  const Date acquired = AcquisitionDate(asset);
  std::vector<AssetPosting> due;
  // The VAT posting is independent of the sale, so a sold asset can still owe it; only its
  // depreciation stops.
  if (!asset.status.Has(kAssetVatBooked)) {
    due.push_back({.vat = VatOn(asset.wert, asset),
                   .net = 0,
                   .text = PostingText(asset, "MwSt"),
                   .date = acquired,
                   .account = asset.mwstkonto,
                   .moneyAccount = asset.gegenkonto,
                   .statusMark = kAssetVatBooked});
  }
  if (asset.status.Has(kAssetSold)) return due;
  for (const PlanYear& planned : DepreciationPlan(asset)) {
    // Earlier years that were left out are caught up, each as its own posting.
    if (planned.booked || planned.year > currentYear) continue;
    due.push_back({.vat = 0,
                   .net = planned.amount,
                   .text = PostingText(asset, "AfA " + std::to_string(planned.year)),
                   .date = Anniversary(acquired, planned.year),
                   .account = asset.buchkonto,
                   .moneyAccount = kNoRecord,
                   .yearMark = YearMark(planned.year - acquired.year)});
  }
  return due;
}

AssetPosting SalePosting(const AssetRecord& asset, double price, Date date, int32_t account,
                         int32_t moneyAccount) {
  // The price is taken as net and the VAT comes on top: 500 at 19 percent gives 95 VAT.
  const double net = RoundAmount(price);
  return {.vat = VatOn(net, asset),
          .net = net,
          .text = PostingText(asset, "Verkauf "),
          .date = date,
          .account = account,
          .moneyAccount = moneyAccount,
          .statusMark = kAssetSold};
}

// DuePostings and SalePosting each fill just one of the two marks. Only a sale also leaves its
// price and date in the asset.
void MarkAsPosted(AssetRecord& asset, const AssetPosting& posting) {
  asset.bookedYears.Set(posting.yearMark);
  asset.status.Set(posting.statusMark);
  if (posting.statusMark != kAssetSold) return;
  asset.vwert = posting.net;
  asset.vdatum = DateText(posting.date);
}

}  // namespace kob
