// Lists travel as scratch files of record numbers, one to a line.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace kob {

using RecordNumberList = std::vector<int32_t>;

// Writes the file `name` in the directory of temporary files and leaves the channel closed. With a
// width, every number is right-aligned in it.
void WriteRecordNumberList(Channel channel, std::string_view name, std::span<const int32_t> numbers,
                           size_t width = 0);

// All lines of the file that is open on the channel.
RecordNumberList ReadRecordNumberList(Channel channel);

struct KeyedRecord {
  int32_t key, record;
};

// The record numbers by ascending key; equal keys keep their order.
RecordNumberList SortedByKey(std::vector<KeyedRecord> records);

}  // namespace kob
