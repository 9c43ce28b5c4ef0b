// The one rule of syntax that forms, list rows and the renderer share: a token is the stretch from
// an opening bracket to the next closing one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kob {

inline constexpr std::string_view kBraces = "{}", kSquareBrackets = "[]";

// The first token of a text with its brackets, as a part of that text.
std::optional<std::string_view> FindToken(std::string_view text, std::string_view brackets);

// Removes what stands before `token`, a part of `text`, and answers it.
std::string_view TakeUpTo(std::string_view& text, std::string_view token);

// Prints as "{".
inline constexpr std::string_view kLiteralBrace = "{{}";

// Form text that prints as `text`, whatever braces that holds.
std::string LiteralText(std::string_view text);

}  // namespace kob
