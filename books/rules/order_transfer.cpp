#include "books/rules/order_transfer.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

#include "books/records/booking_record.h"
#include "books/records/sister_records.h"
#include "books/rules/order_sums.h"
#include "frame/base/numbers.h"
#include "frame/base/restore.h"
#include "frame/base/strings.h"
#include "frame/settings/config.h"
#include "frame/store/run_record.h"
#include "platform/paths.h"

namespace kob {
namespace {

int32_t MoneyAccountForPaymentKind() {
  constexpr size_t kOtherKind = std::size(kPaymentKinds) - 1;
  size_t kind = 0;
  while (kind < kOtherKind && !ContainsIgnoringCase(gOrderRec.versandart, kPaymentKinds[kind])) {
    ++kind;
  }
  return Truncate(gTransferMoneyAccounts[kind + 1]);
}

// The star warns of an order whose lines do not add up to what was charged.
std::string OrderBookingText(double lineSum) {
  const bool differs = RoundAmount(lineSum) != RoundAmount(gOrderRec.offen + gOrderRec.beglichen);
  const std::string mark = differs ? "*" : "";
  return mark + "Aufnr." + Trim(gOrderRec.nummer) + " Rechnr." +
         Trim(gOrderExtraRec.invoiceNumber) + mark;
}

std::string SplitBookingText(size_t part) {
  return "Splittung:" + std::to_string(part) + " Au:" + Trim(gOrderRec.nummer) +
         " Re:" + Trim(gOrderExtraRec.invoiceNumber);
}

BookingRecord OrderBooking(std::string_view date, int vatIndex, double gross, double vat,
                           std::string_view text) {
  BookingRecord booking{};
  booking.konto = Truncate(gTransferVatAccounts[vatIndex + 1]);
  booking.geldkonto = MoneyAccountForPaymentKind();
  booking.brutto = gross;
  booking.mwst = gross == 0 ? 0 : RoundAmount(vat);
  booking.netto = RoundAmount(gross - booking.mwst);
  booking.datum = date;
  booking.buchungstext = text.substr(0, kLongestBookingText);
  return booking;
}

// The rates that an order's lines have; an order of none is booked at the first.
std::vector<int> RateIndexes(const OrderTotals& totals) {
  std::vector<int> indexes;
  for (int index = 0; index < std::ssize(totals.byRate); ++index) {
    if (totals.byRate[index].gross != 0) indexes.push_back(index);
  }
  if (indexes.empty()) indexes.push_back(0);
  return indexes;
}

// What was paid, shared out over the order's VAT rates: a booking for each.
std::vector<BookingRecord> OrderBookings(std::string_view date) {
  const OrderTotals totals = OrderLineTotals(gOrderRec.firstLine);
  const auto& [total, byRate] = totals;
  const double paid = RoundAmount(gOrderRec.beglichen);
  const std::vector<int> indexes = RateIndexes(totals);

  if (indexes.size() <= 1) {
    const int index = indexes.front();
    const auto [net, gross] = byRate[index];
    const double vat = gross == 0 ? 0 : paid * (gross - net) / gross;
    return {OrderBooking(date, index, paid, vat, OrderBookingText(gross))};
  }

  // Lines that cancel out leave nothing to share, but their VAT is due all the same.
  const auto share = [&, total = total](double sum) {
    return total == 0 ? sum : paid * sum / total;
  };
  std::vector<BookingRecord> bookings;
  for (const int index : indexes) {
    const auto [net, gross] = byRate[index];
    bookings.push_back(OrderBooking(date, index, share(gross), share(gross - net),
                                    SplitBookingText(bookings.size() + 1)));
  }
  return bookings;
}

// The orders that a run books in one step: each is marked, and its bookings go to `firstBooking`
// on. A step's writes are synced before the next is noted, so a step of several orders spares most
// of the syncs that a step of one would cost.
constexpr int kOrdersAStep = 32;

struct NotedOrder {
  Int32 order;  // in the product's order files
  Int32 firstBooking;
  Int32 bookings;
  std::array<BookingRecord, std::tuple_size_v<decltype(gVatRates)>> booked;
};

struct TransferNote {
  Int32 product, orderKind;
  Int32 orders;  // of those below, the ones that count
  std::array<NotedOrder, kOrdersAStep> noted;
  Int32 directoryLength;  // of gSisterOrderDir, which follows
};

// An order read for booking, with its bookings.
struct DueOrder {
  int32_t n;
  OrderRecord order;
  OrderExtraRecord extra;
  std::vector<BookingRecord> bookings;
};

std::string NoteText(SisterProduct product, std::span<const DueOrder> step, int32_t firstBooking) {
  auto note = std::make_unique<TransferNote>();
  note->product = static_cast<int32_t>(product);
  note->orderKind = static_cast<int32_t>(gOrderKind);
  note->orders = static_cast<int32_t>(step.size());
  for (size_t i = 0; i < step.size(); ++i) {
    NotedOrder& noted = note->noted[i];
    noted.order = step[i].n;
    noted.firstBooking = firstBooking;
    noted.bookings = static_cast<int32_t>(step[i].bookings.size());
    std::ranges::copy(step[i].bookings, noted.booked.begin());
    firstBooking += noted.bookings;
  }
  note->directoryLength = static_cast<int32_t>(gSisterOrderDir.size());
  return std::string(reinterpret_cast<const char*>(note.get()), sizeof *note) + gSisterOrderDir;
}

std::unique_ptr<TransferNote> ReadNote(std::string_view text, std::string& directory) {
  auto note = std::make_unique<TransferNote>();
  if (text.size() < sizeof *note) return nullptr;
  std::memcpy(note.get(), text.data(), sizeof *note);
  const size_t length = static_cast<uint32_t>(note->directoryLength);
  const auto sound = [&](const NotedOrder& noted) {
    return noted.bookings >= 0 && noted.bookings <= std::ssize(noted.booked);
  };
  const bool soundNote =
      note->orders >= 0 && note->orders <= kOrdersAStep &&
      std::all_of(note->noted.begin(), note->noted.begin() + note->orders, sound) &&
      length <= text.size() - sizeof *note && (note->product == 0 || note->product == 1) &&
      note->orderKind >= 0 && note->orderKind <= static_cast<int32_t>(OrderKind::kPurchases);
  if (!soundNote) return nullptr;
  directory = text.substr(sizeof *note, length);
  return note;
}

enum class Stands { kNot, kAsWritten, kAsChanged };

// Whether the k-th booking of the order stands where it was to go. Each is looked at on its own:
// those of a step are synced together, so after a power cut a later one may stand where an earlier
// does not. One that the user has changed since keeps its number, which no other booking can have.
Stands BookingStands(const NotedOrder& noted, int32_t k) {
  const auto bytes = [](const BookingRecord& booking) {
    return std::string_view(reinterpret_cast<const char*>(&booking), sizeof booking);
  };
  BookingRecord booking;
  if (!TryReadRecord(kBookingFile, noted.firstBooking + k, booking)) return Stands::kNot;
  if (bytes(booking) == bytes(noted.booked[k])) return Stands::kAsWritten;
  const bool changed = booking.nummer != kFreeKey && booking.nummer == noted.booked[k].nummer;
  return changed ? Stands::kAsChanged : Stands::kNot;
}

// An order counts as booked when each of its bookings stands; otherwise those that stand as they
// were written are freed, so that it is booked whole or not at all. A booking that the user has
// changed stays as the user made it.
bool SettleOrder(const NotedOrder& noted) {
  std::vector<Stands> stands;
  for (int32_t k = 0; k < noted.bookings; ++k) stands.push_back(BookingStands(noted, k));
  if (std::ranges::find(stands, Stands::kNot) == stands.end()) return true;
  for (int32_t k = 0; k < noted.bookings; ++k) {
    if (stands[k] != Stands::kAsWritten) continue;
    BookingRecord freed = noted.booked[k];
    freed.nummer = kFreeKey;
    WriteRecord(kBookingFile, noted.firstBooking + k, freed);
  }
  return false;
}

bool CanReachOrders(const TransferNote& note, const std::string& directory) {
  const Restore kind(gOrderKind);
  gOrderKind = static_cast<OrderKind>(static_cast<int32_t>(note.orderKind));
  return HoldsOrders(directory, static_cast<SisterProduct>(static_cast<int32_t>(note.product)));
}

// The marks as the bookings that stand say: set where all of them do, else clear.
void SetMarks(const TransferNote& note, const std::string& directory,
              const std::vector<bool>& transferred) {
  const Restore kind(gOrderKind);
  const Restore orders(gSisterOrderDir);
  gOrderKind = static_cast<OrderKind>(static_cast<int32_t>(note.orderKind));
  gSisterOrderDir = directory;
  const auto product = static_cast<SisterProduct>(static_cast<int32_t>(note.product));
  product == SisterProduct::kInvoicing ? OpenOrderFiles() : OpenTillReceiptFiles();
  for (int32_t i = 0; i < note.orders; ++i) {
    OrderExtraRecord extra;
    const int32_t n = note.noted[i].order;
    if (TryReadRecord(kOrderExtraFile, n, extra) &&
        extra.flags.Has(kTransferredFlag) != transferred[i]) {
      extra.flags.Set(kTransferredFlag, transferred[i]);
      WriteRecord(kOrderExtraFile, n, extra);
    }
  }
  CloseFile(kOrderFile.channel);
  CloseFile(kOrderExtraFile.channel);
}

// The mark goes first: taking it back needs no room on the disk. The bookings of a split order go
// in a single write, so that it is never booked in part. Answers whether it was booked; when not,
// the next number is the one it would have taken.
bool BookOrder(DueOrder& due, int32_t first, double nextNumber) {
  gOrderRec = due.order;
  gOrderExtraRec = due.extra;
  gOrderExtraRec.flags.Set(kTransferredFlag);
  if (Succeeds([&] { SaveOrderRecord(due.n); })) {
    if (Succeeds([&] { WriteRecords<BookingRecord>(kBookingFile, first, due.bookings); })) {
      return true;
    }
    gOrderExtraRec.flags.Set(kTransferredFlag, false);
    // Should this fail as well, the note takes it back.
    Succeeds([&] { WriteRecord(kOrderExtraFile, due.n, gOrderExtraRec); });
  }
  gNextBookingNumber = nextNumber;
  return false;
}

// Notes the step, then books its orders one after the other. Answers how many were booked, having
// told the user when not all; the note of a step that stopped early is left for whoever settles it.
size_t BookStep(SisterProduct product, std::span<DueOrder> step) {
  const double nextNumber = gNextBookingNumber;
  const int32_t first = CountBookingRecords();
  std::vector<double> numbersBefore;
  // A counter that runs out within the step leaves the orders before it to be booked.
  bool usedUp = false;
  const bool noted = SavedOrTold([&] {
    try {
      for (DueOrder& due : step) {
        numbersBefore.push_back(gNextBookingNumber);
        for (BookingRecord& booking : due.bookings) {
          booking.nummer = ClaimNumber(gNextBookingNumber, NewRecordMark());
        }
      }
    } catch (const NumbersUsedUp&) {
      usedUp = true;
      gNextBookingNumber = numbersBefore.back();
      numbersBefore.pop_back();
      step = step.first(numbersBefore.size());
      if (step.empty()) throw;
    }
    SaveMovedCounters();
    // The marks and the bookings of the step before are on the disk before the note moves on
    // from them, so that no power cut can leave them half there.
    SyncFiles();
    NoteRun(RunKind::kTransfer, NoteText(product, step, first));
  });
  if (!noted) {
    gNextBookingNumber = nextNumber;
    return 0;
  }
  size_t booked = 0;
  for (int32_t at = first; booked < step.size(); ++booked) {
    DueOrder& due = step[booked];
    if (!BookOrder(due, at, numbersBefore[booked])) {
      Tell(Message::kNotSaved);
      return booked;
    }
    at += static_cast<int32_t>(due.bookings.size());
  }
  // The caller's step holds the order that got no number, so it goes no further.
  if (usedUp) Tell(Message::kNumbersUsedUp);
  return booked;
}

bool IsDue(bool invoiced) {
  const uint16_t statuses = invoiced ? kOrderCompleted | kInvoicePrinted : kOrderCompleted;
  return gOrderRec.status.Has(statuses) && !gOrderExtraRec.flags.Has(kTransferredFlag);
}

// An invoice is taken over once it is paid in full, so that what it brings in is booked whole and
// no later payment is left out of the books.
bool AwaitsPayment() {
  return !gOrderRec.status.Has(kOrderCompleted) && RoundAmount(gOrderRec.offen) != 0;
}

// Calls `take` with each order that the selection takes and that can be booked now, its customer
// read, until it answers false. Answers how many orders await payment.
int64_t ForEachDueOrder(const TransferSelection& selection,
                        const std::function<bool(int32_t n, const std::string& date)>& take) {
  int64_t unpaid = 0;
  for (int32_t n = 0, count = RecordCount(kOrderFile); n < count; ++n) {
    const int32_t customer = ReadOrderRecord(n);
    const std::string date = (selection.invoiced ? gOrderRec.datum : gOrderRec.beardatum).str();
    if (!IsDue(selection.invoiced) || !selection.period.Matches(date)) continue;
    if (AwaitsPayment()) {
      ++unpaid;
      continue;
    }
    ReadCustomerRecord(customer);
    if (!take(n, date)) break;
  }
  return unpaid;
}

std::string Lack(BookingFault fault, const BookingRecord& booking) {
  switch (fault) {
    case BookingFault::kAccount: return "kein Buchkonto";
    case BookingFault::kMoneyAccount: return "kein Geldkonto";
    case BookingFault::kDate: return "Datum \"" + booking.datum.str() + "\"";
    case BookingFault::kAmounts:
    case BookingFault::kNumber: break;
  }
  return "Beträge"_ansi;
}

// What keeps the order in the buffers from being booked, if anything. The counter is the step's to
// claim numbers from.
std::optional<std::string> OrderLack(std::span<const BookingRecord> bookings) {
  for (const BookingRecord& booking : bookings) {
    const auto fault = BookingFaultOf(booking);
    if (fault && *fault != BookingFault::kNumber) {
      return "Aufnr. " + Trim(gOrderRec.nummer) + ": " + Lack(*fault, booking);
    }
  }
  return std::nullopt;
}

}  // namespace

bool IsTransferNote(std::string_view body) {
  std::string directory;
  return ReadNote(body, directory) != nullptr;
}

TransferOutcome TransferOrders(SisterProduct product, const TransferSelection& selection) {
  TransferOutcome outcome;
  std::optional<BookingNumberReservation> numbers;
  if (!Succeeds([&] { numbers.emplace(); })) {
    Tell(Message::kNotSaved);
    return outcome;
  }
  std::vector<DueOrder> step;
  const auto bookStep = [&] {
    const size_t done = BookStep(product, step);
    for (size_t i = 0; i < done; ++i) outcome.booked.push_back(step[i].n);
    const bool whole = done == step.size();
    step.clear();
    return whole;
  };
  bool whole = true;
  outcome.unpaid = ForEachDueOrder(selection, [&](int32_t n, const std::string& date) {
    std::vector<BookingRecord> bookings = OrderBookings(date);
    if (const auto lack = OrderLack(bookings)) {
      outcome.refused.push_back(*lack);
      return true;
    }
    step.push_back({n, gOrderRec, gOrderExtraRec, std::move(bookings)});
    if (step.size() < kOrdersAStep) return true;
    whole = bookStep();
    return whole;
  });
  if (!whole || (!step.empty() && !bookStep())) return outcome;
  EndRun(RunKind::kTransfer);
  return outcome;
}

std::vector<int> RatesOfDueOrders(const TransferSelection& selection) {
  std::vector<bool> used(std::tuple_size_v<decltype(gVatRates)>);
  ForEachDueOrder(selection, [&](int32_t, const std::string&) {
    for (const int index : RateIndexes(OrderLineTotals(gOrderRec.firstLine))) used[index] = true;
    return true;
  });
  std::vector<int> indexes;
  for (int index = 0; index < std::ssize(used); ++index) {
    if (used[index]) indexes.push_back(index);
  }
  return indexes;
}

bool FinishInterruptedTransfer() {
  const std::optional<std::string> text = OwnRunNote(RunKind::kTransfer, IsTransferNote);
  if (!text) return true;
  std::string directory;
  const std::unique_ptr<TransferNote> note = ReadNote(*text, directory);
  if (!CanReachOrders(*note, directory)) {
    TellOfWaitingNote(RunKind::kTransfer,
                      "Ich kann das Verzeichnis der Aufträge nicht erreichen:| |"_ansi +
                          ReadablePath(directory) +
                          "| |Sobald ich es kann, bringe ich die Übernahme|"_ansi
                          "dort in Ordnung. Bis dahin ist dort vielleicht ein|"
                          "Auftrag als übernommen markiert, ohne gebucht zu sein."_ansi);
    return false;
  }
  const bool bookingsOpen = IsOpen(kBookingFile.channel);
  if (!bookingsOpen) OpenBookingFile();
  std::vector<bool> transferred;
  for (int32_t i = 0; i < note->orders; ++i) transferred.push_back(SettleOrder(note->noted[i]));
  // Freed bookings reach the disk before a mark is taken back, and a mark set after all bookings
  // before the note goes.
  SyncFiles();
  SetMarks(*note, directory, transferred);
  EndRun(RunKind::kTransfer);
  if (!bookingsOpen) CloseFile(kBookingFile.channel);
  return true;
}

std::optional<std::string> UnreachableInterruptedTransfer() {
  const std::optional<std::string> text = OwnRunNote(RunKind::kTransfer, IsTransferNote);
  std::string directory;
  const auto note = text ? ReadNote(*text, directory) : nullptr;
  if (!note || CanReachOrders(*note, directory)) return std::nullopt;
  return directory;
}

void AbandonInterruptedTransfer() { EndRun(RunKind::kTransfer); }

}  // namespace kob
