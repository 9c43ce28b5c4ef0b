// The client's fixed assets in "AfA.KDT".
#pragma once

#include "frame/store/fields.h"
#include "frame/store/registry.h"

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

inline AssetRecord gAssetRec;
inline bool gRecordBlank = true;  // the buffer holds an asset that was never saved

// Gives a new asset and false for a number outside the file, a free or an unreadable record.
bool ReadAssetRecord(int32_t n);
void BlankAssetRecord();

}  // namespace kob
