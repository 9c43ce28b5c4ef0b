// The alert box.
#pragma once

#include <string_view>

namespace kob {

enum class AlertIcon { kNone, kExclamation, kQuestion, kStop, kInformation, kProgram };

// "|" separates the lines of `text` and the captions of `buttons`. Answers the button chosen,
// counted from 1; Esc and the close box choose the last.
int Alert(AlertIcon icon, std::string_view text, int defaultButton, std::string_view buttons);

}  // namespace kob
