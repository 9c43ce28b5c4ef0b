/*
 * Reads the record behind one list row, and for orders and bookings a second record that the first
 * one points to, into the shared buffers that the row's placeholders use.
 */
#include "output/forms/list_kind.h"

#include "books/records/asset_record.h"
#include "books/records/booking_record.h"
#include "books/records/dta_records.h"
#include "books/records/sister_records.h"
#include "frame/store/account_record.h"
#include "frame/store/client_record.h"

namespace kob {

void LoadListRecords(ListKind kind, int32_t n) {
  switch (kind) {
    case ListKind::kCustomers: ReadCustomerRecord(n); break;
    case ListKind::kArticles:
    case ListKind::kArticles2: ReadArticleRecord(n); break;
    // The inner call runs first, and its result is the number of the customer to read.
    case ListKind::kOrders: ReadCustomerRecord(ReadOrderRecord(n)); break;
    // Nothing is read for these rows.
    case ListKind::kStaff: break;
    case ListKind::kAccounts: ReadAccountRecord(n); break;
    case ListKind::kClients: ReadClientRecord(n); break;
    case ListKind::kDtaAccounts: ReadDtaAccountRecord(n); break;
    case ListKind::kDtaBookings: ReadDtaBookingRecord(n); break;
    case ListKind::kAssets: ReadAssetRecord(n); break;
    case ListKind::kBookings:
      ReadBookingRecord(n);
      // The account number comes from the booking just read, so this order must stay.
      ReadAccountRecord(gBookingRec.konto);
      break;
  }
}

}  // namespace kob
