// Accounts in list boxes and drop-down lists. Which record an entry stands for is kept in
// "LIST.TMP", for money accounts in "LIST2.TMP"; the list filled last owns the file.
#pragma once

#include "frame/store/account_record.h"
#include "platform/controls.h"

namespace kob {

// Fills the control in the chart's sort order and keeps its selected entry. The money accounts
// begin with "unbekannt". Answers whether the chart, which must be open, has any account at all.
bool FillAccountChoiceList(AccountChoiceMode mode, ControlKind boxKind, ControlId box);

// The record on that line of the file, or kNoRecord.
int32_t AccountChoiceRecord(AccountChoiceMode mode, int index);

// The record that the control's selected entry stands for; kNoRecord for "unbekannt".
int32_t SelectedAccount(AccountChoiceMode mode, ControlId box);

int AccountChoiceIndex(int32_t record);  // the entry of a booking account, or kNoSelection

// The entry of a money account, or that of "unbekannt"; and back, kNoRecord for "unbekannt".
int MoneyAccountChoiceIndex(int32_t record);
int32_t MoneyAccountOfEntry(int index);

void DeleteAccountChoiceList();

// The VAT rates on offer; an entry's index is the rate's.
void FillVatRateList(ControlId box);

// Lets the user pick a booking account, starting on `current` where the list holds it. Answers its
// record, with the account in gAccountRec and its number in gAccountText, or kNoRecord.
int32_t AccountPicker(int32_t current);

}  // namespace kob
