// The logo and the pictures of forms are files that the user names.
#include "fuzz/targets/input_file.h"
#include "platform/drawing.h"
#include "platform/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kob;
  BitmapSize(LoadBitmapFile(Utf8ToAnsi(ScratchFile(Bytes(data, size)))));
  return 0;
}
