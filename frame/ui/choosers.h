// Choosing a file that exists. The answer is its full path as OEM text, which is how the settings
// and records store it (ReadablePath shows it), or empty when the user cancels.
#pragma once

#include <string>
#include <string_view>

namespace kob {

std::string ChooseFormFile(std::string_view currentName);
std::string ChooseFile(std::string_view title, std::string_view description,
                       std::string_view pattern);

}  // namespace kob
