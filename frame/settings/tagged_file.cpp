/*
 * Parses and builds the tagged text format. Reading moves the front of a TaggedInput forward over
 * a text that it does not own, so that text has to outlive it. ReadTaggedFile drives the loop,
 * offers each section to the callback and passes over those it declines. Writing goes the other
 * way, from values to lines, to sections, to a file with header and end tag. Malformed input is
 * reported by throwing RunTimeError.
 */
#include "frame/settings/tagged_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "frame/base/numbers.h"
#include "frame/base/strings.h"
#include "platform/error.h"

namespace kob {
namespace {

constexpr const char* kSignature = "KOB-FILEFORMAT";
constexpr int kHeaderLines = 3;
constexpr const char* kEndTag = "EOF";

// Up to one of `ends`, which is passed over.
std::string_view Take(TaggedInput& input, std::string_view ends) {
  if (input.rest.empty()) throw RunTimeError(ErrorNumber::kReadPastEnd);
  std::string_view piece = input.rest.substr(0, input.rest.find_first_of(ends));
  // Has to come before the carriage return is cut off: the shortened size would leave the line
  // feed for the next read.
  input.rest = From(input.rest, piece.size() + 1);
  if (piece.ends_with('\r')) piece.remove_suffix(1);
  return piece;
}

// A line break inside a value would shift every later one.
std::string Line(std::string_view text) {
  std::string line(text);
  std::ranges::replace_if(
      line, [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return line + kLineEnd;
}

}  // namespace

std::string ReadTextValue(TaggedInput& input) { return std::string(Take(input, "\n")); }

double ReadNumberValue(TaggedInput& input) {
  // A comma ends a number too, so "3,4" serves two calls, while ReadTextValue keeps commas as part
  // of the text.
  std::string item = Trim(Take(input, ",\n"));
  if (item.size() >= 2 && item.front() == '"' && item.back() == '"') {
    item = Trim(item.substr(1, item.size() - 2));
  }
  double value = 0;
  const char* end = item.data() + item.size();
  // std::from_chars accepts no leading plus, hence the offset. It does accept "inf" and "nan",
  // which the finite test turns away, and stop != end rejects trailing text as in "12 DM".
  const auto [stop, error] = std::from_chars(item.data() + item.starts_with('+'), end, value);
  if (error != std::errc() || stop != end || !std::isfinite(value)) {
    throw RunTimeError(ErrorNumber::kNotANumber);
  }
  return value;
}

std::string ReadRawBytes(TaggedInput& input, int64_t count) {
  if (count > std::ssize(input.rest)) throw RunTimeError(ErrorNumber::kReadPastEnd);
  std::string bytes(input.rest.substr(0, count));
  input.rest.remove_prefix(count);
  return bytes;
}

void SkipLines(TaggedInput& input, int64_t count) {
  for (; count > 0; --count) Take(input, "\n");
}

bool ReadTaggedFile(std::string_view text, const SectionReader& read) {
  TaggedInput input{text};
  if (text.empty() || ReadTextValue(input) != kSignature) return false;
  // The signature test has already consumed the first header line.
  SkipLines(input, kHeaderLines - 1);
  while (!input.rest.empty()) {
    const size_t offset = text.size() - input.rest.size();
    const std::string tag = ReadTextValue(input);
    if (tag == kEndTag) break;
    const int32_t count = Truncate(ReadNumberValue(input));
    // The section's tag is a view of the local string, so a callback must not keep it beyond its
    // call.
    if (read({tag, count, offset}, input)) continue;
    SkipLines(input, count);
    // SkipLines does nothing for a negative count, so -5 moves on by five bytes here. Widening
    // comes before the negation because the lowest int32_t has no positive counterpart.
    if (count < 0) input.rest = From(input.rest, -int64_t{count});
  }
  return true;
}

// Very large and very small numbers get an exponent of at least three digits and a mantissa that
// keeps one decimal: 1.5e12 becomes "1.5E+012" and 1e12 becomes "1.0E+012".
std::string TaggedNumber(double x) {
  if (x == 0 || !std::isfinite(x) || (std::abs(x) < 1e12 && std::abs(x) >= 1e-5)) {
    return PlainNumberText(x);
  }
  char buffer[32];
  char* end = std::to_chars(buffer, std::end(buffer), x, std::chars_format::scientific, 14).ptr;
  char* mark = std::find(buffer, end, 'e');
  std::string mantissa(buffer, mark);
  mantissa.erase(std::max(mantissa.find_last_not_of('0'), mantissa.find('.') + 1) + 1);
  return mantissa + 'E' + mark[1] + AlignRight(std::string(mark + 2, end), 3, '0');
}

std::string SectionText(std::string_view tag, std::span<const std::string> values) {
  std::string text = Line(tag) + Line(std::to_string(values.size()));
  for (const std::string& value : values) text += Line(value);
  return text;
}

// The bytes go in unchanged and without a line end, since a reader expects the next tag directly
// behind the announced length.
std::string RawSectionText(std::string_view tag, std::string_view bytes) {
  return Line(tag) + Line(std::to_string(-std::ssize(bytes))).append(bytes);
}

std::string TaggedFileText(std::string_view sections) {
  const std::string header = Line(kSignature) + Line("VERSION 1.0") + Line("0");
  return header + std::string(sections) + SectionText(kEndTag, {});
}

std::string WithFirstSection(std::string_view text, std::string_view section) {
  TaggedInput input{text};
  // A text that has the signature but ends within the header makes SkipLines throw, and is
  // replaced by a new file as well.
  if (!text.starts_with(kSignature) || !Succeeds([&] { SkipLines(input, kHeaderLines); })) {
    return TaggedFileText(section);
  }
  return std::string(text).insert(text.size() - input.rest.size(), section);
}

}  // namespace kob
