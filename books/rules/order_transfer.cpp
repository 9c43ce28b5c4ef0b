#include "books/rules/order_transfer.h"

#include "books/records/booking_record.h"
#include "books/records/sister_records.h"
#include "books/rules/order_sums.h"
#include "frame/base/numbers.h"
#include "frame/base/strings.h"
#include "frame/settings/config.h"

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

// In a single write, so that a split order is never booked in part.
bool AppendAllOrNone(std::vector<BookingRecord> bookings) {
  const double nextNumber = gNextBookingNumber;
  for (BookingRecord& booking : bookings) {
    booking.nummer = ClaimNumber(gNextBookingNumber, NewRecordMark());
  }
  const bool written =
      Succeeds([&] { WriteRecords<BookingRecord>(kBookingFile, CountBookingRecords(), bookings); });
  if (!written) gNextBookingNumber = nextNumber;
  return written;
}

// The mark goes first: taking it back needs no room on the disk.
bool BookOrder(int32_t n, std::string_view date) {
  const std::vector<BookingRecord> bookings = OrderBookings(date);
  gOrderExtraRec.flags.Set(kTransferredFlag);
  if (!Succeeds([n] { SaveOrderRecord(n); })) return false;
  if (AppendAllOrNone(bookings)) return true;
  gOrderExtraRec.flags.Set(kTransferredFlag, false);
  Succeeds([n] { WriteRecord(kOrderExtraFile, n, gOrderExtraRec); });
  return false;
}

bool IsDue(bool invoiced) {
  const uint16_t statuses = invoiced ? kOrderCompleted | kInvoicePrinted : kOrderCompleted;
  return gOrderRec.status.Has(statuses) && !gOrderExtraRec.flags.Has(kTransferredFlag);
}

}  // namespace

RecordNumberList TransferOrders(const TransferSelection& selection) {
  RecordNumberList booked;
  for (int32_t n = 0, count = RecordCount(kOrderFile); n < count; ++n) {
    const int32_t customer = ReadOrderRecord(n);
    const std::string date = (selection.invoiced ? gOrderRec.datum : gOrderRec.beardatum).str();
    if (!IsDue(selection.invoiced) || !selection.period.Matches(date)) continue;
    ReadCustomerRecord(customer);
    if (!BookOrder(n, date)) {
      Tell(Message::kNotSaved);
      break;
    }
    booked.push_back(n);
  }
  return booked;
}

}  // namespace kob
