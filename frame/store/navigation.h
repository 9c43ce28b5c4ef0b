// Moving through a record file, past its free records. Each answers the record number to stand on,
// which may be the record count: the place of a new record.
#pragma once

#include "frame/store/record_file.h"

namespace kob {

int32_t FirstValidRecord(RecordFile file);
int32_t LastValidRecord(int32_t current, RecordFile file);  // the place behind the last live one
int32_t NextValidRecord(int32_t current, RecordFile file);
int32_t PreviousValidRecord(int32_t current, RecordFile file);
int32_t PageForward(int32_t current, RecordFile file);
int32_t PageBack(int32_t current, RecordFile file);

}  // namespace kob
