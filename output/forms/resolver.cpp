/*
 * Resolves a bracketed name in steps: Parse cuts the suffixes off its end, the rest is looked up
 * in upper case, and Fitted brings the value to its width. Where no width is given, `keepBlanks`
 * decides whether trailing blanks stay.
 */
#include "output/forms/resolver.h"

#include <algorithm>

#include "frame/base/numbers.h"
#include "frame/base/strings.h"
#include "output/forms/placeholders.h"
#include "platform/error.h"

namespace kob {
namespace {

constexpr int kGreatestWidth = 150;
constexpr int kKomWidth = 10;

struct Placeholder {
  std::string_view name;
  int width = 0;
  bool hasSuffix = false;
};

Placeholder Parse(std::string_view inside) {
  Placeholder placeholder{inside};
  const auto remove = [&](std::string_view suffix) {
    const bool present = UpperCase(Last(placeholder.name, suffix.size())) == suffix;
    if (present) placeholder.name.remove_suffix(suffix.size());
    return present;
  };
  // .FIX is taken off first, so "X.KOM.FIX" loses both suffixes.
  remove(".FIX");
  const bool kom = remove(".KOM");
  // The commands of the renderer have a colon, and points in their numbers.
  const std::string_view name = placeholder.name;
  const size_t point = name.rfind('.');
  if (point != name.npos && name.find(':') == name.npos &&
      BeginsWithNumber(name.substr(point + 1))) {
    placeholder.width =
        std::clamp(WholeValue(name.substr(point + 1)), -kGreatestWidth, kGreatestWidth);
    placeholder.name = name.substr(0, point);
  }
  // .KOM wins over a number before it: "X.5.KOM" comes out 10 wide.
  if (kom) placeholder.width = kKomWidth;
  placeholder.hasSuffix = placeholder.name.size() != inside.size();
  return placeholder;
}

std::string Fitted(const PlaceholderValue& value, int width) {
  const bool amount = value.kind == ValueKind::kAmount;
  // An amount is padded but not cut, so a long one outgrows the width; other text is cut to it.
  if (width > 0) {
    return amount ? PadWithBlanks(StripTrailingBlanks(value.text), width)
                  : CutAndFill(value.text, ' ', width);
  }
  const std::string text = Trim(value.text);
  const bool number = amount || NumberLength(text) == text.size();
  // Text that is no number keeps its end: "ABCDE" at -3 gives "CDE".
  return AlignRight(number ? text : Last(text, -width), -width);
}

}  // namespace

bool FieldResolver(bool& keepBlanks, std::string& text) {
  if (text.size() < 2) return false;
  const Placeholder placeholder = Parse(std::string_view(text).substr(1, text.size() - 2));
  // Set before the lookup and not cleared here, so it stays set for the caller even when the name
  // is unknown.
  keepBlanks |= placeholder.hasSuffix;
  std::optional<PlaceholderValue> value;
  if (!Succeeds([&] { value = LookUpPlaceholder(UpperCase(placeholder.name)); })) {
    // The name is a view into `text`, hence the copy. A failed lookup prints the bare name and
    // counts as resolved.
    text = std::string(placeholder.name);
    return true;
  }
  if (!value) return false;
  text = placeholder.width != 0 ? Fitted(*value, placeholder.width)
         : keepBlanks           ? value->text
                                : StripTrailingBlanks(value->text);
  return true;
}

}  // namespace kob
