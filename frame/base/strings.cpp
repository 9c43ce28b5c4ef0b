/*
 * Cuts, pads, replaces and searches text without throwing on positions or widths beyond its end.
 * Lengths are limited with std::min before they are used, since substr throws past the end and an
 * unsigned difference would wrap.
 */
#include "frame/base/strings.h"

#include <algorithm>

namespace kob {

std::string_view From(std::string_view text, size_t index) {
  return text.substr(std::min(index, text.size()));
}

std::string_view Last(std::string_view text, size_t count) {
  return text.substr(text.size() - std::min(count, text.size()));
}

std::string PadWithBlanks(std::string_view text, size_t width) {
  // Taking the larger width keeps CutAndFill from cutting here.
  return CutAndFill(text, ' ', std::max(width, text.size()));
}

std::string AlignRight(std::string_view text, size_t width, char fill) {
  return std::string(width - std::min(width, text.size()), fill).append(text);
}

std::string CutAndFill(std::string_view text, char fill, size_t width) {
  std::string result(text.substr(0, width));
  result.resize(width, fill);
  return result;
}

std::string ReplaceAll(std::string_view text, std::string_view old, std::string_view replacement) {
  std::string result;
  // An empty `old` would be found at 0 for ever. The text moves on past each match, so a
  // replacement is not searched again.
  for (size_t at; !old.empty() && (at = text.find(old)) != text.npos;) {
    result.append(text.substr(0, at)).append(replacement);
    text.remove_prefix(at + old.size());
  }
  return result.append(text);
}

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
  const auto same = [](char a, char b) { return UpperCase(a) == UpperCase(b); };
  // Searching for an empty part yields an empty range, as a miss does, so it is tested first.
  return part.empty() || !std::ranges::search(text, part, same).empty();
}

}  // namespace kob
