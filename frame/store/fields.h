// The field types of records. They need no alignment, so a struct of them is its file's layout.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

namespace kob {

static_assert(std::endian::native == std::endian::little, "the files are little-endian");

template <class Number>
struct NumberField {
  operator Number() const { return std::bit_cast<Number>(bytes); }
  NumberField& operator=(Number value) {
    bytes = std::bit_cast<decltype(bytes)>(value);
    return *this;
  }

  std::array<char, sizeof(Number)> bytes;
};

using Byte = NumberField<uint8_t>;
using Int8 = NumberField<int8_t>;
using Int16 = NumberField<int16_t>;
using Int32 = NumberField<int32_t>;
using Double = NumberField<double>;

// A word whose bits are named by the masks of its record.
template <class Word>
struct FlagsField : NumberField<Word> {
  using NumberField<Word>::operator=;
  bool Has(Word mask) const { return (*this & mask) != 0; }
  void Set(Word mask, bool on = true) {
    *this = static_cast<Word>(on ? *this | mask : *this & ~mask);
  }
};

using Flags16 = FlagsField<uint16_t>;
using Flags32 = FlagsField<uint32_t>;

// A shorter text ends with a NUL, behind which the bytes mean nothing; a longer one is cut.
template <size_t kWidth>
struct Text {
  operator std::string_view() const { return {bytes.begin(), std::ranges::find(bytes, '\0')}; }
  std::string str() const { return std::string(std::string_view(*this)); }
  Text& operator=(std::string_view text) {
    const size_t length = std::min(text.size(), kWidth);
    std::char_traits<char>::move(bytes.data(), text.data(), length);
    if (length < kWidth) bytes[length] = '\0';
    return *this;
  }

  std::array<char, kWidth> bytes;
};

template <size_t kWidth>
using Unused = std::array<char, kWidth>;

// The record with a blank in every byte, from which most blank records start.
template <class Record>
Record AllBlanks() {
  std::array<char, sizeof(Record)> bytes;
  bytes.fill(' ');
  return std::bit_cast<Record>(bytes);
}

}  // namespace kob
