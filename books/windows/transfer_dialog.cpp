#include "books/windows/transfer_dialog.h"

#include "books/records/booking_list.h"
#include "books/rules/order_transfer.h"
#include "dirchooser/list_dir.h"
#include "frame/base/dates.h"
#include "frame/base/directories.h"
#include "frame/base/numbers.h"
#include "frame/base/restore.h"
#include "frame/base/strings.h"
#include "frame/settings/config.h"
#include "frame/settings/import_settings.h"
#include "frame/store/account_record.h"
#include "frame/store/run_record.h"
#include "frame/ui/account_choice.h"
#include "frame/ui/dialog.h"
#include "output/lists/list_window.h"
#include "platform/alert.h"
#include "platform/paths.h"

namespace kob {
namespace {

enum : ControlId {
  kFirstPeriod = 100,
  kDate = 105,
  kToday = 107,
  kOk = 109,
  kHelp,
  kCancel,
  kCompleted = 115,
  kInvoiced,
  kBookingAccounts = 120,
  kMoneyAccounts,
  kDirectory = 123,
  kRates = 125,
  kPayments,
  kDirectoryBox,
};
constexpr int kPeriodKinds = 5;

constexpr Control kTransferControls[] = {
    GroupBox("von welchem Abschlußdatum"_ansi, {10, 0, 190, 225}),
    Radio(kFirstPeriod, "&alle Aufträge"_ansi, {25, 25, 155, 20}),
    Radio(kFirstPeriod + 1, "dieses &Jahr", {25, 50, 155, 20}),
    Radio(kFirstPeriod + 2, "dieses &Quartal", {25, 75, 155, 20}),
    Radio(kFirstPeriod + 3, "diesen &Monat", {25, 100, 155, 20}),
    Radio(kFirstPeriod + 4, "nur &Heute", {25, 125, 155, 20}),
    Label("Bezugsdatum:", {15, 160, 90, 15}, Align::kRight),
    Edit(kDate, {110, 155, 80, 25}),
    Button(kToday, "", {15, 185, 175, 25}),
    GroupBox("Status der Aufträge"_ansi, {205, 0, 290, 75}),
    CheckBox(kCompleted, "ab&geschlossen (Bezahlt)", {215, 25, 180, 20}),
    CheckBox(kInvoiced, "Rechnung gedruckt", {215, 50, 180, 20}),
    GroupBox("für jeden MwSt-Satz Buchkonto festlegen"_ansi, {205, 75, 290, 70}),
    Label("für MwSt Satz:"_ansi, {215, 95, 85, 15}, Align::kRight),
    DropDown(kRates, {215, 115, 90, 150}),
    Label("Buchkonto", {330, 95, 125, 15}, Align::kCentre),
    DropDown(kBookingAccounts, {315, 115, 170, 150}),
    GroupBox("bei welcher Zahlungsart welches Geldkonto ?", {205, 150, 290, 75}),
    Label("für Zahlungsart"_ansi, {215, 175, 120, 15}),
    DropDown(kPayments, {215, 195, 140, 150}),
    Label("Geldkonto", {365, 175, 120, 15}, Align::kCentre),
    DropDown(kMoneyAccounts, {360, 195, 125, 150}),
    {ControlKind::kGroupBox, kDirectoryBox, "", {10, 230, 485, 60}},
    Button(kDirectory, "", {35, 255, 425, 25}),
    DefaultButton(kOk, "&OK", {10, 300, 105, 35}),
    HelpButton(kHelp, "&Hilfe", {205, 300, 105, 35}),
    CancelButton(kCancel, "&Abbruch", {385, 300, 105, 35}),
};

// A list of cases (VAT rates, payment kinds) beside the account of the case selected.
struct AccountAssignment {
  ControlId caseBox, accountBox;
  AccountChoiceMode mode;
  std::span<double> accounts;  // by case
  int shownCase = 0;
};
constexpr int kAllCases = 0, kFirstCase = 1;

void ShowCase(AccountAssignment& assignment, int index) {
  assignment.shownCase = index;
  SelectEntry(assignment.caseBox, index);
  const int32_t record = std::max(Truncate(assignment.accounts[index]), 0);
  const bool money = assignment.mode == AccountChoiceMode::kMoneyAccounts;
  SelectEntry(assignment.accountBox,
              money ? MoneyAccountChoiceIndex(record) : AccountChoiceIndex(record));
}

void ShowAssignment(AccountAssignment& assignment, std::vector<std::string> cases) {
  cases.insert(cases.begin(), "für alle"_ansi);
  SetEntries(assignment.caseBox, cases);
  FillAccountChoiceList(assignment.mode, ControlKind::kDropDown, assignment.accountBox);
  ShowCase(assignment, assignment.accounts[kFirstCase] == kNoRecord ? kAllCases : kFirstCase);
}

void TakeShownAccount(AccountAssignment& assignment) {
  const bool chosen = SelectedEntry(assignment.accountBox) != kNoSelection;
  assignment.accounts[assignment.shownCase] =
      chosen ? SelectedAccount(assignment.mode, assignment.accountBox) : kNoRecord;
}

void ChangeCase(AccountAssignment& assignment) {
  TakeShownAccount(assignment);
  ShowCase(assignment, SelectedOrFirst(assignment.caseBox));
}

// "für alle" overrides the other cases only when the dialog ends on it.
void FinishAssignment(AccountAssignment& assignment) {
  TakeShownAccount(assignment);
  if (assignment.shownCase != kAllCases) return;
  std::ranges::fill(assignment.accounts.subspan(kFirstCase), assignment.accounts[kAllCases]);
}

// The accounts by case as they would be if the dialog ended now.
std::vector<double> FinishedAccounts(const AccountAssignment& assignment) {
  std::vector<double> accounts(assignment.accounts.begin(), assignment.accounts.end());
  AccountAssignment finished = assignment;
  finished.accounts = accounts;
  FinishAssignment(finished);
  return accounts;
}

std::vector<std::string> RateCases() {
  std::vector<std::string> cases;
  for (int i = 0; i < kOfferedVatRates; ++i) cases.push_back(gVatRates[i] + " %");
  return cases;
}

std::vector<std::string> PaymentCases() {
  constexpr int kKindsWithPer = 7;
  std::vector<std::string> cases(std::begin(kPaymentKinds), std::end(kPaymentKinds));
  for (int i = 0; i < kKindsWithPer; ++i) cases[i].insert(0, "per ");
  return cases;
}

void ShowDirectory() {
  SetControlText(kDirectory, ReplaceAll(ReadablePath(gInvoicingPath), "&", "&&"));
}

void ChooseDirectory() {
  constexpr int32_t kUnusedArgument = 55;  // the chooser takes one and looks at none
  const std::string chosen = Trim(LIST_DIR(kUnusedArgument));
  if (!chosen.empty()) gInvoicingPath = chosen;
  ShowDirectory();
}

void CheckStatus(ControlId box) {
  for (const ControlId id : {kCompleted, kInvoiced}) SetChecked(id, id == box);
}

// A date written short must be confirmed again as it is read in full.
bool AcceptDate(std::string& earlier) {
  const std::optional<Date> typed = ControlDate(kDate, earlier);
  if (!typed) return false;
  earlier = DateText(*typed);
  if (earlier == ControlText(kDate)) return true;
  Beep();
  SetControlText(kDate, earlier);
  return false;
}

std::string ProductName(SisterProduct product) {
  return product == SisterProduct::kInvoicing ? "KOB-Faktura" : "KOB-Kasse";
}

const char* KindName() {
  return gOrderKind == OrderKind::kPurchases ? "Bestellungen" : "Aufträge"_ansi;
}

// Opening the files of a directory without them would create them there, empty; reading a file
// cut short would book its orders without their lines.
bool HoldsData(SisterProduct product) {
  const std::string directory = Trim(gInvoicingPath);
  if (!HoldsOrders(directory, product)) {
    Alert(AlertIcon::kExclamation,
          "Im Verzeichnis|" + ReadablePath(directory) + "|liegen keine " + KindName() + " von " +
              ProductName(product) + "!|Bitte wählen Sie das Verzeichnis der Daten."_ansi,
          1, " &OK ");
    return false;
  }
  const std::optional<std::string> unsound = UnsoundSisterFile(directory, product);
  if (!unsound) return true;
  Alert(AlertIcon::kExclamation,
        "Im Verzeichnis|" + ReadablePath(directory) + "|fehlt die Datei " + *unsound +
            ", oder sie ist unvollständig!|Ich kann nichts übernehmen."_ansi,
        1, " &OK ");
  return false;
}

void OpenSisterProduct(SisterProduct product) {
  gSisterMasterDir = gSisterOrderDir = Trim(gInvoicingPath);
  if (product == SisterProduct::kInvoicing) {
    ReadImportSettings(JoinPath(gSisterMasterDir, "KOBFAKT.CFG"));
    OpenOrderFiles();
    OpenOrderLineFiles();
  } else {
    ReadImportSettings(JoinPath(gSisterMasterDir, "KOBKASSE.CFG"));
    OpenTillReceiptFiles();
    OpenTillLineFiles();
  }
  OpenCustomerFile();
  OpenArticleFile();
  OpenDirectArticleFile();
}

void CloseSisterProduct() {
  for (const RecordFile file : {kCustomerFile, kArticleFile, kDirectArticleFile, kOrderFile,
                                kOrderExtraFile, kOrderLineFile, kOrderLineExtraFile}) {
    CloseFile(file.channel);
  }
}

TransferSelection ShownSelection() {
  const PeriodKind period{CheckedAmong(kFirstPeriod, kPeriodKinds)};
  return {DateFilter(PeriodKey(period, SplitDateText(ControlText(kDate)))), IsChecked(kInvoiced)};
}

// Every rate that the orders due are booked at needs a booking account; without one a sale would
// count as a purchase.
bool CoversDueRates(SisterProduct product, const AccountAssignment& byRate) {
  const std::vector<double> accounts = FinishedAccounts(byRate);
  const Restore ownRates(gVatRates);
  const Restore ownPriceMode(gSettingsBytes[kVatMode]);
  std::vector<int> rates;
  const bool read = Succeeds([&] {
    OpenSisterProduct(product);
    rates = RatesOfDueOrders(ShownSelection());
  });
  CloseSisterProduct();
  if (!read) {
    Tell(Message::kSevereError);
    return false;
  }
  for (const int rate : rates) {
    if (FitsMode(Truncate(accounts[rate + kFirstCase]), AccountChoiceMode::kBookingAccounts)) {
      continue;
    }
    Alert(AlertIcon::kExclamation,
          "Für den MwSt-Satz "_ansi + gVatRates[rate] + " % ist kein Buchkonto festgelegt!|" +
              "Bitte wählen Sie eines, für diesen Satz oder \"für alle\"."_ansi,
          1, " &OK ");
    return false;
  }
  return true;
}

Window OpenTransferDialog(SisterProduct product) {
  const std::string name = ProductName(product);
  const std::string title = KindName() + (" aus " + name) + " übernehmen"_ansi;
  Window dialog = OpenDialog({title, {70, 5, 513, 384}, -13}, kTransferControls);
  SetChecked(kFirstPeriod + gSettingsBytes[kPeriodChoice]);
  for (const ControlId id : {kDate, kToday}) SetControlText(id, TodayText());
  CheckStatus(kCompleted);
  SetControlText(kDirectoryBox, "Verzeichnis von " + name + " (wo sind die Daten?)");
  ShowDirectory();
  FocusControl(kOk);
  return dialog;
}

// The accounts and the directory go into the settings once the user confirms them; "Abbruch" keeps
// none of what was changed.
std::optional<TransferSelection> AskTransferSelection(SisterProduct product) {
  const auto vatAccounts = gTransferVatAccounts, moneyAccounts = gTransferMoneyAccounts;
  const std::string directory = gInvoicingPath;
  std::string date = TodayText();
  AccountAssignment byRate{kRates, kBookingAccounts, AccountChoiceMode::kBookingAccounts,
                           gTransferVatAccounts};
  AccountAssignment byPayment{kPayments, kMoneyAccounts, AccountChoiceMode::kMoneyAccounts,
                              gTransferMoneyAccounts};
  ShowAssignment(byRate, RateCases());
  ShowAssignment(byPayment, PaymentCases());
  const bool accepted = RunDialog("KOB-Faktura", [&](ControlId id) {
    if (id == kToday) SetControlText(kDate, TodayText());
    if (id == kCompleted || id == kInvoiced) CheckStatus(id);
    if (id == kRates) ChangeCase(byRate);
    if (id == kPayments) ChangeCase(byPayment);
    if (id == kDirectory) ChooseDirectory();
    const bool ok =
        id == kOk && AcceptDate(date) && HoldsData(product) && CoversDueRates(product, byRate);
    return ok ? Then::kClose : Then::kStay;
  });
  if (!accepted) {
    gTransferVatAccounts = vatAccounts;
    gTransferMoneyAccounts = moneyAccounts;
    gInvoicingPath = directory;
    return std::nullopt;
  }
  FinishAssignment(byRate);
  FinishAssignment(byPayment);
  return ShownSelection();
}

TransferOutcome TransferUnderHourglass(SisterProduct product, const TransferSelection& selection) {
  const Hourglass busy;
  return TransferOrders(product, selection);
}

constexpr size_t kOrdersNamed = 8;

// The orders that a run left as they were, each named once.
void TellWhatStaysOpen(const TransferOutcome& outcome) {
  std::string text;
  if (outcome.unpaid > 0) {
    const bool one = outcome.unpaid == 1;
    text += std::to_string(outcome.unpaid) + (one ? " Rechnung ist" : " Rechnungen sind") +
            " noch nicht ganz bezahlt.|Ich übernehme sie, sobald sie bezahlt "_ansi +
            (one ? "ist." : "sind.") + "| |";
  }
  if (!outcome.refused.empty()) {
    text += "Diese Aufträge kann ich nicht buchen:|"_ansi;
    for (size_t i = 0; i < std::min(outcome.refused.size(), kOrdersNamed); ++i) {
      text += ReplaceAll(outcome.refused[i], "|", "!") + "|";
    }
    if (outcome.refused.size() > kOrdersNamed) {
      text += "... (" + std::to_string(outcome.refused.size()) + " insgesamt)|";
    }
    text += "Sie bleiben offen, bis sie berichtigt sind.| |";
  }
  if (!text.empty()) Alert(AlertIcon::kInformation, text.substr(0, text.size() - 2), 1, " &OK ");
}

// A run cut short may have left an order marked without its bookings in a directory that cannot
// be reached now: the user says whether to go on all the same. Enter chooses to wait.
bool MayLeaveAnUnfinishedTransfer() {
  const std::optional<std::string> directory = UnreachableInterruptedTransfer();
  if (!directory) return true;
  const bool goOn =
      Alert(AlertIcon::kQuestion,
            "Die letzte Übernahme aus dem Verzeichnis| |"_ansi + ReadablePath(*directory) +
                "| |wurde nicht fertig, und ich kann es nicht erreichen.|"
                "Dort ist vielleicht ein Auftrag als übernommen|"_ansi
                "markiert, ohne gebucht zu sein.| |Soll ich trotzdem beginnen?",
            2, " &Ja | &Nein ") == 1;
  if (goOn) AbandonInterruptedTransfer();
  return goOn;
}

}  // namespace

void SisterOrderImport(SisterProduct product) {
  const Window dialog = OpenTransferDialog(product);
  const auto selection = AskTransferSelection(product);
  if (!selection || !MayLeaveAnUnfinishedTransfer() ||
      !MayBeginRun(RunKind::kTransfer, IsTransferNote)) {
    return;
  }
  bool settled = false;
  if (!Succeeds(WriteConfig) || !Succeeds([&] { settled = FinishInterruptedTransfer(); })) {
    return Tell(Message::kNotSaved);
  }
  // Its directory went out of reach just now, which the user has been told.
  if (!settled) return;
  // The sister product's rates hold for the list too, which can print the orders' sums.
  const Restore ownRates(gVatRates);
  const Restore ownPriceMode(gSettingsBytes[kVatMode]);
  OpenSisterProduct(product);
  const TransferOutcome outcome = TransferUnderHourglass(product, *selection);
  TellWhatStaysOpen(outcome);
  ShowRecordList(outcome.booked, kBookingListFileName, ListKind::kOrders, ListMode::kView,
                 "Aufträge, die gebucht wurden!"_ansi, gLayoutOrders);
  CloseSisterProduct();
}

}  // namespace kob
