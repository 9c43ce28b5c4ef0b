#include "books/windows/dta_diskette.h"

#include <vector>

#include "books/rules/dtaus.h"
#include "books/windows/dta_lists.h"
#include "books/windows/dtaus_run.h"
#include "frame/base/directories.h"
#include "frame/base/strings.h"
#include "frame/store/run_record.h"
#include "frame/ui/dialog.h"
#include "output/forms/print_job.h"
#include "platform/alert.h"
#include "platform/folders.h"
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

// The selected orders that are still open, as they are stored; nothing after telling the user
// which of them cannot go.
struct Batch {
  std::vector<int32_t> numbers;
  std::vector<DtaBookingRecord> orders;
};

std::optional<Batch> CheckedOrders(DtausKind kind, std::span<const int32_t> selected) {
  Batch batch;
  for (const int32_t n : selected) {
    if (!ReadDtaBookingRecord(n) || !IsSelected(kind, gDtaBookingRec)) continue;
    if (const std::optional<std::string> fault = DtausFault(gDtaBookingRec)) {
      Alert(AlertIcon::kExclamation,
            "Die DTA-Buchung Nr. " + std::to_string(n) + " (" + Trim(gDtaBookingRec.party.name) +
                ") kann nicht zur Bank:| |" + *fault + "| |Ich habe nichts geschrieben.",
            1, "&OK");
      return std::nullopt;
    }
    batch.numbers.push_back(n);
    batch.orders.push_back(gDtaBookingRec);
  }
  if (batch.numbers.empty()) Tell(Message::kNoDtaBookings);
  return batch.numbers.empty() ? std::nullopt : std::optional(batch);
}

// The buttons of the drive prompt, counted from 1.
enum DriveAnswer { kDriveA = 1, kDriveB, kNoDrive };

// Answers the path of the diskette's file, or nothing when the user cancels.
std::optional<std::string> AskForDrive(const std::string& lead) {
  const int drive = Alert(AlertIcon::kExclamation,
                          lead +
                              "Legen Sie nun eine formatierte Diskette in ein|"
                              "Laufwerk und klicken Sie den entsprechenden|"
                              "Laufwerksbuchstaben an oder wählen Abbruch.|"_ansi,
                          kNoDrive, " Laufwerk &A: | Laufwerk &B: | Abb&ruch ");
  if (drive != kDriveA && drive != kDriveB) return std::nullopt;
  return std::string(drive == kDriveA ? "A:\\" : "B:\\") + kDtausDisketteName;
}

constexpr const char* kWriting = "Ich erstelle die Datenträgeraustasch Diskette!| |"_ansi;

// The client's copy stays whatever becomes of the diskette, and the user is told where it is.
bool CopyToDiskette(std::string_view name, std::string_view diskette) {
  if (CopyFile(DataFilePath(name), diskette) > 0) return true;
  Tell(Message::kNotSaved);
  const bool kept = FileExists(DataFilePath(name));
  Alert(AlertIcon::kExclamation,
        "Die Datei " + std::string(name) + " ist nicht auf der Diskette.|" +
            (kept ? "Sie steht im Verzeichnis| |" : "Ich finde sie nicht mehr im Verzeichnis| |") +
            ReadablePath(gClientDir) + "| |Ich biete sie Ihnen wieder an.",
        1, "&OK");
  return false;
}

// Answers whether a copy on a diskette is whole; the run ends only then.
bool WriteDisketteAgain(std::string_view name, const std::string& lead) {
  const std::optional<std::string> diskette = AskForDrive(lead);
  if (!diskette || !CopyToDiskette(name, *diskette)) return false;
  const std::optional<DtausRun> run = UnendedDtausRun();
  if (run && run->copy == name) EndDtausRun();
  return true;
}

// The first name of the day that no earlier file has.
std::optional<std::string> FreeDatedCopy(DtausKind kind, Date today) {
  for (int n = 0; n < kDtausCopiesADay; ++n) {
    std::string name = DatedDtausCopy(kind, today, n);
    if (!FileExists(DataFilePath(name))) return name;
  }
  Alert(AlertIcon::kExclamation,
        "Heute sind schon " + std::to_string(kDtausCopiesADay) +
            " DTA-Dateien dieser Art geschrieben.| |Ich habe nichts geschrieben.",
        1, "&OK");
  return std::nullopt;
}

void SetWriterState(std::string_view name, const DtausTotals& totals) {
  gDtausFileName = name;
  gDtausCount = totals.count;
  gDtausSumAmounts = static_cast<double>(totals.cents) / 100;
  gDtausSumAccounts = static_cast<double>(totals.accounts);
  gDtausSumBankCodes = static_cast<double>(totals.bankCodes);
}

enum class Settled { kDone, kWaits, kFailed };

Settled Ended() {
  EndDtausRun();
  return Settled::kDone;
}

