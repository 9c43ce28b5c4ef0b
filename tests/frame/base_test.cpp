/*
 * Checks number rounding, printing and parsing, dates and period filters, and directory handling,
 * mostly through tables of inputs and expected results. The number tests need no fixture, though
 * amount input works with the global gDecimals. The others run on HomeTest, whose home folder
 * stands for drive C, so paths such as C:\D are checked against real files.
 */
#include <cmath>

#include "frame/base/date_filter.h"
#include "frame/base/dates.h"
#include "frame/base/directories.h"
#include "frame/base/numbers.h"
#include "tests/support/home.h"

namespace kob {
namespace {

using Base = HomeTest;

TEST(Numbers, RoundTiesToEven) {
  // Scaled by 100, 0.125 and 0.375 are exact ties, 12.5 and 37.5, and go to the even neighbours 12
  // and 38.
  const struct {
    double x;
    int decimals;
    double rounded;
  } cases[] = {{2.5, 0, 2},      {3.5, 0, 4},        {-2.5, 0, -2}, {0.125, 2, 0.12},
               {0.375, 2, 0.38}, {12.345, 2, 12.34}, {1.005, 2, 1}};
  for (const auto& [x, decimals, rounded] : cases)
    EXPECT_EQ(RoundDecimals(x, decimals), rounded) << x;
}

TEST(Numbers, BecomeTextWithoutLosingADigit) {
  // The fixed text is padded to 7 characters but not cut: -1000.00 keeps its 8. A value that
  // rounds to zero loses its minus sign.
  const struct {
    double x;
    const char *plain, *fixed;
  } cases[] = {{0, "0", "   0.00"},
               {0.1 + 0.2, "0.3", "   0.30"},
               {-0.004, "-0.004", "   0.00"},
               {2.675, "2.675", "   2.68"},
               {-999.995, "-999.995", "-1000.00"},
               {12345.67, "12345.67", "12345.67"},
               {1e17, "100000000000000000", "100000000000000000.00"},
               {NAN, "***", "    ***"}};
  for (const auto& [x, plain, fixed] : cases) {
    EXPECT_EQ(PlainNumberText(x), plain);
    EXPECT_EQ(FixedNumberText(x, 7, 2), fixed);
  }
  // 0.5 becomes 1 here, where ties to even would give 0.
  EXPECT_EQ(FixedNumberText(0.5, 0, 0), "1");
}

TEST(Numbers, AreReadAsTyped) {
  gDecimals = 2;
  // With both separators present the last is the decimal mark, so 1.234,56 equals 1,234.56.
  // Reading stops at a character that does not fit, which makes 1e5 a 1.
  const std::pair<const char*, double> cases[] = {
      {"12,50", 12.5}, {" -.5x", -0.5},       {"3*4,5", 13.5},       {"2*3*4", 24},
      {"", 0},         {"1.234,56", 1234.56}, {"1,234.56", 1234.56}, {"1e5", 1}};
  for (const auto& [text, value] : cases)
    EXPECT_EQ(NumberValue(EvaluateAmountInput(text, true)), value) << text;
  EXPECT_EQ(EvaluateAmountInput("7,455", false), " 7.46");
}

// Only a text that is a number and nothing else has an exact value, and it is the one that
// TypedValue reads.
TEST(Numbers, AnExactValueIsAllThereIsToTheText) {
  // A lone point is a decimal mark, so 1.234 is not a thousand. Groups need a decimal mark of the
  // other kind after them, which 1.000.000 lacks.
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"12", 12},
      {" -12,50 ", -12.5},
      {"+0.5", 0.5},
      {",5", 0.5},
      {"1.234,56", 1234.56},
      {"1.234.567,8", 1234567.8},
      {"1,234.56", 1234.56},
      {"1.234", 1.234},
      {"1e308", {}},
      {"1,5e3", {}},
      {"12-", {}},
      {"1.000.000", {}},
      {"12 345,00", {}},
      {"12.12,5", {}},
      {"1.2345,6", {}},
      {".1.234,5", {}},
      {"1,2,3", {}},
      {"", {}},
      {"-", {}},
      {",", {}},
      {"\"4\"", {}},
  };
  for (const auto& [text, value] : cases) {
    EXPECT_EQ(ExactValue(text), value) << text;
    if (value) {
      EXPECT_EQ(TypedValue(text), *value) << text;
    }
  }
  EXPECT_EQ(ExactValue(std::string(400, '9')), std::nullopt) << "beyond a double";
}

TEST_F(Base, TheCalendarKnowsTheRealDays) {
  // Two-digit years fall into 1980 to 2079, hence 79 is 2079. What is no full date in that range
  // comes back as 15.03.1996.
  const std::pair<const char*, const char*> cases[] = {
      {"1.3.94", "01.03.1994"},     {"1.3.79", "01.03.2079"},     {"29.02.2000", "29.02.2000"},
      {"29.02.1995", "15.03.1996"}, {"31.12.1979", "15.03.1996"}, {"1.1.2100", "15.03.1996"},
      {"1.3", "15.03.1996"},        {"1.3.199", "15.03.1996"}};
  for (const auto& [text, read] : cases) EXPECT_EQ(TodayStrings(text), read) << text;
  EXPECT_LT(DateSortKey("25.12.1994"), DateSortKey("02.01.1995"));
}

TEST_F(Base, APeriodTakesItsDatesAndNoOthers) {
  // Blank parts of a key match whatever stands there. February gives the quarter key QU.00.1994,
  // which takes 31.03. and refuses 01.04.
  const struct {
    PeriodKind kind;
    const char *key, *inside, *outside;
  } cases[] = {{PeriodKind::kYear, "  .  .1994", "01.01.1994", "15.02.1995"},
               {PeriodKind::kQuarter, "QU.00.1994", "31.03.1994", "01.04.1994"},
               {PeriodKind::kMonth, "  .02.1994", "28.02.1994", "01.03.1994"},
               {PeriodKind::kDay, "15.02.1994", "15.02.1994", "16.02.1994"}};
  for (const auto& [kind, key, inside, outside] : cases) {
    EXPECT_EQ(PeriodKey(kind, {15, 2, 1994}), key);
    EXPECT_TRUE(DateFilter(key).Matches(inside)) << key;
    EXPECT_FALSE(DateFilter(key).Matches(outside)) << key;
  }
  EXPECT_TRUE(DateFilter(PeriodKey(PeriodKind::kAll, kTestToday)).Matches(""));
}

TEST_F(Base, TemporaryFilesGoWhereTempSays) {
  // MYTEMP ends in the name looked for and must not be mistaken for it. Without TEMP the program
  // directory serves.
  setenv("MYTEMP", "X", 1);
  FindDirectories("C:\\P");
  EXPECT_EQ(gTempDir, "C:\\P");
  setenv("TEMP", "c:\\tmp\\", 1);
  FindDirectories("C:\\P");
  EXPECT_EQ(gTempDir, "C:\\TMP");
}

TEST_F(Base, DeletingADirectorySparesARoot) {
  PutHostBytes(home / "keep", "");
  PutHostBytes(home / "D/file", "");
  // The last path names a folder but leads back to the root, so its spelling alone does not show
  // the danger.
  for (const char* path : {"", " ", "C:", "C:\\", "\\", "C:\\D\\.."}) DeleteDirectory(path);
  EXPECT_FALSE(RemoveEmptyDirectory("C:\\D"));
  DeleteDirectory("C:\\D");
  EXPECT_TRUE(exists(home / "keep"));
  EXPECT_FALSE(exists(home / "D"));
}

}  // namespace
}  // namespace kob
