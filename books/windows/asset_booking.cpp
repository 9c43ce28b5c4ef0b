#include "books/windows/asset_booking.h"

#include "books/records/booking_record.h"
#include "frame/base/dates.h"
#include "platform/windows.h"

namespace kob {
namespace {

void MarkStoredAsset(int32_t n, const AssetPosting& posting) {
  AssetRecord stored;
  ReadRecord(kAssetFile, n, stored);
  MarkAsPosted(stored, posting);
  WriteRecord(kAssetFile, n, stored);
}

}  // namespace

bool PostForAsset(int32_t n, const AssetPosting& posting) {
  if (posting.account == kNoRecord) {
    Tell(Message::kNoAccounts);
    return false;
  }
  const SaveResult result =
      AppendBooking(posting.vat, posting.net, posting.text, DateText(posting.date), posting.account,
                    posting.moneyAccount);
  if (result != SaveResult::kSaved) return false;
  const bool marked = Succeeds([&] { MarkStoredAsset(n, posting); });
  // Should the booking stay although its mark failed, the buffer's next save brings the mark.
  if (marked || !Succeeds(WithdrawLastBooking)) MarkAsPosted(gAssetRec, posting);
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

}  // namespace kob
