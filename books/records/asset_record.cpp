#include "books/records/asset_record.h"

#include "frame/base/dates.h"

namespace kob {

bool ReadAssetRecord(int32_t n) {
  gRecordBlank = !TryReadRecord(kAssetFile, n, gAssetRec) || gAssetRec.nummer == kFreeKey;
  if (gRecordBlank) BlankAssetRecord();
  return !gRecordBlank;
}

void BlankAssetRecord() {
  gAssetRec = {};
  gAssetRec.nummer = kFreeKey;
  gAssetRec.adatum = TodayText();
  gAssetRec.reservedAccount = kNoRecord;
}

}  // namespace kob
