// How a row of an import file becomes an account or a booking. Both are only ever appended.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "books/records/booking_record.h"

namespace kob {

enum class ImportKind { kAccounts, kBookings };

// The fields that a column can go into, as the user knows them. Target 0 is no field.
inline constexpr int kNotImported = 0;
std::vector<std::string> ImportTargetTitles(ImportKind kind);

struct FieldMapping {
  std::vector<int> targets;           // by column; of two columns for one field the later wins
  std::vector<std::string> defaults;  // by target; for the fields that no column goes into
};

// From account number to record number, so that a booking costs no search through the chart.
using AccountIndex = std::unordered_map<int32_t, int32_t>;
AccountIndex IndexAccounts();

// A field of a row that would not be stored as the file writes it, or that the row lacks.
struct ImportFault {
  int target;
  int column;  // -1 for a default
  std::string text;
  bool missing = false;
};

// The first such field of a row whose first `given` values the file holds, if any. A text is
// stored as written when the field holds nothing else: an amount is a number (ExactValue), a date a
// day of the calendar, an account number one of the chart, a Belegnummer one that a record can
// carry, a rate one that the statements show. An empty amount, rate or Belegnummer and an empty
// Gegenkonto are what they always were: 0, no number of its own, "unbekannt".
std::optional<ImportFault> FirstFault(ImportKind kind, const FieldMapping& mapping,
                                      std::span<const std::string> values, size_t given,
                                      const AccountIndex& accounts);

// The files must be open. Unless the record is saved, the user has been told or asked.
SaveResult AppendImportedAccount(const FieldMapping& mapping, std::span<const std::string> values);
SaveResult AppendImportedBooking(const FieldMapping& mapping, std::span<const std::string> values,
                                 const AccountIndex& accounts);

}  // namespace kob
