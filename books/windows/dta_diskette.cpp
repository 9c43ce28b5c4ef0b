#include "books/windows/dta_diskette.h"

#include <vector>

#include "books/rules/dtaus.h"
#include "books/windows/dta_lists.h"
#include "frame/base/strings.h"
#include "frame/ui/dialog.h"
#include "output/forms/print_job.h"
#include "platform/alert.h"
#include "platform/paths.h"

namespace kob {
namespace {

enum : ControlId { kWrite = 100, kShow = 101, kVoucher = 102, kClose = 103 };

// Wide enough for the title of the transfer dialog. The close box and Esc close it, too.
constexpr int kDialogWidth = 340, kIndent = (kDialogWidth - 296) / 2;
constexpr Control kDisketteControls[] = {
    Button(kWrite, "DTA-Diskette erstellen", {kIndent + 50, 35, 180, 35}),
    Button(kShow, "DTA-Buchungen ansehen", {kIndent + 50, 80, 180, 35}),
    Button(kVoucher, "DTA-Belegzettel erstellen", {kIndent + 50, 135, 180, 35}),
    CancelButton(kClose, "&Schließen (OK)"_ansi, {kIndent + 50, 215, 180, 35}),
    GroupBox("DTA", {kIndent + 20, 5, 240, 185}),
};

struct DisketteKind {
  DtausKind kind;
  const char* title;
};

bool IsSelected(DtausKind kind, const DtaBookingRecord& order) {
  const bool debit = order.flags.Has(kDtaDebit);
  return order.nummer >= 0 && !order.flags.Has(kDtaExecuted) &&
         debit == (kind == DtausKind::kDebits);
}

std::vector<int32_t> OpenOrders(DtausKind kind) {
  const Hourglass busy;
  std::vector<int32_t> orders;
  ForEachRecord<DtaBookingRecord>(kDtaBookingFile, [&](int32_t n, const DtaBookingRecord& order) {
    if (IsSelected(kind, order)) orders.push_back(n);
  });
  return orders;
}

// The orders as they are stored, or nothing after telling the user which of them cannot go.
std::optional<std::vector<DtaBookingRecord>> CheckedOrders(std::span<const int32_t> selected) {
  std::vector<DtaBookingRecord> orders;
  for (const int32_t n : selected) {
    ReadDtaBookingRecord(n);
    if (const std::optional<std::string> fault = DtausFault(gDtaBookingRec)) {
      Alert(AlertIcon::kExclamation,
            "Die DTA-Buchung Nr. " + std::to_string(n) + " (" + Trim(gDtaBookingRec.party.name) +
                ") kann nicht zur Bank:| |" + *fault + "| |Ich habe nichts geschrieben.",
            1, "&OK");
      return std::nullopt;
    }
    orders.push_back(gDtaBookingRec);
  }
  return orders;
}

// The buttons of the drive prompt, counted from 1.
enum DriveAnswer { kDriveA = 1, kDriveB, kNoDrive };

// Answers the path of the diskette's file, or nothing when the user cancels.
std::optional<std::string> AskForDrive() {
  const int drive = Alert(AlertIcon::kExclamation,
                          "Ich erstelle die Datenträgeraustasch Diskette!| |"_ansi
                          "Legen Sie nun eine formatierte Diskette in ein|"
                          "Laufwerk und klicken Sie den entsprechenden|"
                          "Laufwerksbuchstaben an oder wählen Abbruch.|"_ansi,
                          kNoDrive, " Laufwerk &A: | Laufwerk &B: | Abb&ruch ");
  if (drive != kDriveA && drive != kDriveB) return std::nullopt;
  return std::string(drive == kDriveA ? "A:\\" : "B:\\") + kDtausDisketteName;
}

bool SetExecuted(int32_t n, bool executed) {
  ReadDtaBookingRecord(n);
  gDtaBookingRec.flags.Set(kDtaExecuted, executed);
  return SaveDtaBookingRecord(n) == SaveResult::kSaved;
}

// Marks every order or none, after telling the user, and answers which. Orders marked in part would
// never go again, and the next file of the day would replace the only copy that holds them.
bool MarkExecuted(std::span<const int32_t> selected) {
  for (size_t marked = 0; marked < selected.size(); ++marked) {
    if (SetExecuted(selected[marked], true)) continue;
    for (const int32_t n : selected.first(marked)) SetExecuted(n, false);
    return false;
  }
  return true;
}

// Answers whether the file was written. The orders are marked only once it is whole; a failed copy
// to the diskette leaves them marked, since the client's copy holds everything. The sums stay those
// of the last file written, for its voucher.
bool DtausWriter(DtausKind kind, std::span<const int32_t> selected) {
  const auto orders = CheckedOrders(selected);
  if (!orders) return false;
  const std::optional<std::string> diskette = AskForDrive();
  if (!diskette) return false;
  const std::string name = DatedDtausCopy(kind, Today());
  const DtausFile file = MakeDtausFile(kind, *orders, Today());
  const std::string copy = DataFilePath(name);
  ReplaceFile(copy, file.bytes);
  if (!MarkExecuted(selected)) return false;
  gDtausFileName = name;
  gDtausCount = file.totals.count;
  gDtausSumAmounts = static_cast<double>(file.totals.cents) / 100;
  gDtausSumAccounts = static_cast<double>(file.totals.accounts);
  gDtausSumBankCodes = static_cast<double>(file.totals.bankCodes);
  if (CopyFile(copy, *diskette) < 1) Tell(Message::kNotSaved);
  return true;
}

void PrintVoucher(int32_t firstOrder) {
  ReadDtaBookingRecord(firstOrder);
  PrintFormJob(gPrinterStandard, "DTA-Belegzettel", gSettingsTexts[kVoucherForm]);
}

void DtaDiskDialog(const DisketteKind& kind) {
  OpenDtaBookingFile();
  const std::vector<int32_t> selected = OpenOrders(kind.kind);
  if (selected.empty()) {
    Tell(Message::kNoDtaBookings);
    return CloseFile(kDtaBookingFile.channel);
  }
  Window dialog = OpenDialog({kind.title, {70, 5, kDialogWidth, 296}, 13}, kDisketteControls);
  FocusControl(kWrite);
  bool written = false;
  RunDialog("", [&](ControlId id) {
    if (id == kWrite) written = DtausWriter(kind.kind, selected) || written;
    if (id == kShow) DtaBookingList(selected);
    if (id == kVoucher && written) PrintVoucher(selected.front());
    if (id == kVoucher && !written) Tell(Message::kDisketteFirst);
    return Then::kStay;
  });
  dialog.Close();
  CloseFile(kDtaBookingFile.channel);
}

}  // namespace

void DtaTransferDiskDialog() {
  DtaDiskDialog({DtausKind::kTransfers, "DTA-Überweisungsdisk erstellen"_ansi});
}

void DtaDebitDiskDialog() { DtaDiskDialog({DtausKind::kDebits, "DTA-Lastschriftdisk erstellen"}); }

}  // namespace kob
