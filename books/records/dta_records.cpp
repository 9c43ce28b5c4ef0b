#include "books/records/dta_records.h"

#include "frame/base/dates.h"

namespace kob {

bool ReadDtaAccountRecord(int32_t n) {
  gDtaAccountBlank =
      !TryReadRecord(kDtaAccountFile, n, gDtaAccountRec) || gDtaAccountRec.nummer == kFreeKey;
  if (gDtaAccountBlank) BlankDtaAccountRecord();
  return !gDtaAccountBlank;
}

bool ReadDtaBookingRecord(int32_t n) {
  gDtaBookingBlank =
      !TryReadRecord(kDtaBookingFile, n, gDtaBookingRec) || gDtaBookingRec.nummer == kFreeKey;
  if (gDtaBookingBlank) BlankDtaBookingRecord();
  return !gDtaBookingBlank;
}

void BlankDtaAccountRecord() {
  gDtaAccountRec = AllBlanks<DtaAccountRecord>();
  gDtaAccountRec.nummer = kFreeKey;
}

void BlankDtaBookingRecord() {
  gDtaBookingRec = AllBlanks<DtaBookingRecord>();
  gDtaBookingRec.nummer = kFreeKey;
  gDtaBookingRec.betrag = 0;
  gDtaBookingRec.datum = TodayText();
  gDtaBookingRec.flags = 0;
}

}  // namespace kob
