#include "frame/store/number_list.h"

#include <algorithm>
#include <charconv>

#include "frame/base/directories.h"
#include "frame/base/strings.h"

namespace kob {

void WriteRecordNumberList(Channel channel, std::string_view name, std::span<const int32_t> numbers,
                           size_t width) {
  OpenFile(channel, TempFilePath(name), OpenMode::kOutput);
  // The lists of large books are rewritten at every new booking: one line costs no allocation.
  constexpr size_t kChunk = 64 * 1024;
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

RecordNumberList ReadRecordNumberList(Channel channel) {
  RecordNumberList numbers;
  for (SeekFile(channel, 0); !AtEnd(channel);) {
    const std::string line = Trim(ReadLine(channel));
    std::from_chars(line.data(), line.data() + line.size(), numbers.emplace_back(-1));
  }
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
