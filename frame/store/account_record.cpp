/*
 * Gives access to the chart of accounts by record number and by account number. Reading, writing
 * and blanking work on the shared gAccountRec, whereas the searches and tests read into a local
 * record, so they can run while a mask is still editing the shared one.
 */
#include "frame/store/account_record.h"

#include "frame/base/numbers.h"
#include "frame/settings/messages.h"
#include "platform/alert.h"
#include "platform/text.h"

namespace kob {
namespace {

bool ReadLiveAccount(int32_t n, AccountRecord& account) {
  return TryReadRecord(kAccountFile, n, account) && account.nummer != kFreeKey;
}

}  // namespace

bool ReadAccountRecord(int32_t n) {
  const bool live = ReadLiveAccount(n, gAccountRec);
  if (!live) BlankAccountRecord();
  return live;
}

bool WriteAccountRecord(int32_t n) { return WriteRecordOrTell(kAccountFile, n, gAccountRec); }

// A blank in every byte would make an Int32 read as 538976288, so each number field in use is set
// explicitly.
void BlankAccountRecord() {
  gAccountRec = AllBlanks<AccountRecord>();
  gAccountRec.nummer = kFreeKey;
  gAccountRec.art = kExpenseAccount;
  gAccountRec.openingBalance = 0;
  gAccountRec.privat = 0;
  gAccountRec.mwst = 0;
}

// Discards what gAccountRec held; the caller gets it blank, ready to be filled for the new record.
int32_t FirstFreeAccountRecord() {
  BlankAccountRecord();
  return FirstFreeRecord(kAccountFile);
}

AccountKind KindOf(const AccountRecord& account) {
  // Goes from the highest bit down, so the first hit decides: 5 is a money account, 3 an asset
  // account, and 0 falls through to expense.
  for (const AccountKind kind : {kMoneyAccount, kAssetAccount, kIncomeAccount}) {
    if (account.art & kind) return kind;
  }
  return kExpenseAccount;
}

bool FitsMode(const AccountRecord& account, AccountChoiceMode mode) {
  if (account.nummer < 0) return false;
  if (mode == AccountChoiceMode::kAll) return true;
  // Comparing by size keeps mixed kinds right: 5 passes for kMoneyAccounts and fails for
  // kBookingAccounts.
  return (account.art >= kMoneyAccount) == (mode == AccountChoiceMode::kMoneyAccounts);
}

bool FitsMode(int32_t record, AccountChoiceMode mode) {
  AccountRecord account;
  return TryReadRecord(kAccountFile, record, account) && FitsMode(account, mode);
}

int32_t FindAccountByNumber(std::string_view text, AccountChoiceMode mode) {
  // An empty field must not find the account with the number 0.
  if (!BeginsWithNumber(text)) return kNoRecord;
  const int32_t number = WholeValue(text);
  AccountRecord account;
  for (int32_t n = 0; n < RecordCount(kAccountFile); ++n) {
    // One unreadable record is passed over, so accounts behind it can still be found.
    if (!TryReadRecord(kAccountFile, n, account)) continue;
    if (account.nummer == number && FitsMode(account, mode)) return n;
  }
  return kNoRecord;
}

// Does not look among the booking accounts itself, so it belongs after a search with
// kBookingAccounts that found nothing.
void TellNoBookingAccount(std::string_view text) {
  if (FindAccountByNumber(text, AccountChoiceMode::kMoneyAccounts) == kNoRecord) {
    return Tell(Message::kNoSuchAccount);
  }
  Alert(AlertIcon::kStop,
        "Das Konto " + std::to_string(WholeValue(text)) +
            " ist ein Geldkonto!|Wählen Sie es im Feld „Geldkonto“,|nicht als Buchkonto."_ansi,
        1, " &Abbruch ");
}

std::string AccountNumberText(int32_t record) {
  AccountRecord account;
  return ReadLiveAccount(record, account) ? std::to_string(account.nummer) : "";
}

}  // namespace kob
