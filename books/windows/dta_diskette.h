// The diskette for the bank: the open transfers, or the open debits, go into a DTAUS file, are
// marked executed, and a voucher with the file's control sums goes with the diskette.
#pragma once

namespace kob {

void DtaTransferDiskDialog();
void DtaDebitDiskDialog();

}  // namespace kob
