/*
 * Builds the table in memory: a 32-byte header, a 32-byte descriptor for each column, a carriage
 * return, then the rows unchanged.
 */
#include "tests/support/dbase.h"

#include "frame/base/strings.h"
#include "tests/support/home.h"

namespace kob {

std::string DbaseTable(const std::vector<DbaseColumn>& columns,
                       const std::vector<std::string>& rows) {
  constexpr size_t kBlock = 32;
  const auto padded = [](const std::string& text, size_t n) { return CutAndFill(text, '\0', n); };
  // The row length is taken from the first row, so `rows` must not be empty. With two columns the
  // header length is 32 * 3 + 1 = 97.
  std::string table = padded("\x03\x60\x01\x01" + BytesOf(static_cast<int32_t>(rows.size())) +
                                 BytesOf(static_cast<int16_t>(kBlock * (columns.size() + 1) + 1)) +
                                 BytesOf(static_cast<int16_t>(rows.front().size())),
                             kBlock);
  for (const auto& [name, type, length] : columns) {
    table += padded(padded(padded(name, 11) + type, 16) + length, kBlock);
  }
  table += '\r';
  for (const std::string& row : rows) table += row;
  return table;
}

}  // namespace kob
