/*
 * Converts text between ANSI, OEM and UTF-8 and offers small helpers for blanks and splitting.
 * ANSI and OEM meet in Unicode: a byte becomes its code point and is then looked up in the other
 * set. These two conversions work byte for byte and keep the length, whereas UTF-8 may change it.
 */
#include "platform/text.h"

#include <algorithm>

namespace kob {
namespace {

// The position gives the byte: ü is at index 1 and so is 0x81. Order and length must stay as they
// are, since OemToAnsi indexes the table without a check.
constexpr std::u16string_view kOem80ToFF =
    u"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜø£Ø×ƒ"
    u"áíóúñÑªº¿®¬½¼¡«»░▒▓│┤ÁÂÀ©╣║╗╝¢¥┐"
    u"└┴┬├─┼ãÃ╚╔╩╦╠═╬¤ðÐÊËÈıÍÎÏ┘┌█▄¦Ì▀"
    u"ÓßÔÒõÕµþÞÚÛÙýÝ¯´\u00AD±‗¾¶§÷¸°¨·¹³²■\u00A0";
constexpr char kNoCounterpart = '_';

bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

char AnsiToOem(char c) {
  if (IsAscii(c)) return c;
  const size_t index = kOem80ToFF.find(static_cast<char16_t>(AnsiToUnicode(c)));
  return index == kOem80ToFF.npos ? kNoCounterpart : static_cast<char>(0x80 + index);
}

char OemToAnsi(char c) {
  if (IsAscii(c)) return c;
  const char ansi = UnicodeToAnsi(kOem80ToFF[static_cast<unsigned char>(c) - 0x80]);
  return ansi == kUnknownCharacter ? kNoCounterpart : ansi;
}

std::string Converted(std::string_view text, char (*convert)(char)) {
  std::string result(text);
  std::ranges::transform(result, result.begin(), convert);
  return result;
}

}  // namespace

std::string AnsiToUtf8(std::string_view ansi) {
  std::string utf8;
  for (const char c : ansi) {
    const char32_t code = AnsiToUnicode(c);
    if (code < 0x80) {
      utf8 += c;
      continue;
    }
    // Two bytes suffice here: ü, 0xFC, becomes 0xC3 0xBC.
    if (code < 0x800) {
      utf8 += static_cast<char>(0xC0 | code >> 6);
    } else {
      utf8 += static_cast<char>(0xE0 | code >> 12);
      utf8 += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    }
    utf8 += static_cast<char>(0x80 | (code & 0x3F));
  }
  return utf8;
}

std::string Utf8ToAnsi(std::string_view utf8) {
  std::string ansi;
  while (!utf8.empty()) ansi += UnicodeToAnsi(TakeCodePoint(utf8));
  return ansi;
}

std::string AnsiToOemText(std::string_view ansi) { return Converted(ansi, AnsiToOem); }
std::string OemToAnsiText(std::string_view oem) { return Converted(oem, OemToAnsi); }
std::string UpperCase(std::string_view text) { return Converted(text, UpperCase); }

std::string Trim(std::string_view text) {
  // Blank text is sorted out first, as substr would throw at npos.
  return IsBlank(text) ? "" : StripTrailingBlanks(text.substr(text.find_first_not_of(' ')));
}

std::string StripTrailingBlanks(std::string_view text) {
  // When nothing but blanks is found, npos + 1 wraps to 0 and the result is empty.
  return std::string(text.substr(0, text.find_last_not_of(' ') + 1));
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == text.npos; }

// The pieces are views into the text, which must outlive them. Neighbouring separators give empty
// pieces, and empty text gives one empty piece.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
    pieces.push_back(text.substr(0, end));
  }
  pieces.push_back(text);
  return pieces;
}

}  // namespace kob
