/*
 * Maps the items of the main menu to the procedures that run them. The table is fixed at compile
 * time and FindCommand searches it from the top, so a new item needs a row here and no change to
 * the search. RunCommand makes the lookup after the network lock has been taken and SettleRuns has
 * returned, and the commands of the toolbar buttons come the same way.
 */
#include "frame/app/command_table.h"

#include <utility>

#include "books/windows/asset_list.h"
#include "books/windows/asset_register.h"
#include "books/windows/booking_editor.h"
#include "books/windows/dta_accounts.h"
#include "books/windows/dta_bookings.h"
#include "books/windows/dta_diskette.h"
#include "books/windows/dta_lists.h"
#include "books/windows/export_dialog.h"
#include "books/windows/import_dialog.h"
#include "books/windows/journals.h"
#include "books/windows/profit_statement.h"
#include "books/windows/tax_statement.h"
#include "frame/dialogs/about_box.h"
#include "frame/dialogs/backup.h"
#include "frame/dialogs/chart.h"
#include "frame/dialogs/client_data.h"
#include "frame/dialogs/clients.h"
#include "frame/dialogs/settings_dialogs.h"
#include "frame/dialogs/settings_masks.h"
#include "frame/ui/help.h"
#include "output/editor/form_assignment.h"
#include "output/editor/form_editor.h"

namespace kob {
namespace {

// Each procedure takes no arguments and returns nothing, so state handed to it has to be shared,
// like gOrderKind, which RunCommand resets before the lookup. Two items may share a procedure, as
// kBookingJournal and kBookingList do, but an item needs a single row, since a second one would
// never be reached. kQuit has no row because CommandDispatcher answers it before any lookup.
constexpr std::pair<MenuIndex, Command> kMenuCommandTable[] = {
    // Datei
    {MenuIndex::kDeleteData, DeleteDataDialog},
    {MenuIndex::kBackup, BackupCommand},
    {MenuIndex::kBackupSettings, BackupSettingsDialog},
    {MenuIndex::kImport, ImportDialog},
    {MenuIndex::kExport, ExportDialog},
    {MenuIndex::kPrinterSetup, PrinterSetupDialog},

    // Buchungen
    {MenuIndex::kBookings, BookingDialog},
    {MenuIndex::kAssets, AssetRegister},
    {MenuIndex::kChart, ChartDialog},

    // Journale
    {MenuIndex::kBookingJournal, BookingJournal},
    {MenuIndex::kAccountJournal, AccountJournal},
    {MenuIndex::kCashBook, CashBook},
    {MenuIndex::kVatReturn, VatReturnCommand},
    {MenuIndex::kIncomeExpense, IncomeExpenseCommand},
    {MenuIndex::kProfitStatement, ProfitStatementCommand},

    // Listen
    {MenuIndex::kAssetList, ShowAssetList},
    {MenuIndex::kBookingList, BookingJournal},
    {MenuIndex::kChartList, PrintChart},
    {MenuIndex::kDtaAccountList, ShowDtaAccountList},
    {MenuIndex::kDtaBookingList, ShowDtaBookingList},
    {MenuIndex::kClientList, ClientList},

    // DTA
    {MenuIndex::kDtaAccounts, OpenDtaAccountDialog},
    {MenuIndex::kDtaBookings, OpenDtaBookingDialog},
    {MenuIndex::kTransferDiskette, DtaTransferDiskDialog},
    {MenuIndex::kDebitDiskette, DtaDebitDiskDialog},
    {MenuIndex::kPrintTransfers, PrintTransferForms},
    {MenuIndex::kPrintDebits, PrintDebitForms},
    {MenuIndex::kPrintPayments, PrintPaymentForms},

    // Formulare
    {MenuIndex::kFormEditor, FormEditorWindow},

    // Einstellungen
    {MenuIndex::kClients, ClientDialog},
    {MenuIndex::kCurrency, CurrencyDialog},
    {MenuIndex::kVatRates, VatDialog},
    {MenuIndex::kGeneralSettings, GeneralSettingsDialog},
    {MenuIndex::kInputForms, InputFormsDialog},
    {MenuIndex::kFormAssignment, FormAssignDialog},

    // ?
    {MenuIndex::kHelp, HelpContents},
    {MenuIndex::kHelpOnHelp, HelpOnHelp},
    {MenuIndex::kIntroduction, HelpWorkingWith},
    {MenuIndex::kBookingIntroduction, HelpBookingIntro},
    {MenuIndex::kDepreciationIntroduction, HelpDepreciation},
    {MenuIndex::kDataOverview, DataOverview},
    {MenuIndex::kAbout, AboutBox},
};

}  // namespace

Command FindCommand(MenuIndex index) {
  for (const auto& [item, command] : kMenuCommandTable) {
    if (item == index) return command;
  }
  // RunCommand tests for this null and runs nothing, yet still saves the counters and closes the
  // files, so an item without a row is no error.
  return nullptr;
}

}  // namespace kob
