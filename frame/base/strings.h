// Widths and searching in program text. The character sets, the upper-case rule and trimming are in
// platform/text.h.
#pragma once

#include <string>
#include <string_view>

#include "platform/text.h"

namespace kob {

inline constexpr const char* kLineEnd = "\r\n";

// Unlike substr these never throw: what is not there is left out.
std::string_view From(std::string_view text, size_t index);
std::string_view Last(std::string_view text, size_t count);

// Fill up to `width`; a longer text stays whole.
std::string PadWithBlanks(std::string_view text, size_t width);
std::string AlignRight(std::string_view text, size_t width, char fill = ' ');

// Exactly `width` characters.
std::string CutAndFill(std::string_view text, char fill, size_t width);

std::string ReplaceAll(std::string_view text, std::string_view old, std::string_view replacement);
bool ContainsIgnoringCase(std::string_view text, std::string_view part);

}  // namespace kob
