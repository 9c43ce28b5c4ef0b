// The configuration files of the sister products, as far as the order transfer needs them.
#pragma once

#include <string_view>

namespace kob {

// Puts the sister product's VAT mode and rates in place of the client's; the caller brings those
// back. A missing file changes nothing, a damaged one is reported and changes nothing either.
void ReadImportSettings(std::string_view path);

// The same from the file's text; throws on damage.
void ApplyImportSettings(std::string_view text);

}  // namespace kob
