/*
 * Shows bank connections and orders in the shared list window, each with its own layout.
 * DtaBookingList relies on its caller to have the booking file open, while the other functions
 * open and close what they need.
 */
#include "books/windows/dta_lists.h"

#include "frame/settings/settings.h"
#include "frame/store/registry.h"

namespace kob {

int32_t DtaAccountList(ListMode mode, std::string_view title) {
  OpenDtaAccountFile();
  const int32_t picked = ShowRecordList(LiveRecords(kDtaAccountFile), "DKonList.TMP",
                                        ListKind::kDtaAccounts, mode, title, gLayoutDtaAccounts);
  CloseFile(kDtaAccountFile.channel);
  return picked;
}

void DtaBookingList(std::span<const int32_t> orders) {
  ShowRecordList(orders, "DBucList.TMP", ListKind::kDtaBookings, ListMode::kView,
                 "DTA Buchungsliste", gLayoutDtaBookings);
}

void ShowDtaAccountList() { DtaAccountList(ListMode::kView, "DTA Kontenliste"); }

void ShowDtaBookingList() {
  OpenDtaBookingFile();
  // The numbers from LiveRecords last until this call ends, so the span over them holds while the
  // list is shown.
  DtaBookingList(LiveRecords(kDtaBookingFile));
  CloseFile(kDtaBookingFile.channel);
}

}  // namespace kob
