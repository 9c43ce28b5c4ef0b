// The logo and the pictures of forms are files that the user names.
#include "fuzz/targets/input_file.h"
#include "platform/drawing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kob;
  BitmapSize(LoadBitmapFile(ScratchFile(Bytes(data, size))));
  return 0;
}