// A run cut short while it marked is undone. One whose orders were all marked is never undone:
// when the user may be asked, its file is offered for the diskette until a copy is whole or the
// user plainly declines. A run that is not done would be hidden by a new one.
Settled SettleUnendedRun(bool mayAsk) {
  std::optional<DtausRun> run = UnendedDtausRun();
  // A note that cannot be used has been told of, and a new run asks before it begins over it.
  if (!run) return Settled::kDone;
  const std::string unfinished =
      "Die DTA-Diskette " + run->copy + " wurde zuletzt nicht fertig.| |";
  if (run->step == DtausStep::kMarking && IsWhole(*run)) NoteMarksOnTheDisk(*run);
  if (run->step == DtausStep::kMarking) {
    if (!UndoDtausRun(*run)) return Settled::kFailed;
    Alert(AlertIcon::kInformation,
          unfinished +
              "Ich habe die Datei gelöscht; ihre Aufträge sind wieder|"_ansi
              "offen und gehen mit der nächsten Diskette."_ansi,
          1, "&OK");
    return Settled::kDone;
  }
  if (!mayAsk) return Settled::kWaits;
  const std::optional<std::string> diskette =
      AskForDrive(unfinished +
                  "Die Datei ist vollständig beim Mandanten, und ihre|"_ansi
                  "Aufträge sind als ausgeführt markiert.| |"_ansi);
  // A copy that failed has said so, and the file stays offered.
  if (diskette) return CopyToDiskette(run->copy, *diskette) ? Ended() : Settled::kWaits;
  const bool later = Alert(AlertIcon::kQuestion,
                           "Die Datei " + run->copy +
                               " ist vielleicht noch nicht auf der Diskette.| |"
                               "Soll ich sie Ihnen später noch einmal anbieten?"_ansi,
                           1, " &Ja | &Nein ") == 1;
  return later ? Settled::kWaits : Ended();
}

// Answers the name of the file written. The file is whole before the first order is marked, and the
// run is undone when an order cannot be marked. A failed copy to the diskette leaves the orders
// marked, since the client's copy holds everything, and the run waits for a copy that is whole.
// The sums stay those of the last file written, for its voucher.
std::optional<std::string> DtausWriter(DtausKind kind, std::span<const int32_t> selected) {
  if (SettleUnendedRun(true) != Settled::kDone || !MayBeginRun(RunKind::kDiskette, IsDtausNote)) {
    return std::nullopt;
  }
  const Date today = Today();
  const std::optional<Batch> batch = CheckedOrders(kind, selected);
  if (!batch) return std::nullopt;
  const std::optional<std::string> name = FreeDatedCopy(kind, today);
  if (!name) return std::nullopt;
  const std::optional<std::string> diskette = AskForDrive(kWriting);
  if (!diskette) return std::nullopt;
  const DtausFile file = MakeDtausFile(kind, batch->orders, today);
  DtausRun run{*name, DtausStep::kMarking, {}};
  for (size_t i = 0; i < batch->numbers.size(); ++i) {
    run.orders.push_back({batch->numbers[i], batch->orders[i].flags});
  }
  NoteDtausRun(run);
  try {
    ReplaceFile(DataFilePath(*name), file.bytes);
  } catch (const RunTimeError&) {
    UndoDtausRun(run);
    throw;
  }
  if (!MarkAll(run)) {
    UndoDtausRun(run);
    return std::nullopt;
  }
  NoteMarksOnTheDisk(run);
  SetWriterState(*name, file.totals);
  if (CopyToDiskette(*name, *diskette)) EndDtausRun();
  if (const std::string first = DatedDtausCopy(kind, today); *name != first) {
    Alert(AlertIcon::kInformation,
          "Die DTA-Datei " + first +
              " von heute bleibt erhalten.|Die Datei dieser Diskette heißt "_ansi + *name + '.',
          1, "&OK");
  }
  return name;
}

void PrintVoucher(int32_t firstOrder) {
  ReadDtaBookingRecord(firstOrder);
  PrintFormJob(gPrinterStandard, "DTA-Belegzettel", gSettingsTexts[kVoucherForm]);
}

void DtaDiskDialog(const DisketteKind& kind) {
  SettleDtausRun(true);
  OpenDtaBookingFile();
  const std::vector<int32_t> selected = OpenOrders(kind.kind);
  if (selected.empty()) {
    Tell(Message::kNoDtaBookings);
    return CloseFile(kDtaBookingFile.channel);
  }
  Window dialog = OpenDialog({kind.title, {70, 5, kDialogWidth, 296}, 13}, kDisketteControls);
  FocusControl(kWrite);
  // Once the file is written, the button writes the diskette again.
  std::optional<std::string> written;
  RunDialog("DTA-Diskette", [&](ControlId id) {
    if (id == kWrite && written) {
      WriteDisketteAgain(*written, kWriting);
    } else if (id == kWrite) {
      written = DtausWriter(kind.kind, selected);
    }
    if (id == kShow) DtaBookingList(selected);
    if (id == kVoucher && written) PrintVoucher(selected.front());
    if (id == kVoucher && !written) Tell(Message::kDisketteFirst);
    return Then::kStay;
  });
  dialog.Close();
  CloseFile(kDtaBookingFile.channel);
}

}  // namespace

void SettleDtausRun(bool mayAsk) {
  if (ReadRunNote(RunKind::kDiskette).state != NoteState::kOwn) return;
  const bool wasOpen = IsOpen(kDtaBookingFile.channel);
  if (!wasOpen) OpenDtaBookingFile();
  // The user has been told why not.
  if (SettleUnendedRun(mayAsk) == Settled::kFailed) throw RunTimeError(LastError());
  if (!wasOpen) CloseFile(kDtaBookingFile.channel);
}

void DtaTransferDiskDialog() {
  DtaDiskDialog({DtausKind::kTransfers, "DTA-Überweisungsdisk erstellen"_ansi});
}

void DtaDebitDiskDialog() { DtaDiskDialog({DtausKind::kDebits, "DTA-Lastschriftdisk erstellen"}); }

}  // namespace kob
