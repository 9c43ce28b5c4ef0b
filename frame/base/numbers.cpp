/*
 * Converts between doubles and text and rounds amounts. Lenient reading goes through NumberLength
 * and NumberValue, which take the number at the start of a text and ignore the rest; ExactValue
 * instead refuses a text with anything left over. Writing goes through DecimalOf, so both output
 * functions work on decimal digits rather than on the binary value. Rounding differs by path:
 * RoundDecimals sends ties to the even digit, FixedNumberText rounds them up in magnitude.
 */
#include "frame/base/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "frame/base/strings.h"
#include "platform/error.h"

namespace kob {
namespace {

// At 15 digits 0.1 + 0.2 comes out as 0.3; 17 digits would show 0.30000000000000004.
constexpr int kSignificantDigits = 15;
// Only a damaged record holds an infinite amount; it must not pass for a figure.
constexpr const char* kNoNumber = "***";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// |x| written out in 15 significant digits, which leaves the noise of binary fractions behind.
struct Decimal {
  std::string whole, fraction;
};

// x must be finite, as an infinity has no exponent to find; both callers sort those out first.
Decimal DecimalOf(double x) {
  char buffer[32];
  const char* end = std::to_chars(buffer, std::end(buffer), std::abs(x),
                                  std::chars_format::scientific, kSignificantDigits - 1)
                        .ptr;
  const std::string_view text(buffer, end - buffer);  // d.dddddddddddddde+xx
  const size_t mark = text.find('e');
  // 1234.5 is written with e+03, so 4 digits are whole: "1234" and "50000000000". 0.05 has e-02,
  // which gives -1 and so one zero ahead of the digits in the fraction.
  const int wholeDigits = WholeValue(text.substr(mark + 1)) + 1;
  std::string digits(text.substr(0, mark));
  digits.erase(1, 1);
  if (wholeDigits <= 0) return {"0", std::string(-wholeDigits, '0') + digits};
  return {CutAndFill(digits, '0', wholeDigits), std::string(From(digits, wholeDigits))};
}

// Digits in groups of three behind a first group of one to three, as "1.234.567" has them.
bool IsGrouped(std::string_view digits, char mark) {
  const auto groups = Split(digits, mark);
  for (size_t i = 0; i < groups.size(); ++i) {
    const bool sized = i == 0 ? !groups[i].empty() && groups[i].size() <= 3 : groups[i].size() == 3;
    if (!sized || !std::ranges::all_of(groups[i], IsDigit)) return false;
  }
  return true;
}

void Increment(std::string& digits) {
  // Each 9 turns to 0 and carries to the left: "199" becomes "200". If the carry runs off the
  // front, a 1 is put there, so "999" becomes "1000".
  for (size_t i = digits.size(); i-- > 0; digits[i] = '0') {
    if (digits[i]++ != '9') return;
  }
  digits.insert(0, 1, '1');
}

}  // namespace

double RoundDecimals(double x, int decimals) {
  constexpr double kPowers[kMostDecimals + 1] = {1, 10, 100, 1000, 10000};
  if (decimals < 0 || decimals > kMostDecimals) throw RunTimeError(ErrorNumber::kOutOfRange);
  // 0.125 to two decimals is 12.5 before rint, then 12, and so 0.12.
  return std::rint(x * kPowers[decimals]) / kPowers[decimals];
}

int32_t Truncate(double x) {
  using Limits = std::numeric_limits<int32_t>;
  // NaN is caught first because clamp would let it through, and casting it or a value out of range
  // to int32_t is undefined.
  return std::isnan(x) ? 0
                       : static_cast<int32_t>(std::clamp<double>(x, Limits::min(), Limits::max()));
}

size_t NumberLength(std::string_view text) {
  size_t end = std::min(text.find_first_not_of(' '), text.size());
  if (end < text.size() && (text[end] == '-' || text[end] == '+')) ++end;
  bool digit = false, point = false;
  for (; end < text.size() && (IsDigit(text[end]) || (text[end] == '.' && !point)); ++end) {
    (text[end] == '.' ? point : digit) = true;
  }
  // A sign or a point without a digit is no number. "12.5.3" stops at the second point and gives
  // 4.
  return digit ? end : 0;
}

double NumberValue(std::string_view text) {
  text = text.substr(0, NumberLength(text));
  // from_chars accepts a minus but no plus, so the plus has to go. For an empty text, or a number
  // too large for a double, value stays 0.
  text = From(text, text.find_first_not_of(" +"));
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  return value;
}

std::string WithDecimalPoint(std::string_view text) {
  const size_t comma = text.rfind(','), point = text.rfind('.');
  if (comma == text.npos) return std::string(text);
  // "1,234.50" becomes "1234.50" here, and "1.234,50" becomes the same below. "1.234" has no comma
  // and keeps its point as the decimal mark.
  if (point != text.npos && point > comma) return ReplaceAll(text, ",", "");
  return ReplaceAll(ReplaceAll(text, ".", ""), ",", ".");
}

std::optional<double> ExactValue(std::string_view text) {
  std::string number = Trim(text);
  std::string_view body = number;
  if (body.starts_with('-') || body.starts_with('+')) body.remove_prefix(1);
  const size_t comma = body.rfind(','), point = body.rfind('.');
  // The decimal mark is the one that WithDecimalPoint takes for it; the other groups thousands.
  const bool pointIsDecimal = comma == body.npos || (point != body.npos && point > comma);
  const char decimalMark = pointIsDecimal ? '.' : ',', groupMark = pointIsDecimal ? ',' : '.';
  // The first decimal mark counts, so a second one falls into the fraction and fails the digit
  // test: "1,2,3" has no value.
  const size_t decimal = body.find(decimalMark);
  const bool marked = decimal != body.npos;
  const std::string_view whole = body.substr(0, decimal);
  const std::string_view fraction = marked ? From(body, decimal + 1) : "";
  if (!std::ranges::all_of(fraction, IsDigit)) return std::nullopt;
  const bool grouped = whole.find(groupMark) != whole.npos;
  if (grouped ? !IsGrouped(whole, groupMark) : !std::ranges::all_of(whole, IsDigit)) {
    return std::nullopt;
  }
  if (whole.empty() && fraction.empty()) return std::nullopt;
  std::string plain = ReplaceAll(whole, std::string(1, groupMark), "");
  if (marked) plain += '.' + std::string(fraction);
  double value = 0;
  const char* end = plain.data() + plain.size();
  const auto [stop, error] = std::from_chars(plain.data(), end, value, std::chars_format::fixed);
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  // The sign was taken off body before the digits were tested, so it is put back here.
  return number.starts_with('-') ? -value : value;
}

std::string EvaluateAmountInput(std::string_view text, bool asEntered) {
  std::string result = WithDecimalPoint(text);
  if (const auto factors = Split(text, '*'); factors.size() > 1) {
    double product = 1;
    // "3*4,5" gives 13.5. A factor that does not begin with a number counts as 0 and makes the
    // whole product 0.
    for (const std::string_view factor : factors) product *= TypedValue(factor);
    result = PlainNumberText(product);
  }
  // RoundAmount comes first and settles ties: with two decimals "0,125" gives 0.12, where
  // AmountText alone would give 0.13.
  if (!asEntered) result = AmountText(RoundAmount(NumberValue(result)));
  return AlignRight(result, text.size());
}

std::string PlainNumberText(double x) {
  if (!std::isfinite(x)) return kNoNumber;
  auto [whole, fraction] = DecimalOf(x);
  fraction.erase(fraction.find_last_not_of('0') + 1);
  return (x < 0 ? "-" : "") + whole + (fraction.empty() ? "" : ".") + fraction;
}

std::string FixedNumberText(double x, size_t width, int decimals) {
  if (!std::isfinite(x)) return AlignRight(kNoNumber, width);
  const auto [whole, fraction] = DecimalOf(x);
  std::string digits = whole + CutAndFill(fraction, '0', decimals);
  // Looks at the decimal digits: 1.005 is stored slightly below that, yet its 15 digits show the
  // 5, and it becomes 1.01.
  if (decimals < std::ssize(fraction) && fraction[decimals] >= '5') Increment(digits);
  // Judged after rounding, so that -0.001 with two decimals is "0.00" without a minus.
  const bool negative = x < 0 && digits.find_first_not_of('0') != digits.npos;
  if (decimals > 0) digits.insert(digits.size() - decimals, 1, '.');
  return AlignRight(negative ? '-' + digits : digits, width);
}

}  // namespace kob
