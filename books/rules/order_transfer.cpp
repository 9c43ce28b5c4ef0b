#include "books/rules/order_transfer.h"

#include <cstring>

#include "books/records/booking_record.h"
#include "books/records/sister_records.h"
#include "books/rules/order_sums.h"
#include "frame/base/numbers.h"
#include "frame/base/restore.h"
#include "frame/base/strings.h"
#include "frame/settings/config.h"
#include "frame/store/run_record.h"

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

// What was paid, shared out over the order's VAT rates: a booking for each.
std::vector<BookingRecord> OrderBookings(std::string_view date) {
  const auto [total, byRate] = OrderLineTotals(gOrderRec.firstLine);
  const double paid = RoundAmount(gOrderRec.beglichen);
  std::vector<int> indexes;
  for (int index = 0; index < std::ssize(byRate); ++index) {
    if (byRate[index].gross != 0) indexes.push_back(index);
  }

  if (indexes.size() <= 1) {
    const int index = indexes.empty() ? 0 : indexes.front();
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

// The step that a run is taking: the order is marked, and its bookings go to `firstBooking` on.
struct TransferNote {
  Int32 product, orderKind;
  Int32 order;  // in the product's order files
  Int32 firstBooking;
  Int32 bookings;
  std::array<BookingRecord, std::tuple_size_v<decltype(gVatRates)>> booked;
  Int32 directoryLength;  // of gSisterOrderDir, which follows
};

std::string NoteText(SisterProduct product, int32_t order, int32_t firstBooking,
                     std::span<const BookingRecord> bookings) {
  TransferNote note{};
  note.product = static_cast<int32_t>(product);
  note.orderKind = static_cast<int32_t>(gOrderKind);
  note.order = order;
  note.firstBooking = firstBooking;
  note.bookings = static_cast<int32_t>(bookings.size());
  std::ranges::copy(bookings, note.booked.begin());
  note.directoryLength = static_cast<int32_t>(gSisterOrderDir.size());
  return std::string(reinterpret_cast<const char*>(&note), sizeof note) + gSisterOrderDir;
}

std::optional<TransferNote> ReadNote(std::string_view text, std::string& directory) {
  TransferNote note;
  if (text.size() < sizeof note) return std::nullopt;
  std::memcpy(&note, text.data(), sizeof note);
  const size_t length = static_cast<uint32_t>(note.directoryLength);
  const bool sound = note.bookings >= 0 && note.bookings <= std::ssize(note.booked) &&
                     length <= text.size() - sizeof note &&
                     (note.product == 0 || note.product == 1) && note.orderKind >= 0 &&
                     note.orderKind <= static_cast<int32_t>(OrderKind::kPurchases);
  if (!sound) return std::nullopt;
  directory = text.substr(sizeof note, length);
  return note;
}

// How many of the order's bookings stand where they were to go, from the first on.
int32_t StoredPart(const TransferNote& note) {
  const auto bytes = [](const BookingRecord& booking) {
    return std::string_view(reinterpret_cast<const char*>(&booking), sizeof booking);
  };
  int32_t stored = 0;
  for (BookingRecord booking; stored < note.bookings; ++stored) {
    if (!TryReadRecord(kBookingFile, note.firstBooking + stored, booking) ||
        bytes(booking) != bytes(note.booked[stored])) {
      break;
    }
  }
  return stored;
}

bool CanReachOrders(const TransferNote& note, const std::string& directory) {
  const Restore kind(gOrderKind);
  gOrderKind = static_cast<OrderKind>(static_cast<int32_t>(note.orderKind));
  return HoldsOrders(directory, static_cast<SisterProduct>(static_cast<int32_t>(note.product)));
}

// The mark as the bookings that stand say: set when all of them do, else clear.
void SetMark(const TransferNote& note, const std::string& directory, bool transferred) {
  const Restore kind(gOrderKind);
  const Restore orders(gSisterOrderDir);
  gOrderKind = static_cast<OrderKind>(static_cast<int32_t>(note.orderKind));
  gSisterOrderDir = directory;
  const auto product = static_cast<SisterProduct>(static_cast<int32_t>(note.product));
  product == SisterProduct::kInvoicing ? OpenOrderFiles() : OpenTillReceiptFiles();
  OrderExtraRecord extra;
  if (TryReadRecord(kOrderExtraFile, note.order, extra) &&
      extra.flags.Has(kTransferredFlag) != transferred) {
    extra.flags.Set(kTransferredFlag, transferred);
    WriteRecord(kOrderExtraFile, note.order, extra);
  }
  CloseFile(kOrderFile.channel);
  CloseFile(kOrderExtraFile.channel);
}

// The mark goes first: taking it back needs no room on the disk. The note lets the next run take it
// back after a kill too. The bookings of a split order go in a single write, so that it is never
// booked in part.
bool BookOrder(SisterProduct product, int32_t n, std::string_view date) {
  std::vector<BookingRecord> bookings = OrderBookings(date);
  const double nextNumber = gNextBookingNumber;
  const int32_t first = CountBookingRecords();
  const bool noted = Succeeds([&] {
    for (BookingRecord& booking : bookings) {
      booking.nummer = ClaimNumber(gNextBookingNumber, NewRecordMark());
    }
    SaveMovedCounters();
    // The mark and the bookings of the order before are on the disk before the note moves on
    // from them, so that no power cut can leave them half there.
    SyncFiles();
    NoteRunStep(RunKind::kTransfer, NoteText(product, n, first, bookings));
  });
  if (noted) {
    gOrderExtraRec.flags.Set(kTransferredFlag);
    if (!Succeeds([n] { SaveOrderRecord(n); })) {
      gNextBookingNumber = nextNumber;
      return false;
    }
    if (Succeeds([&] { WriteRecords<BookingRecord>(kBookingFile, first, bookings); })) return true;
    gOrderExtraRec.flags.Set(kTransferredFlag, false);
    // Should this fail as well, the note is left for the next run.
    WriteRecord(kOrderExtraFile, n, gOrderExtraRec);
  }
  gNextBookingNumber = nextNumber;
  return false;
}

bool IsDue(bool invoiced) {
  const uint16_t statuses = invoiced ? kOrderCompleted | kInvoicePrinted : kOrderCompleted;
  return gOrderRec.status.Has(statuses) && !gOrderExtraRec.flags.Has(kTransferredFlag);
}

}  // namespace

RecordNumberList TransferOrders(SisterProduct product, const TransferSelection& selection) {
  RecordNumberList booked;
  std::optional<BookingNumberReservation> numbers;
  if (!Succeeds([&] { numbers.emplace(); })) {
    Tell(Message::kNotSaved);
    return booked;
  }
  for (int32_t n = 0, count = RecordCount(kOrderFile); n < count; ++n) {
    const int32_t customer = ReadOrderRecord(n);
    const std::string date = (selection.invoiced ? gOrderRec.datum : gOrderRec.beardatum).str();
    if (!IsDue(selection.invoiced) || !selection.period.Matches(date)) continue;
    ReadCustomerRecord(customer);
    if (!BookOrder(product, n, date)) {
      Tell(Message::kNotSaved);
      return booked;
    }
    booked.push_back(n);
  }
  EndRun(RunKind::kTransfer);
  return booked;
}

bool FinishInterruptedTransfer() {
  const std::optional<std::string> text = OwnRunNote(RunKind::kTransfer);
  if (!text) return true;
  std::string directory;
  const std::optional<TransferNote> note = ReadNote(*text, directory);
  if (!note) {
    // Whole and checked, it can only be of another version of the program.
    TellOfUnusableNote(RunKind::kTransfer, {NoteState::kDamaged, {}, *text});
    return false;
  }
  if (!CanReachOrders(*note, directory)) return false;
  const bool bookingsOpen = IsOpen(kBookingFile.channel);
  if (!bookingsOpen) OpenBookingFile();
  const int32_t stored = StoredPart(*note);
  if (stored < note->bookings) {
    for (int32_t i = 0; i < stored; ++i) {
      BookingRecord freed = note->booked[i];
      freed.nummer = kFreeKey;
      WriteRecord(kBookingFile, note->firstBooking + i, freed);
    }
  }
  // Freed bookings reach the disk before the mark is taken back, and a mark set after all bookings
  // before the note goes.
  SyncFiles();
  SetMark(*note, directory, stored == note->bookings);
  EndRun(RunKind::kTransfer);
  if (!bookingsOpen) CloseFile(kBookingFile.channel);
  return true;
}

std::optional<std::string> UnreachableInterruptedTransfer() {
  const std::optional<std::string> text = OwnRunNote(RunKind::kTransfer);
  std::string directory;
  const auto note = text ? ReadNote(*text, directory) : std::nullopt;
  if (!note || CanReachOrders(*note, directory)) return std::nullopt;
  return directory;
}

void AbandonInterruptedTransfer() { EndRun(RunKind::kTransfer); }

}  // namespace kob
