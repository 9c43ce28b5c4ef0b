/*
 * Works on one asset at a time in the shared buffer gAssetRec, while gRecordBlank tells whether
 * that buffer holds a new asset. ReadAssetRecord sets both, and SaveAssetRecord relies on the flag
 * when it decides whether to ask about a nearly empty asset.
 */
#include "books/records/asset_record.h"

#include "frame/base/dates.h"
#include "frame/base/strings.h"
#include "frame/settings/config.h"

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

SaveResult SaveAssetRecord(int32_t n) {
  const bool nearlyEmpty = IsBlank(gAssetRec.bezeichnung) || gAssetRec.wert == 0;
  gAbortFlag = gRecordBlank && nearlyEmpty && !Ask(Message::kNearlyEmpty);
  if (gAbortFlag) return SaveResult::kDeclined;
  // The counters are saved before the record, so a failed write can cost a number but does not
  // hand it out twice.
  gAbortFlag = !SavedOrTold([n] {
    gAssetRec.nummer = NumberToWrite(kAssetFile, n, gAssetRec.nummer, gNextAssetNumber);
    SaveMovedCounters();
  });
  if (gAbortFlag || !WriteRecordOrTell(kAssetFile, n, gAssetRec)) return SaveResult::kFailed;
  gRecordBlank = false;
  return SaveResult::kSaved;
}

int32_t HighestAssetNumber() { return HighestKey(kAssetFileName, kAssetFile.recordLength); }

RecordNumberList SearchAssets(const AssetRecord& example) {
  const std::string description = Trim(example.bezeichnung), remark = Trim(example.bemerkung);
  // An empty text is contained in every other, so without this line a blank example would find all
  // live assets.
  if (description.empty() && remark.empty()) return {};
  RecordNumberList hits;
  ForEachRecord<AssetRecord>(kAssetFile, [&](int32_t n, const AssetRecord& asset) {
    if (asset.nummer != kFreeKey && ContainsIgnoringCase(asset.bezeichnung, description) &&
        ContainsIgnoringCase(asset.bemerkung, remark)) {
      hits.push_back(n);
    }
  });
  return hits;
}

}  // namespace kob
