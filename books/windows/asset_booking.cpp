#include "books/windows/asset_booking.h"

#include "books/records/booking_record.h"
#include "frame/base/dates.h"
#include "frame/store/account_record.h"
#include "frame/store/run_record.h"
#include "platform/windows.h"

namespace kob {
namespace {

// The booking goes to the end of the file, and nothing else is appended meanwhile.
void WriteNote(int32_t n, const AssetPosting& posting) {
  AssetPostingNote note{};
  note.asset = n;
  OpenBookingFile();
  note.booking = CountBookingRecords();
  CloseFile(kBookingFile.channel);
  note.text = std::string_view(posting.text).substr(0, kLongestBookingText);
  note.yearMark = posting.yearMark;
  note.statusMark = posting.statusMark;
  note.salePrice = posting.net;
  note.saleDate = DateText(posting.date);
  NoteRun(RunKind::kAssetPosting, {reinterpret_cast<const char*>(&note), sizeof note});
}

void DropNote() {
  Succeeds([] { EndRun(RunKind::kAssetPosting); });
}

// Reaches the disk before the note goes, so that not even a power cut can lose it.
void MarkStoredAsset(int32_t n, const AssetPosting& posting) {
  AssetRecord stored;
  ReadRecord(kAssetFile, n, stored);
  MarkAsPosted(stored, posting);
  WriteRecord(kAssetFile, n, stored);
  SyncFiles();
}

bool IsAssetNote(std::string_view body) { return body.size() == sizeof(AssetPostingNote); }

bool IsStored(const AssetPostingNote& note) {
  OpenBookingFile();
  BookingRecord booking;
  const bool stored = TryReadRecord(kBookingFile, note.booking, booking) &&
                      booking.nummer != kFreeKey &&
                      std::string_view(booking.buchungstext) == std::string_view(note.text);
  CloseFile(kBookingFile.channel);
  return stored;
}

void MarkNoted(const AssetPostingNote& note) {
  OpenDepreciationFile();
  AssetRecord stored;
  if (TryReadRecord(kAssetFile, note.asset, stored) && stored.nummer != kFreeKey) {
    MarkStoredAsset(note.asset, {.vat = 0,
                                 .net = note.salePrice,
                                 .text = note.text.str(),
                                 .date = SplitDateText(note.saleDate),
                                 .account = kNoRecord,
                                 .moneyAccount = kNoRecord,
                                 .yearMark = note.yearMark,
                                 .statusMark = note.statusMark});
  }
  CloseFile(kAssetFile.channel);
}

}  // namespace

// An asset keeps the accounts it was stored with, also one that has left the chart since: that
// books nothing, and a money account of another kind books as "unbekannt".
bool PostForAsset(int32_t n, AssetPosting posting) {
  if (!FitsMode(posting.account, AccountChoiceMode::kBookingAccounts)) {
    Tell(Message::kNoAccounts);
    return false;
  }
  if (!FitsMode(posting.moneyAccount, AccountChoiceMode::kMoneyAccounts)) {
    posting.moneyAccount = kNoRecord;
  }
  if (!MayBeginRun(RunKind::kAssetPosting, IsAssetNote)) return false;
  if (!Succeeds([&] { WriteNote(n, posting); })) {
    Tell(Message::kNotSaved);
    return false;
  }
  const SaveResult result =
      AppendBooking(posting.vat, posting.net, posting.text, DateText(posting.date), posting.account,
                    posting.moneyAccount);
  if (result != SaveResult::kSaved) {
    DropNote();
    return false;
  }
  const bool marked = Succeeds([&] { MarkStoredAsset(n, posting); });
  const bool withdrawn = !marked && Succeeds(WithdrawLastBooking);
  // A booking that stays although its mark failed is marked by the buffer's next save, or else by
  // the note.
  if (!withdrawn) MarkAsPosted(gAssetRec, posting);
  if (marked || withdrawn) DropNote();
  if (!marked) Tell(Message::kNotSaved);
  return marked;
}

void AssetBooking(int32_t n) {
  if (!ReadDate(gAssetRec.adatum)) return Tell(Message::kBadDate);
  if (!Ask(Message::kBookDepreciation)) return;
  const std::vector<AssetPosting> due = DuePostings(gAssetRec, Today().year);
  for (const AssetPosting& posting : due) {
    if (!PostForAsset(n, posting)) return;
  }
  if (gAssetRec.status.Has(kAssetSold)) {
    Tell(Message::kAlreadySold);
  } else if (due.empty()) {
    Beep();
    Tell(Message::kNothingDue);
  }
}

void FinishAssetPosting() {
  const std::optional<std::string> bytes = OwnRunNote(RunKind::kAssetPosting, IsAssetNote);
  if (!bytes) return;
  AssetPostingNote note;
  bytes->copy(reinterpret_cast<char*>(&note), sizeof note);
  if (IsStored(note)) MarkNoted(note);
  EndRun(RunKind::kAssetPosting);
}

}  // namespace kob
