// The menus of all windows. An item's index in its array is its command, so the arrays only grow at
// their ends.
#pragma once

#include <string>
#include <vector>

namespace kob {

using Menu = std::vector<std::string>;

extern const Menu gMainMenu, gRecordMenu, gBookingMenu, gAssetMenu, gEditorMenu, gListMenu;

// The commands of the main menu.
enum class MenuIndex {
  kDeleteData = 1,
  kBackup = 3,
  kBackupSettings = 4,
  kImport = 6,
  kExport = 7,
  kPrinterSetup = 9,
  kQuit = 11,
  kBookings = 14,
  kAssets = 16,
  kChart = 18,
  kBookingJournal = 21,
  kAccountJournal = 23,
  kCashBook = 25,
  kVatReturn = 27,
  kIncomeExpense = 29,
  kProfitStatement = 31,
  kBookingList = 34,
  kAssetList = 36,
  kChartList = 38,
  kDtaAccountList = 40,
  kDtaBookingList = 42,
  kClientList = 44,
  kDtaAccounts = 47,
  kDtaBookings = 49,
  kTransferDiskette = 51,
  kDebitDiskette = 53,
  kPrintTransfers = 55,
  kPrintDebits = 57,
  kPrintPayments = 59,
  kFormEditor = 62,
  kClients = 65,
  kCurrency = 67,
  kVatRates = 69,
  kFormAssignment = 71,
  kGeneralSettings = 73,
  kInputForms = 75,
  kHelp = 80,
  kHelpOnHelp = 81,
  kIntroduction = 83,
  kBookingIntroduction = 84,
  kDepreciationIntroduction = 85,
  kDataOverview = 87,
  kAbout = 89,
};

}  // namespace kob
