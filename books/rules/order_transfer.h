// Books the orders of a sister product. An order is marked in that product's files when it is
// booked, so that no run takes it again: it is either booked and marked, or neither, also after a
// kill at any moment.
#pragma once

#include <string>
#include <vector>

#include "frame/base/date_filter.h"
#include "frame/store/number_list.h"
#include "frame/store/registry.h"

namespace kob {

// Their places in gTransferMoneyAccounts are one higher. The last stands for every other kind.
inline constexpr const char* kPaymentKinds[] = {
    "Nachnahme", "Rechnung",      "Bar",    "Vorkasse",    "Scheck",    "Lastschrift",
    "Card",      "auf Komission", "Tausch", "Verrechnung", "sonstiges",
};

struct TransferSelection {
  DateFilter period;
  // Orders that are invoiced count too, and the period is that of the order, not of its completion.
  bool invoiced;
};

// What a run did. An order is booked whole or left as it was, unmarked: an invoice until it is
// paid in full, an order whose bookings no editor would store (no account for its rate, a date
// that is no day) until it is put right.
struct TransferOutcome {
  RecordNumberList booked;
  int64_t unpaid = 0;
  std::vector<std::string> refused;  // each order with what it lacks
};

// A failed write is reported and ends the run. The booking and account files and the product's
// files must be open, and its rates in the settings.
TransferOutcome TransferOrders(SisterProduct product, const TransferSelection& selection);

// The indexes into gVatRates that the orders due would be booked at; the files as for a run.
std::vector<int> RatesOfDueOrders(const TransferSelection& selection);

// Whether a note's body is one of a transfer.
bool IsTransferNote(std::string_view body);

// A run that was killed may have left an order marked without its bookings, or booked without its
// mark: this takes the mark back and frees what of its bookings stands, or sets the mark when all
// of them stand, before the books can change and before any other run starts. It needs no sister
// product's file open, and leaves the booking file as it found it. False while a note of the
// client's own waits, for its orders cannot be reached, which the user is told once; it throws
// when it cannot.
bool FinishInterruptedTransfer();

// The directory of the orders that a run cut short was booking, while it cannot be reached and so
// the mark that the run may have left there cannot be taken back; otherwise nothing.
std::optional<std::string> UnreachableInterruptedTransfer();

// Gives up what a run cut short left to be taken back, when the user will not wait for it.
void AbandonInterruptedTransfer();

}  // namespace kob
