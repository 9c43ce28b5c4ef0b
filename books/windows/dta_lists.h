// The bank connections and the bank orders in the list window.
#pragma once

#include "output/lists/list_window.h"

namespace kob {

// Opens the file and closes it again. Answers the record picked, or kNoRecord.
int32_t DtaAccountList(ListMode mode, std::string_view title);

// Some orders of the open file.
void DtaBookingList(std::span<const int32_t> orders);

void ShowDtaAccountList();
void ShowDtaBookingList();

}  // namespace kob
