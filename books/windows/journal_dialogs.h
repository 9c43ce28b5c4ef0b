// The dialogs that ask what a journal is to list. Both answer nothing when the user cancels.
#pragma once

#include <optional>
#include <string>

#include "frame/settings/settings.h"
#include "frame/store/account_record.h"
#include "platform/controls.h"

namespace kob {

inline constexpr ControlId kJournalAccountList = 112;

struct JournalChoice {
  std::string periodKey;
  BookingOrder order;
  std::optional<int32_t> account = {};  // none for all accounts, kNoRecord for "unbekannt"
};

std::optional<JournalChoice> BookingJournalDialog();

// Offers the accounts of `mode` as well. Refuses an empty chart with a message.
std::optional<JournalChoice> AccountJournalDialog(std::string_view title, AccountChoiceMode mode);

}  // namespace kob
