// Putting a list out: on paper, or into a file for a word processor or another program. Both go
// through a form, either one written here from the list's columns or one of the user's own, whose
// list section walks the chosen rows.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "output/forms/list_kind.h"

namespace kob {

// What frames the generated form's list section.
struct ListFormat {
  std::string_view heading = {};    // the form's first lines, taken as they are
  std::string_view separator = {};  // its first character follows each column
  std::string_view suffix = {};     // ends the title line and each row
  bool rule = false;                // a line of "-" under the titles
};

// Writes the form that puts the columns of `layout` out as `format` says into the temporary
// directory, and answers its path. Its one list section takes every entry in one pass.
std::string ListFormWriter(std::string_view layout, const ListFormat& format);

// The list's rows are `records`; the user chooses which of them.
void ListPrintDialog(ListKind kind, std::string_view layout, std::span<const int32_t> records,
                     std::string_view title);
void ListExportDialog(ListKind kind, std::string_view layout, std::span<const int32_t> records);

}  // namespace kob
