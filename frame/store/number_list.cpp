#include "frame/store/number_list.h"

#include <algorithm>
#include <charconv>

#include "frame/base/directories.h"
#include "frame/base/strings.h"

namespace kob {

void WriteRecordNumberList(Channel channel, std::string_view name, std::span<const int32_t> numbers,
                           size_t width) {
  OpenFile(channel, TempFilePath(name), OpenMode::kOutput);
  for (const int32_t number : numbers)
    WriteLine(channel, AlignRight(std::to_string(number), width));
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
  std::ranges::stable_sort(records, {}, &KeyedRecord::key);
  RecordNumberList numbers(records.size());
  std::ranges::transform(records, numbers.begin(), &KeyedRecord::record);
  return numbers;
}

}  // namespace kob
