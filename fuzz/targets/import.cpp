// Import files are made by other programs, or by nobody: the first byte picks the format, the rest
// is the file. Every row is read, as the import does.
#include "books/rules/import_readers.h"
#include "fuzz/targets/input_file.h"
#include "platform/error.h"
#include "platform/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kob;
  if (size == 0) return 0;
  constexpr Channel kChannel{1};
  OpenFile(kChannel, Utf8ToAnsi(ScratchFile(Bytes(data + 1, size - 1))), OpenMode::kInput);
  Succeeds([&] {
    ImportSource source;
    switch (data[0] % 4) {
      case 0: source = ReadDbaseHeader(kChannel); break;
      case 1: source = ReadWordMergeHeader(kChannel, ';'); break;
      case 2: source = ReadAmiProHeader(kChannel); break;
      default: source = ReadProfiDataHeader(kChannel); break;
    }
    for (ImportRow row; source.nextRow(row);) {
      if (row.values.size() != source.columns.size()) __builtin_trap();
    }
  });
  CloseFile(kChannel);
  return 0;
}
