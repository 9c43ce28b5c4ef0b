// Choosing a period: five radio buttons for its kind and three lists for a reference date. The
// journals have the same controls in dialogs of their own.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "platform/controls.h"

namespace kob {

// Answers the period key, or nothing when the user cancels.
std::optional<std::string> PeriodDialog();

// The radio buttons stand in the order of PeriodKind; the lists are year, month and day.
inline constexpr ControlId kFirstPeriodKind = 100, kFirstPeriodList = 105, kTodayButton = 111;

// The period dialog's controls without its row of buttons.
std::span<const Control> PeriodControls();

// Fills the lists and shows the choice made last.
void ShowPeriodChoice(ControlId firstList);
void FillMonthCombo(ControlId firstList);
void ResetPeriodCombos(ControlId firstList, std::string_view date);

// Answers the key and remembers the choice. For a day that does not exist it beeps, shows today and
// answers nothing.
std::optional<std::string> ReadPeriodChoice(ControlId firstList);

}  // namespace kob
