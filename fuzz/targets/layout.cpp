// List layouts are kept in the configuration file, where the user may edit them by hand.
#include "output/lists/layout.h"

#include "fuzz/targets/input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kob;
  const ListColumnDefinition columns = ParseLayout(Bytes(data, size));
  const ListColumnDefinition again = ParseLayout(LayoutText(columns));
  if (again.size() != columns.size()) __builtin_trap();
  PadRowColumns(columns, " ");
  for (const ListColumn& column : columns) PlaceholderName(column.name);
  return 0;
}
