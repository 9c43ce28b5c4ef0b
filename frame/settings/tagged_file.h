// The format of all settings files: three header lines, then sections of a tag line, a count line
// and that many value lines. A count of -N announces N raw bytes. The tag "EOF" ends the file, and
// a reader skips by its count whatever it does not know.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace kob {

// The unread rest of a tagged file. Reading past its end, or text for a number, throws.
struct TaggedInput {
  std::string_view rest;
};

std::string ReadTextValue(TaggedInput& input);
double ReadNumberValue(TaggedInput& input);
std::string ReadRawBytes(TaggedInput& input, int64_t count);
void SkipLines(TaggedInput& input, int64_t count);

struct TaggedSection {
  std::string_view tag;
  int32_t count;
  size_t offset;  // of its tag line in the file
};

// Reads the body of a section and answers true, or leaves it alone and answers false.
using SectionReader = std::function<bool(const TaggedSection&, TaggedInput&)>;

// False when the text is no tagged file.
bool ReadTaggedFile(std::string_view text, const SectionReader& read);

std::string TaggedNumber(double x);
std::string SectionText(std::string_view tag, std::span<const std::string> values);
std::string RawSectionText(std::string_view tag, std::string_view bytes);
std::string TaggedFileText(std::string_view sections);

// The file with `section` before all others; a new file when `text` is no tagged file.
std::string WithFirstSection(std::string_view text, std::string_view section);

}  // namespace kob
