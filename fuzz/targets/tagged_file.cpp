// Settings files come from disk, and the sister products' from another program: a reader must
// take any bytes without crashing, looping or asking for absurd memory.
#include "frame/settings/tagged_file.h"

#include "fuzz/targets/input_file.h"
#include "platform/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kob;
  const std::string_view text = Bytes(data, size);
  Succeeds([&] {
    ReadTaggedFile(text, [](const TaggedSection& section, TaggedInput& input) {
      // Read the way the configuration reads: texts, numbers and raw blocks by the tag's letter.
      if (section.tag.starts_with('T')) {
        for (int32_t i = 0; i < section.count; ++i) ReadTextValue(input);
      } else if (section.tag.starts_with('N')) {
        for (int32_t i = 0; i < section.count; ++i) ReadNumberValue(input);
      } else if (section.tag.starts_with('R') && section.count < 0) {
        ReadRawBytes(input, -int64_t{section.count});
      } else {
        return false;
      }
      return true;
    });
  });
  WithFirstSection(text, SectionText("Mandant", std::vector<std::string>{"1"}));
  return 0;
}
