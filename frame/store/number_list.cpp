#include "frame/store/number_list.h"

#include <algorithm>
#include <charconv>

#include "frame/base/directories.h"

namespace kob {
namespace {

constexpr size_t kChunk = 64 * 1024;

// The number that a line begins with after its blanks; -1 when it has none.
int32_t NumberOnLine(std::string_view line) {
  line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
  int32_t number = -1;
  std::from_chars(line.data(), line.data() + line.size(), number);
  return number;
}

}  // namespace

void WriteRecordNumberList(Channel channel, std::string_view name, std::span<const int32_t> numbers,
                           size_t width) {
  OpenFile(channel, TempFilePath(name), OpenMode::kOutput);
  // The lists of large books are rewritten at every new booking: one line costs no allocation.
  std::string lines;
  lines.reserve(kChunk + 64);
  for (const int32_t number : numbers) {
    char digits[16];
    const size_t length = std::to_chars(digits, std::end(digits), number).ptr - digits;
    lines.append(width - std::min(width, length), ' ').append(digits, length).append("\r\n");
    if (lines.size() < kChunk) continue;
    WriteBytes(channel, lines);
    lines.clear();
  }
  WriteBytes(channel, lines);
  CloseFile(channel);
}

// In chunks rather than lines, as a list may have a million of them.
RecordNumberList ReadRecordNumberList(Channel channel) {
  RecordNumberList numbers;
  std::string rest;
  SeekFile(channel, 0);
  for (std::string chunk; !(chunk = ReadBytes(channel, kChunk)).empty();) {
    rest += chunk;
    size_t start = 0;
    for (size_t end; (end = rest.find('\n', start)) != rest.npos; start = end + 1) {
      numbers.push_back(NumberOnLine(std::string_view(rest).substr(start, end - start)));
    }
    rest.erase(0, start);
  }
  if (!rest.empty()) numbers.push_back(NumberOnLine(rest));
  return numbers;
}

RecordNumberList SortedByKey(std::vector<KeyedRecord> records) {
  // In the order of entry every key is the same, and a large list needs no sorting.
  if (!std::ranges::is_sorted(records, {}, &KeyedRecord::key)) {
    std::ranges::stable_sort(records, {}, &KeyedRecord::key);
  }
  RecordNumberList numbers(records.size());
  std::ranges::transform(records, numbers.begin(), &KeyedRecord::record);
  return numbers;
}

}  // namespace kob
