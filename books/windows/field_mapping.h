// The window in which the user pairs the columns of an import file with the program's fields.
#pragma once

#include <optional>

#include "books/rules/import_records.h"

namespace kob {

// Answers nothing when the user cancels.
std::optional<FieldMapping> FieldMappingWindow(ImportKind kind,
                                               std::span<const std::string> columns);

}  // namespace kob
