/*
 * Fills a RecordWindow with the fields, painting and file functions for bank connections and hands
 * it to the shared window code. The mask is bound to the global gDtaAccountRec, and writing,
 * searching and accepting work from that same record, so its contents at that moment are what
 * counts. The file is opened before the window and closed after it has run.
 */
#include "books/windows/dta_accounts.h"

#include "books/records/dta_records.h"
#include "books/windows/record_window.h"
#include "frame/ui/painting.h"
#include "output/lists/list_window.h"

namespace kob {
namespace {

constexpr MaskLabel kLabels[] = {
    {2, 3, "Name"},         {2, 4, "Ort"},  {2, 6, "Kontonummer"},
    {2, 7, "Bankleitzahl"}, {2, 9, "Bank"}, {2, 11, "Verwendungszweck"},
    {2, 15, "Bemerkung"},
};

void PaintDtaAccountMask() {
  PaintRecordWindow();
  DrawDoubleFrame(Cell(1.2, 18.65), Cell(70, 23.75), kLineHeight / 3);
  DrawRaisedFrame(Cell(1.5, 18.8), Cell(69.5, 20.5));
  DrawLabels(kLabels);
}

// Both lines of verwendungszweck, on rows 11 and 12, share the one label on row 11.
std::vector<MaskField> DtaAccountFields(DtaAccountRecord& account) {
  return {
      TextField(20, 3, 27, account.holder.name),
      TextField(20, 4, 27, account.holder.ort),
      OfKind(FieldKind::kDigits, TextField(20, 6, 10, account.holder.kontonummer)),
      OfKind(FieldKind::kDigits, TextField(20, 7, 8, account.holder.bankleitzahl)),
      TextField(20, 9, 27, account.holder.bank),
      TextField(20, 11, 27, account.verwendungszweck[0]),
      TextField(20, 12, 27, account.verwendungszweck[1]),
      TextField(12, 15, 60, account.bemerkung),
  };
}

// The record takes its number before it is saved. After a save the answer is the file's record
// count, not n; otherwise it is kNoRecord.
int32_t AcceptAccount(int32_t n) {
  gDtaAccountRec.nummer = n;
  return SaveDtaAccountRecord(n) == SaveResult::kSaved ? RecordCount(kDtaAccountFile) : kNoRecord;
}

int32_t FindAccount() {
  return PickSearchHit(SearchDtaAccounts(gDtaAccountRec), ListKind::kDtaAccounts, "Kontenliste",
                       gLayoutDtaAccounts);
}

void DtaAccountDialog(std::string_view title) {
  RecordWindow accounts{
      .title = title,
      .columns = 76,
      .helpTopic = "DTA Konten einrichten",
      .mask = {DtaAccountFields(gDtaAccountRec), PaintDtaAccountMask},
      .file = kDtaAccountFile,
      .isNew = gDtaAccountBlank,
      .read = ReadDtaAccountRecord,
      .blank = BlankDtaAccountRecord,
      .write = [](int32_t n) { return WriteRecordOrTell(kDtaAccountFile, n, gDtaAccountRec); },
      .save = SaveDtaAccountRecord,
      .accept = AcceptAccount,
      .search = FindAccount,
  };
  OpenDtaAccountFile();
  // Nothing reads this local, but it lives until the function returns and so outlasts both the run
  // and the closing of the file.
  const Window window = OpenRecordWindow(accounts);
  RunRecordWindow(accounts);
  CloseFile(kDtaAccountFile.channel);
}

}  // namespace

void OpenDtaAccountDialog() { DtaAccountDialog("DTA Konto eingeben"); }

}  // namespace kob
