// The DTAUS file, in which transfers and direct debits go to the bank: one A record with the
// ordering party, one C record for each order, and an E record whose count and control sums let
// the bank see that nothing was lost on the way.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "books/records/dta_records.h"
#include "platform/system.h"

namespace kob {

// Of the file written last, for its voucher.
inline int32_t gDtausCount = 0;
inline double gDtausSumAmounts = 0, gDtausSumAccounts = 0, gDtausSumBankCodes = 0;
inline std::string gDtausFileName;

enum class DtausKind { kTransfers, kDebits };

inline constexpr const char* kDtausTextKeyTransfer = "51000";
inline constexpr const char* kDtausTextKeyDebit = "05000";
inline constexpr const char* kDtausDisketteName = "DTAUS0.TXT";

// The digits of `value` with exactly `decimals` of its decimals and no point, further decimals cut
// off, zero-padded on the left and cut to the rightmost `width`: D(12.349, 11, 2) is 00000001234.
std::string DigitField(double value, int width, int decimals);

// The digits of an account number or bank code as people write it, in groups such as "987 654";
// nothing when it holds anything but digits and blanks.
std::optional<std::string> BankNumberDigits(std::string_view text);

// In upper case, with the umlauts and ß where the bank's character set has them.
std::string DtausCharset(std::string_view text);

// "UE" or "LA", then the day, month and two-digit year, then ".DTA" for the first file of the day,
// ".DTB" for the second and so on: a later file must never replace one whose orders are executed.
inline constexpr int kDtausCopiesADay = 26;
std::string DatedDtausCopy(DtausKind kind, Date today, int ofTheDay = 0);
bool IsDatedDtausCopy(std::string_view name);

// What keeps an order from the bank, or nothing: its amount and both parties' numbers must fit
// their fields, and the bank's character set must hold its names and purpose.
std::optional<std::string> DtausFault(const DtaBookingRecord& order);

// The sums over what the C records hold, so that the bank finds them equal.
struct DtausTotals {
  int32_t count = 0;
  int64_t cents = 0, accounts = 0, bankCodes = 0;
};

struct DtausFile {
  std::string bytes;
  DtausTotals totals;
};

// The orders must be free of faults; the ordering party is that of the first.
DtausFile MakeDtausFile(DtausKind kind, std::span<const DtaBookingRecord> orders, Date today);

// The C record that the order takes in a file of its kind.
std::string DtausCRecordOf(const DtaBookingRecord& order);

// The C records of a file that is whole: an A record, C records and an E record that counts them.
// Nothing for anything else.
std::optional<std::vector<std::string>> DtausCRecords(std::string_view file);

}  // namespace kob
