/*
 * Checks how an asset's value is spread over the years, what is left of it at a given date, and
 * which postings are still due. Assets are built in memory by one helper and handed to the rules
 * directly, so no file or window takes part. The fixture sets the default settings before each
 * test. Plans are compared as text to the cent, and a sweep over lives, methods and dates then
 * checks their sums.
 */
#include "books/rules/depreciation.h"

#include "frame/base/dates.h"
#include "frame/base/numbers.h"
#include "frame/settings/settings.h"
#include "tests/support/home.h"

namespace kob {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Depreciation : public HomeTest {
 protected:
  Depreciation() { SetDefaults(); }

  static AssetRecord Asset(double value, int life, const char* date, uint32_t method = 0,
                           double memoryValue = 0) {
    AssetRecord asset{};
    asset.wert = value;
    asset.dauer = static_cast<int8_t>(life);
    asset.adatum = date;
    asset.abschreibung = method;
    asset.ewert = memoryValue;
    return asset;
  }
};

TEST_F(Depreciation, PlansAreExactToTheCent) {
  // The second half of the year brings half a year's amount: 1000 over 4 years from July gives
  // 125, three times 250, and 125 in a fifth year. The declining plan of 10000 takes 3000 and
  // 2100, then spreads 4900 over three years, the last 1 less for the memory value. Of 1200, 180
  // goes first; then 1020 / 3 = 340 beats 30 percent of 1020, which is 306, and the plan turns
  // straight.
  const std::pair<AssetRecord, std::vector<std::string>> cases[] = {
      {Asset(1000, 4, "01.07.1995"),
       {"1995 l 125.00", "1996 l 250.00", "1997 l 250.00", "1998 l 250.00", "1999 l 125.00"}},
      {Asset(1000, 4, "30.06.1995"),
       {"1995 l 250.00", "1996 l 250.00", "1997 l 250.00", "1998 l 250.00"}},
      {Asset(10000, 5, "15.03.1995", kDecliningBalance, 1),
       {"1995 d 3000.00", "1996 d 2100.00", "1997 l 1633.33", "1998 l 1633.34", "1999 l 1632.33"}},
      {Asset(1200, 4, "15.08.1995", kDecliningBalance),
       {"1995 d 180.00", "1996 l 340.00", "1997 l 340.00", "1998 l 340.00"}},
      {Asset(1000, 1, "15.08.1995", kDecliningBalance, 1), {"1995 d 999.00"}},
      {Asset(1000, 1, "1.8.95"), {"1995 l 500.00", "1996 l 500.00"}},
      {Asset(0, 4, "15.03.1995"), {}},
      {Asset(1000, 0, "15.03.1995"), {}},
      {Asset(1000, -3, "15.03.1995"), {}},
      {Asset(1000, 127, "15.03.1995"), {}},
  };
  // Taken by value, so the ending can be added to the expected lines while the table stays
  // constant.
  for (auto [asset, lines] : cases) {
    for (std::string& line : lines) line += "\t(_)";
    EXPECT_EQ(PlanLines(asset), lines);
  }
  // Beyond ten years, three times the straight rate is less than 30 percent.
  EXPECT_EQ(DepreciationPlan(Asset(1000, 20, "15.03.1995", kDecliningBalance))[0].amount, 150);
}

TEST_F(Depreciation, EveryPlanAddsUpToTheValueLessTheMemoryValue) {
  for (int life = 1; life <= kLongestLife; ++life) {
    for (const uint32_t method : {uint32_t{0}, kDecliningBalance}) {
      // The last day of the first half year and the first of the second, where the plan gains or
      // loses its half year.
      for (const char* date : {"30.06.1995", "01.07.1995"}) {
        double sum = 0;
        for (const PlanYear& year : DepreciationPlan(Asset(12345.67, life, date, method, 1))) {
          EXPECT_GT(year.amount, 0);
          sum += year.amount;
        }
        // Rounded first, since a sum of many cent amounts in doubles need not equal the expected
        // one bit for bit.
        EXPECT_EQ(RoundAmount(sum), 12344.67) << life << ' ' << method << ' ' << date;
      }
    }
  }
}

TEST_F(Depreciation, TheResidualValueFallsByTheMonth) {
  const AssetRecord asset = Asset(1000, 4, "15.08.1995", 0, 12);
  // 208.33 has gone, which is 10 of 48 months of 1000: July to April, though the asset was bought
  // in August.
  EXPECT_EQ(AssetResidualValue(asset, {10, 4, 1996}), 791.67);
  EXPECT_EQ(AssetResidualValue(asset, {10, 4, 1994}), 1000);
  EXPECT_EQ(AssetResidualValue(asset, {10, 4, 2050}), 8);
}

TEST_F(Depreciation, WhatIsDueFollowsTheMarksAndTheCalendar) {
  AssetRecord asset = Asset(1000, 10, "29.02.1992");
  const auto dueDates = [&] {
    std::vector<std::string> dates;
    for (const AssetPosting& due : DuePostings(asset, 1996)) dates.push_back(DateText(due.date));
    return dates;
  };
  // The first and third year are marked, so 1993, 1995 and 1996 stay due. The date in 1992 belongs
  // to the VAT: it outlasts the sale below and goes with its own mark. A leap day falls on 28
  // February in other years.
  asset.bookedYears = YearMark(0) | YearMark(2);
  EXPECT_THAT(dueDates(), ElementsAre("29.02.1992", "28.02.1993", "28.02.1995", "29.02.1996"));
  asset.status = kAssetSold;
  EXPECT_THAT(dueDates(), ElementsAre("29.02.1992"));
  asset.status.Set(kAssetVatBooked);
  EXPECT_THAT(dueDates(), IsEmpty());
}

}  // namespace
}  // namespace kob
