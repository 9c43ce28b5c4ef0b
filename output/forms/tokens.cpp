/*
 * Finds tokens by plain search and cuts text at them; brackets do not nest.
 */
#include "output/forms/tokens.h"

#include "frame/base/strings.h"

namespace kob {

std::optional<std::string_view> FindToken(std::string_view text, std::string_view brackets) {
  const size_t open = text.find(brackets.front());
  // "a{b{c}" gives "{b{c}". Without an opening bracket this search starts at npos and fails too.
  const size_t close = text.find(brackets.back(), open);
  if (close == text.npos) return std::nullopt;
  return text.substr(open, close + 1 - open);
}

std::string_view TakeUpTo(std::string_view& text, std::string_view token) {
  const std::string_view before(text.data(), token.data());
  text.remove_prefix(before.size());
  return before;
}

std::string LiteralText(std::string_view text) { return ReplaceAll(text, "{", kLiteralBrace); }

}  // namespace kob
