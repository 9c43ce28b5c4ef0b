// Lets the user choose which fields a list shows, in which order, how wide and how aligned. The
// fields on offer come from the field catalogue of the list's kind, a text file in the program
// directory of pairs of lines: a name such as "KONTO.NUMMER" and its explanation. "EOF" ends it;
// "TABELLE_HINZULADEN" goes on in the file named on the next line, after that file's first two
// lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/forms/list_kind.h"

namespace kob {

// Changes `layout` on "&OK" only.
void ListDesigner(ListKind kind, std::string& layout);

struct CatalogueEntry {
  std::string name, explanation;
};
using FieldCatalogue = std::vector<CatalogueEntry>;

// The catalogue of the kind; nothing when it has none or its file is missing.
std::optional<FieldCatalogue> ReadFieldCatalogue(ListKind kind);

// Between a column's name as a layout keeps it ("Ko_Nummer") and as the user sees it
// ("KONTO.Nummer"). The way back puts the field in upper case.
std::string ShownFieldName(std::string_view columnName);
std::string StoredFieldName(std::string_view shownName);

}  // namespace kob
