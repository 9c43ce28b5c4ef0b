/*
 * Fills list boxes with the accounts that fit a mode and translates between box entries and record
 * numbers. The link between the two is a scratch file: FillAccountChoiceList writes the record
 * numbers in the order of the entries, and each later lookup reads that file again. A box must
 * therefore be filled before its entries are translated, and with the same mode. AccountPicker
 * runs this whole course in a dialog of its own.
 */
#include "frame/ui/account_choice.h"

#include "frame/base/directories.h"
#include "frame/base/strings.h"
#include "frame/settings/settings.h"
#include "frame/store/number_list.h"
#include "frame/ui/dialog.h"
#include "platform/folders.h"

namespace kob {
namespace {

using enum AccountChoiceMode;

enum : ControlId { kAccounts = 100, kOk, kCancel };

constexpr Control kPickerControls[] = {
    GroupBox("Konten", {10, 5, 285, 235}),
    ListBox(kAccounts, {25, 30, 255, 205}, kOk),
    DefaultButton(kOk, "&OK", {10, 250, 105, 30}),
    CancelButton(kCancel, "&Abbruch", {190, 250, 105, 30}),
};

// Money accounts have their own file, so their list can exist beside another. The other modes
// share LIST.TMP, where the latest fill decides which record an index means.
const char* FileName(AccountChoiceMode mode) {
  return mode == kMoneyAccounts ? "LIST2.TMP" : "LIST.TMP";
}

RecordNumberList ListedRecords(AccountChoiceMode mode) {
  OpenFile(kChoiceListChannel, TempFilePath(FileName(mode)), OpenMode::kInput);
  RecordNumberList records = ReadRecordNumberList(kChoiceListChannel);
  CloseFile(kChoiceListChannel);
  return records;
}

int LineOf(AccountChoiceMode mode, int32_t record) {
  const RecordNumberList records = ListedRecords(mode);
  const auto found = std::ranges::find(records, record);
  return found == records.end() ? kNoSelection : static_cast<int>(found - records.begin());
}

// With any other sort order all keys are 0, and since SortedByKey keeps equal keys in order, the
// accounts stay in record order.
int32_t SortKey(const AccountRecord& account) {
  if (gChartSortOrder == AccountSortOrder::kByNumber) return account.nummer;
  return gChartSortOrder == AccountSortOrder::kByKind ? account.art : 0;
}

// In a list box, number 1200 is padded to six places and followed by a tab; in other boxes one
// blank follows the bare number.
std::string EntryText(const AccountRecord& account, ControlKind boxKind) {
  const std::string number = std::to_string(account.nummer);
  const bool tabbed = boxKind == ControlKind::kListBox;
  return (tabbed ? AlignRight(number, 6) + '\t' : number + ' ') + Trim(account.bezeichnung);
}

}  // namespace

bool FillAccountChoiceList(AccountChoiceMode mode, ControlKind boxKind, ControlId box) {
  bool anyAccount = false;
  std::vector<KeyedRecord> fitting;
  ForEachRecord<AccountRecord>(kAccountFile, [&](int32_t n, const AccountRecord& account) {
    // Checked against kAll whatever the mode, so the caller can tell a chart without accounts from
    // one where merely none fits.
    anyAccount |= FitsMode(account, kAll);
    if (FitsMode(account, mode)) fitting.push_back({SortKey(account), n});
  });
  const RecordNumberList records = SortedByKey(std::move(fitting));
  WriteRecordNumberList(kChoiceListChannel, FileName(mode), records);

  std::vector<std::string> entries;
  // This entry has no line in the scratch file, so box index and file line differ by one for money
  // accounts.
  if (mode == kMoneyAccounts) entries.emplace_back("unbekannt");
  for (const int32_t n : records) {
    AccountRecord account;
    ReadRecord(kAccountFile, n, account);
    entries.push_back(EntryText(account, boxKind));
  }
  // Must be asked before SetEntries replaces what the selection refers to.
  const int selected = SelectedOrFirst(box);
  SetEntries(box, entries);
  // Keeps the old position within the new list: index 7 becomes 4 when five entries remain. With
  // no entries the result is -1.
  SelectEntry(box, std::min(selected, static_cast<int>(entries.size()) - 1));
  return anyAccount;
}

int32_t AccountChoiceRecord(AccountChoiceMode mode, int index) {
  const RecordNumberList records = ListedRecords(mode);
  // The lower bound matters for money accounts, where entry 0 arrives here as -1 and gives
  // kNoRecord.
  return index >= 0 && index < std::ssize(records) ? records[index] : kNoRecord;
}

int32_t SelectedAccount(AccountChoiceMode mode, ControlId box) {
  return mode == kMoneyAccounts ? MoneyAccountOfEntry(SelectedOrFirst(box))
                                : AccountChoiceRecord(mode, SelectedOrFirst(box));
}

int AccountChoiceIndex(int32_t record) { return LineOf(kBookingAccounts, record); }
int MoneyAccountChoiceIndex(int32_t record) { return LineOf(kMoneyAccounts, record) + 1; }
int32_t MoneyAccountOfEntry(int index) { return AccountChoiceRecord(kMoneyAccounts, index - 1); }

void DeleteAccountChoiceList() { DeleteFile(TempFilePath(FileName(kAll))); }

void FillVatRateList(ControlId box) {
  std::vector<std::string> entries;
  // Unused slots all read 0 %: the slot number tells them apart.
  for (int i = 0; i < kOfferedVatRates; ++i) {
    entries.push_back(std::to_string(i) + ": " + gVatRates[i] + " %");
  }
  SetEntries(box, entries);
}

int32_t AccountPicker(int32_t current) {
  const Window dialog = OpenDialog({"Kontenliste", {70, 5, 314, 345}, 17}, kPickerControls);
  FillAccountChoiceList(kBookingAccounts, ControlKind::kListBox, kAccounts);
  // A negative index, as for an account outside the list, becomes the first entry.
  SelectEntry(kAccounts, std::max(AccountChoiceIndex(current), 0));
  while (RunDialog("Buchen", kOk)) {
    const int32_t record = SelectedAccount(kBookingAccounts, kAccounts);
    // Success also leaves the choice in gAccountRec, from which gAccountText is set. After a
    // failure the user is told and the dialog goes on; leaving it without a choice keeps
    // gAccountText as it was.
    if (ReadAccountRecord(record)) {
      gAccountText = std::to_string(gAccountRec.nummer);
      return record;
    }
    Tell(Message::kNoSuchAccount);
  }
  return kNoRecord;
}

}  // namespace kob
