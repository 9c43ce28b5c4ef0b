/*
 * Edits one client record through gClientRec, to which the fields of the mask are bound.
 * ClientMask reads the record, runs the window and writes the record back on confirmation.
 */
#include "frame/dialogs/client_mask.h"

#include "frame/store/client_record.h"
#include "frame/ui/mask.h"
#include "frame/ui/painting.h"

namespace kob {
namespace {

constexpr MaskLabel kLabels[] = {
    {2, 2, "Name 1"},  {2, 3, "Name 2"},        {2, 4, "Straße"_ansi}, {2, 5, "Plz+Ort"},
    {2, 7, "EG-ID"},   {2, 9, "Telefon"},       {35, 9, "Telefax"},    {2, 10, "BTX"},
    {35, 10, "Telex"}, {2, 12, "Steuernummer"}, {2, 13, "Finamzamt"},
};

void PaintClientMask() {
  PaintEntryWindow();
  DrawLabels(kLabels);
}

// The positions have to match kLabels by hand: compuserve at column 45 is entered beside the label
// Telex at column 35. fstrasse and fort in rows 14 and 15 have no label.
std::vector<MaskField> ClientFields(ClientRecord& client) {
  return {
      TextField(10, 2, 60, client.name1),       TextField(10, 3, 60, client.name2),
      TextField(10, 4, 60, client.strasse),     TextField(10, 5, 60, client.ort),
      TextField(10, 7, 15, client.egid),        TextField(10, 9, 20, client.telefon),
      TextField(45, 9, 20, client.telefax),     TextField(10, 10, 20, client.btx),
      TextField(45, 10, 20, client.compuserve), TextField(15, 12, 30, client.steuernummer),
      TextField(15, 13, 30, client.finanzamt),  TextField(15, 14, 30, client.fstrasse),
      TextField(15, 15, 30, client.fort),
  };
}

}  // namespace

void ClientMask(int32_t n) {
  ReadClientRecord(n);
  const Window window =
      OpenEntryWindow("Mandanteneingabe    [" + std::to_string(n) + ". Datensatz]");
  Mask mask{ClientFields(gClientRec), PaintClientMask};
  // When the write fails, the window runs again with the entries still in gClientRec.
  while (RunEntryWindow(mask, "Firma", ClearClientRecord)) {
    if (WriteClientRecord(n)) return;
  }
  // Left without confirming, so the stored values replace the typed ones in the shared record.
  ReadClientRecord(n);
}

}  // namespace kob
