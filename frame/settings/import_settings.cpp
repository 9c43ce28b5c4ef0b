/*
 * Borrows the VAT mode and rates from another program's tagged text. Both are gathered in copies
 * and put into the settings only after the whole text was read, so an error halfway leaves the
 * settings as they were. Reading by path turns such an error into an alert.
 */
#include "frame/settings/import_settings.h"

#include "frame/base/numbers.h"
#include "frame/base/strings.h"
#include "frame/settings/settings.h"
#include "frame/settings/tagged_file.h"
#include "platform/alert.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/folders.h"

namespace kob {

void ApplyImportSettings(std::string_view text) {
  auto rates = gVatRates;
  uint8_t mode = gSettingsBytes[kVatMode];
  ReadTaggedFile(text, [&](const TaggedSection& section, TaggedInput& input) {
    if (section.tag == "Direkt") {
      // Its count names a version of the section, not its length.
      SkipLines(input, section.count > 3 ? 6 : section.count > 2 ? 3 : 2);
    } else if (section.tag == "KOB_Fakt|") {
      // Each value is read although one is kept, because the input has to stand behind the section
      // afterwards.
      for (int32_t i = 0; i < section.count; ++i) {
        const double value = ReadNumberValue(input);
        if (i == kVatMode) mode = static_cast<uint8_t>(Truncate(value));
      }
    } else if (section.tag == "MwSt") {
      if (section.count > std::ssize(rates)) throw RunTimeError(ErrorNumber::kOutOfRange);
      // With fewer rates than places, the remaining places keep the client's rates.
      for (int32_t i = 0; i < section.count; ++i) rates[i] = ReadTextValue(input);
    } else {
      return false;
    }
    return true;
  });
  gVatRates = rates;
  gSettingsBytes[kVatMode] = mode;
}

void ReadImportSettings(std::string_view path) {
  if (IsBlank(path) || !FileExists(path)) return;
  if (Succeeds([&] { ApplyImportSettings(ReadWholeFile(path)); })) return;
  Alert(AlertIcon::kStop,
        "Fehler beim lesen der Importeinstellung|Es wird die E/A-Einstellung benutzt!", 1, "OK");
}

}  // namespace kob
