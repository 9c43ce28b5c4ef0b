// The window that shows any set of records as a table, to be read, put out, or picked from.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "output/forms/list_kind.h"

namespace kob {

enum class ListMode { kView, kPick };

// Shows the record numbers in the file that is open on the list channel; the files of `kind` must
// be open too. Answers the record picked, or kNoRecord. The user's changes to the columns go into
// `layout`.
int32_t ListWindow(ListKind kind, ListMode mode, std::string_view title, std::string& layout);

// The same for `records`, by way of the scratch file `fileName`. Without records there is no
// window.
int32_t ShowRecordList(std::span<const int32_t> records, std::string_view fileName, ListKind kind,
                       ListMode mode, std::string_view title, std::string& layout);

// Where a search leads: to its only hit, to the one picked from several, or with a beep nowhere.
int32_t PickSearchHit(std::span<const int32_t> hits, ListKind kind, std::string_view title,
                      std::string& layout);

}  // namespace kob
