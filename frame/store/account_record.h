// The client's chart of accounts in "Konten.KDT". Other files refer to an account by its record
// number, never by the number that the user knows it by.
#pragma once

#include "frame/store/fields.h"
#include "frame/store/registry.h"

namespace kob {

enum AccountKind : int32_t {
  kExpenseAccount = 0,
  kIncomeAccount = 1,
  kAssetAccount = 2,
  kMoneyAccount = 4,
};

struct AccountRecord {
  Int32 nummer;  // -1 marks a free record
  Text<31> bezeichnung;
  Unused<255> unused;
  Int32 art;
  Double openingBalance;
  Double privat;  // the private share, from 0 to 1
  Byte mwst;      // index into gVatRates
  Unused<20> spare;
};
static_assert(sizeof(AccountRecord) == kAccountFile.recordLength);

inline constexpr size_t kLongestAccountName = 30;

inline AccountRecord gAccountRec;

// The account number as the booking mask shows it.
inline std::string gAccountText;

// Gives the blank record and false for a number outside the file, a free or an unreadable record.
bool ReadAccountRecord(int32_t n);
bool WriteAccountRecord(int32_t n);  // false after telling the user
void BlankAccountRecord();
int32_t FirstFreeAccountRecord();

// The stored kind is a set of bits, of which the highest counts.
AccountKind KindOf(const AccountRecord& account);

enum class AccountChoiceMode { kAll, kBookingAccounts, kMoneyAccounts };
bool FitsMode(const AccountRecord& account, AccountChoiceMode mode);  // never a free record
bool FitsMode(int32_t record, AccountChoiceMode mode);  // false past the chart's end, too

// The first account with the number that `text` begins with, or kNoRecord. Leaves gAccountRec
// alone.
int32_t FindAccountByNumber(std::string_view text, AccountChoiceMode mode);

// Tells the user that no booking account has the number in `text`. A money account that has it is
// named as one, with the field that takes it.
void TellNoBookingAccount(std::string_view text);

// The number of a live account as the booking mask shows it, else the empty text. Leaves
// gAccountRec alone.
std::string AccountNumberText(int32_t record);

// The account that a mask leaves in a record. Merely passing the record must not change it, not
// even when the mask cannot offer the stored account (a record of another kind, past the chart's
// end): while the mask still shows what `showing` makes of the stored account, that stays, and only
// what the user changed is looked up.
int32_t TypedAccount(int32_t stored, const auto& shown, auto showing, auto lookUp) {
  return shown == showing(stored) ? stored : lookUp(shown);
}

}  // namespace kob
