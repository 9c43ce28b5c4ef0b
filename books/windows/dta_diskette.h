// The diskette for the bank: the open transfers, or the open debits, go into a DTAUS file, are
// marked executed, and a voucher with the file's control sums goes with the diskette.
#pragma once

namespace kob {

void DtaTransferDiskDialog();
void DtaDebitDiskDialog();

// A diskette that a killed program left half written is finished, or undone: every order is either
// open and in no file, or executed and in the one file of its run. A run whose orders were all
// marked waits for its diskette; only when the user may be asked is its file offered again.
// Throws when it cannot.
void SettleDtausRun(bool mayAsk);

}  // namespace kob
