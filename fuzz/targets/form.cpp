// Forms are the user's to edit, and their language has commands with numbers and file names in
// them: any text must print without a crash or a hang. An alert that it raises is answered at once.
#include <cstdlib>

#include "frame/store/record_file.h"
#include "fuzz/targets/input_file.h"
#include "output/forms/interpreter.h"
#include "output/forms/renderer.h"
#include "platform/testing.h"
#include "platform/windows.h"

namespace {

struct Answered {};

constexpr kob::Size kA4 = {2480, 3508};  // in device units, 300 an inch

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kob;
  static const auto* layer = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    auto* started = new WindowLayer("KOB-E/A");
    SetIdleHook([] { throw Answered{}; });
    return started;
  }();
  (void)layer;
  gAbortFlag = false;
  try {
    FormInterpreter(OutputMode::kPrint, Bytes(data, size), std::nullopt,
                    [size](std::string_view pass) {
                      int pages = 0;
                      FormRenderer(pass, kA4, [&](Page) {
                        if (++pages > static_cast<int>(size) + 1)
                          __builtin_trap();  // each takes a byte at least
                      });
                    });
  } catch (const Answered&) {
  }
  TakeBeepCount();
  return 0;
}
