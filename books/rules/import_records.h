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

// The chart as the rows of a file find it: its accounts, those of the rows before included, and
// the record that the next imported account goes to. The account file must be open.
struct ImportBooks {
  AccountIndex accounts;
  int32_t nextAccountRecord = 0;
};
ImportBooks ReadImportBooks();

// A field of a row that would not be stored as the file writes it, or that the row lacks.
struct ImportFault {
  int target;
  int column;  // -1 for a default
  std::string text;
  bool missing = false;
};

// The first such field of a row whose first `given` values the file holds, if any; a row with
// none is stored. A text is stored as written when the field holds nothing else: an amount is a
// plain number (ExactValue, and not 1.500, which reads both ways), a date a day of the calendar, an
// account number one of the chart, a Belegnummer one that a record can carry, a rate one that the
// statements show. An empty Belegnummer takes the counter's, and an empty Gegenkonto is
// "unbekannt". What a row then makes must be sound as well: a booking as BookingFaultOf has it
// (but for the counter, which the caller counts over all rows), its missing amounts worked out
// from the others or the account's rate; an account with a number that neither the chart nor a
// row before holds, not negative, and a private share from 0 to 100 %. A sound account joins
// `books`.
std::optional<ImportFault> FirstFault(ImportKind kind, const FieldMapping& mapping,
                                      std::span<const std::string> values, size_t given,
                                      ImportBooks& books);

// The Belegnummer of the booking that a row makes; one outside the range takes the counter's.
int32_t ImportedBookingNumber(const FieldMapping& mapping, std::span<const std::string> values);

// The files must be open. Unless the record is saved, the user has been told or asked.
SaveResult AppendImportedAccount(const FieldMapping& mapping, std::span<const std::string> values);
SaveResult AppendImportedBooking(const FieldMapping& mapping, std::span<const std::string> values,
                                 const AccountIndex& accounts);

}  // namespace kob
