// Fills a form: literal text with tokens in braces. Placeholders, totals and the list section
// become their text; every other token stays, for the renderer.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "output/forms/list_section.h"

namespace kob {

// Where a form file lies: as named, or else in the program directory. Beeps when it is missing.
std::optional<std::string> FindForm(std::string_view formFile);
// Its text, the same way.
std::optional<std::string> LoadForm(std::string_view formFile);

// Goes over the form again and again while its list section has entries left, or until gAbortFlag
// is set, and hands each pass to `put`. In print every pass is the whole form. In an export a pass
// is one line of the file, and the later ones start at the list section.
void FormInterpreter(OutputMode mode, std::string_view form, const std::optional<PrintList>& list,
                     const std::function<void(std::string_view pass)>& put);

}  // namespace kob
