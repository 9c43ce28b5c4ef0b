// Program text is single-byte ANSI (Windows-1252), as in the stored files. Only this layer knows
// Unicode; sources are UTF-8 and mark every literal beyond ASCII with the suffix _ansi.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kob {

// Where Windows-1252 departs from Latin-1. Its five unassigned bytes stand for themselves, so that
// every byte survives the trip through Unicode.
inline constexpr std::u16string_view kAnsi80To9F =
    u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";
inline constexpr char kUnknownCharacter = '?';

constexpr char32_t AnsiToUnicode(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x80 && byte < 0xA0 ? kAnsi80To9F[byte - 0x80] : byte;
}

constexpr char UnicodeToAnsi(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
  for (size_t i = 0; i < kAnsi80To9F.size(); ++i) {
    if (kAnsi80To9F[i] == code) return static_cast<char>(0x80 + i);
  }
  return kUnknownCharacter;
}

// Removes the first character from a UTF-8 text that is not empty, and answers it.
constexpr char32_t TakeCodePoint(std::string_view& utf8) {
  const auto lead = static_cast<unsigned char>(utf8.front());
  utf8.remove_prefix(1);
  int following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  char32_t code = following == 0 ? lead : lead & (0x3F >> following);
  for (; following > 0 && !utf8.empty(); --following, utf8.remove_prefix(1)) {
    code = code << 6 | (utf8.front() & 0x3F);
  }
  return code;
}

template <size_t N>
struct AnsiLiteral {
  constexpr AnsiLiteral(const char (&literal)[N]) {
    std::string_view utf8(literal, N - 1);
    for (size_t i = 0; !utf8.empty(); ++i) bytes[i] = UnicodeToAnsi(TakeCodePoint(utf8));
  }
  char bytes[N]{};
};

template <AnsiLiteral kLiteral>
constexpr const char* operator""_ansi() {
  return kLiteral.bytes;
}

std::string AnsiToUtf8(std::string_view ansi);
std::string Utf8ToAnsi(std::string_view utf8);

// OEM is code page 850. The length stays; what the other side lacks becomes "_".
std::string AnsiToOemText(std::string_view ansi);
std::string OemToAnsiText(std::string_view oem);

// The program's upper-case rule: a to z and the characters 224 to 254.
constexpr char UpperCase(char c) {
  const auto byte = static_cast<unsigned char>(c);
  const bool small = (byte >= 'a' && byte <= 'z') || (byte >= 224 && byte <= 254);
  return small ? static_cast<char>(byte - 32) : c;
}
std::string UpperCase(std::string_view text);

std::string Trim(std::string_view text);
std::string StripTrailingBlanks(std::string_view text);
bool IsBlank(std::string_view text);

// The pieces between the separators; an empty text has one empty piece.
std::vector<std::string_view> Split(std::string_view text, char separator);

}  // namespace kob
