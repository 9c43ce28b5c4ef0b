// Compressed files come from the installation set and from backups that the user brings along.
#include "platform/lz.h"

#include "fuzz/targets/input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kob::ExpandLz(kob::Bytes(data, size));
  return 0;
}
