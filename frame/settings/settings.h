// The current client's settings, as its configuration file keeps them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kob {

// Places in gSettingsBytes.
enum SettingsByte {
  kVatMode = 3,  // kPricesIncludeVat or kPricesPlusVat
  kTopMargin = 5,
  kLeftMargin = 6,
  kPeriodChoice = 9,
  kSlot1Copies = 10,
  kSlot2Copies = 11,
  kFormPrinterCopies = 12,
  kStandardPrinterCopies = 13,
  kStoredViewOrder = 20,
};
inline constexpr uint8_t kPricesIncludeVat = 0, kPricesPlusVat = 1;

// Places in gSettingsTexts.
enum SettingsText {
  kCurrencyText = 0,
  kUnitText = 1,
  kDefaultForm = 2,
  kVoucherForm = 10,
  kPaymentForm = 11,
  kTransferForm = 12,
  kDebitForm = 13,
  kVatReturnForm = 14,
  kIncomeExpenseForm = 15,
  kCashBookForm = 16,
  kAccountExportFormat = 20,
  kBookingExportFormat = 21,
  kFirstStandardText = 30,
};
inline constexpr int kStandardTextCount = 10;
inline constexpr int kLogoFile = 8;  // in gInputFormTexts

inline std::array<uint8_t, 21> gSettingsBytes;
inline std::array<std::string, 76> gSettingsTexts;
inline bool gInputFormsOn;
inline std::array<std::string, 24> gInputFormTexts;
inline int16_t gGeneralFlags;

// In percent, as text. The dialogs offer the first five.
inline std::array<std::string, 10> gVatRates;
inline constexpr int kOfferedVatRates = 5;
// An index from a damaged record counts as 0.
const std::string& VatRateText(int index);

inline std::string gLayoutAccounts, gLayoutCustomers, gLayoutClients, gLayoutOrders;
inline std::string gLayoutBookings, gLayoutDtaAccounts, gLayoutDtaBookings, gLayoutAssets;

enum class AccountSortOrder : uint8_t { kUnsorted, kByNumber, kByKind };
inline AccountSortOrder gChartSortOrder;

enum class BookingOrder : uint8_t { kByEntry = 1, kByAccount, kByDate };
inline BookingOrder gBookingViewOrder;

// The order transfer: the sister product's directory, and account record numbers by VAT rate and by
// payment kind.
inline std::string gInvoicingPath;
inline std::array<double, 12> gTransferVatAccounts, gTransferMoneyAccounts;

// Three intervals (bookings, DTA orders, assets), then their record counts at the last backup.
inline std::string gBackupDir;
inline bool gAutoBackupOn;
inline std::array<double, 6> gBackupCounters;

// A stored printer choice; the bytes are the platform layer's.
struct PrinterSlot {
  std::string deviceNames, deviceMode;
};
inline PrinterSlot gPrinterStandard, gPrinterSlot1, gPrinterSlot2, gPrinterForm;

inline double gNextBookingNumber, gNextAssetNumber;

// Leaves nothing of the client before.
void SetDefaults();

}  // namespace kob
