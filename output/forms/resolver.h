// Turns one placeholder, such as {KONTO.NUMMER} or [BUCHUNG.NETTO.-12], into its text.
//
//   .n    left-aligned in n characters      .KOM  in 10 characters
//   .-n   right-aligned in n characters     .FIX  with its trailing blanks
#pragma once

#include <string>

namespace kob {

// Replaces `text`, a placeholder with its brackets, by its value. False, with the text unchanged,
// for a name it does not know. Any suffix sets `keepBlanks`; while that is clear, values lose their
// trailing blanks.
bool FieldResolver(bool& keepBlanks, std::string& text);

}  // namespace kob
