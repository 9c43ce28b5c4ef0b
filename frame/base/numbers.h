// Rounding, and numbers to and from text. The decimal mark is always the point, whatever the
// locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kob {

inline constexpr int kMostDecimals = 4;

// The numbers that a record stores and a counter hands out. The counter itself may stand one
// behind the last, when it has handed that out.
inline constexpr int32_t kFirstNumber = 1, kLastNumber = INT32_MAX - 1;
inline bool IsNumberInRange(double number) {
  return number >= kFirstNumber && number <= kLastNumber;
}

// The client's number of decimals for amounts, and that of the sister products' prices.
inline int gDecimals = 2;
inline int gPriceDecimals = 2;

// Ties go to the even digit. Throws for decimals outside 0 to 4.
double RoundDecimals(double x, int decimals);
inline double RoundAmount(double x) { return RoundDecimals(x, gDecimals); }

// Cuts the fraction off. What does not fit becomes the nearest value that does.
int32_t Truncate(double x);

// Reads blanks, a sign, digits and one point from the start of the text; no number gives 0.
double NumberValue(std::string_view text);
size_t NumberLength(std::string_view text);  // of what NumberValue reads; 0 for no number
inline bool BeginsWithNumber(std::string_view text) { return NumberLength(text) > 0; }
inline int32_t WholeValue(std::string_view text) { return Truncate(NumberValue(text)); }

// A number as people write it: the mark may be a comma, and where both marks occur the last one is
// the decimal mark and the other groups thousands.
std::string WithDecimalPoint(std::string_view text);
inline double TypedValue(std::string_view text) { return NumberValue(WithDecimalPoint(text)); }

// The value of a text that is nothing but a number as people write it, blanks around it aside: a
// sign, digits, and one decimal mark, with points or commas grouping thousands in threes where
// TypedValue takes them so. Anything else, the empty text included, gives no value.
std::optional<double> ExactValue(std::string_view text);

// Works out an amount as typed, with a decimal comma and products such as 3*4,5. Unless `asEntered`
// it is rounded to gDecimals. The result is right-aligned to the length of the input.
std::string EvaluateAmountInput(std::string_view text, bool asEntered);

// Up to 15 significant digits, without trailing zeros and never with an exponent.
std::string PlainNumberText(double x);

// Rounded half up and right-aligned. A number too wide for `width` comes whole.
std::string FixedNumberText(double x, size_t width, int decimals);
inline std::string AmountText(double x, size_t width = 0) {
  return FixedNumberText(x, width, gDecimals);
}

}  // namespace kob
