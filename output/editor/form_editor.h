// A plain text editor for forms and export formats, with search and replace. Its print puts the
// text on paper as the renderer lays it out, without filling in placeholders.
#pragma once

#include <string>
#include <string_view>

namespace kob {

// The file being edited, which the editor opens again next time; empty for a new text.
inline std::string gEditorFileName;
inline std::string gEditorSearchText;

void FormEditorWindow();

// Where the search finds `wanted` in `text` from the caret at `caret` (counted from 0): the hit's
// first character counted from 1, or 0 for none.
struct SearchRequest {
  std::string_view wanted;
  size_t caret;
  bool matchCase, upwards;
};
size_t FindInText(std::string_view text, const SearchRequest& request);

}  // namespace kob
