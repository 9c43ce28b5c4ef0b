/*
 * Keeps gClientNumber in a tagged file of one section, which is parsed through a callback and
 * replaced as a whole when written.
 */
#include "frame/settings/settings_file.h"

#include "frame/base/directories.h"
#include "frame/base/numbers.h"
#include "frame/settings/tagged_file.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/folders.h"

namespace kob {
namespace {

constexpr const char* kClientTag = "Mandant";

std::string SettingsFilePath() { return JoinPath(gDataRootDir, "KOB_EA.EIN"); }

bool ReadClientSection(const TaggedSection& section, TaggedInput& input) {
  if (section.tag == kClientTag) gClientNumber = Truncate(ReadNumberValue(input));
  return section.tag == kClientTag;
}

}  // namespace

void ReadSettingsFile() {
  if (!FileExists(SettingsFilePath())) return;
  // Whatever gClientNumber holds when reading throws goes into the new file. A number that cannot
  // be parsed leaves the old value, because ReadNumberValue throws before the assignment.
  if (!Succeeds([] { ReadTaggedFile(ReadWholeFile(SettingsFilePath()), ReadClientSection); })) {
    WriteSettingsFile();
  }
}

bool WriteSettingsFile() {
  const std::string values[] = {TaggedNumber(gClientNumber)};
  return Succeeds(
      [&] { ReplaceFile(SettingsFilePath(), TaggedFileText(SectionText(kClientTag, values))); });
}

}  // namespace kob
