// The client's fixed assets in "AfA.KDT".
#pragma once

#include "books/records/booking_record.h"
#include "frame/store/fields.h"
#include "frame/store/number_list.h"
#include "frame/store/registry.h"
#include "frame/store/run_record.h"

namespace kob {

inline constexpr uint32_t kDecliningBalance = 1;                // in abschreibung
inline constexpr uint16_t kAssetVatBooked = 1, kAssetSold = 2;  // in status

struct AssetRecord {
  Int32 nummer;  // -1 marks a free record
  Text<41> bezeichnung;
  Double wert;  // net, at acquisition
  Text<12> adatum;
  Int8 dauer;    // useful life in years
  Double ewert;  // the book value left at the end of the plan
  Byte mwst;     // index into gVatRates
  Double vwert;  // the sale
  Text<12> vdatum;
  Text<51> bemerkung;
  Int32 buchkonto, mwstkonto, gegenkonto;  // record numbers in the chart
  Int32 reservedAccount;
  Flags32 abschreibung;
  Flags32 bookedYears;  // bit k stands for year k of the plan
  Flags16 status;
  Text<46> picture;
  Double reservedAmount;
};
static_assert(sizeof(AssetRecord) == kAssetFile.recordLength);

// What the booking of an asset is about to store, in "AfABuch.LOG" beside the asset file while it
// is stored. The booking is known by its place and its text.
struct AssetPostingNote {
  Int32 asset;    // the asset's record number
  Int32 booking;  // where the booking goes in the booking file
  Text<31> text;
  Flags32 yearMark;  // the marks to set on the asset
  Flags16 statusMark;
  Double salePrice;  // for a sale, which also marks the price and the date
  Text<12> saleDate;
};
static_assert(sizeof(AssetPostingNote) == 65);

inline constexpr const char* kAssetNoteFileName = InfoOf(RunKind::kAssetPosting).noteName;

inline AssetRecord gAssetRec;
inline bool gRecordBlank = true;  // the buffer holds an asset that was never saved

// Gives a new asset and false for a number outside the file, a free or an unreadable record.
bool ReadAssetRecord(int32_t n);
void BlankAssetRecord();
inline int32_t CountAssetRecords() { return RecordCount(kAssetFile); }

// Writes the buffer as record n. An asset without a number takes the next one; a new one without a
// description or a value is asked about.
SaveResult SaveAssetRecord(int32_t n);

// The highest number that an asset of the current client carries, 0 when none does. Needs no open
// file.
int32_t HighestAssetNumber();

// The live assets that contain the description and the remark of `example`; none when both are
// empty.
RecordNumberList SearchAssets(const AssetRecord& example);

}  // namespace kob
