/*
 * Puts the global settings into a known start state and gives bounded access to the VAT rates.
 * SetDefaults assigns the globals one after another and takes the longer values from the file name
 * table and the column layouts kept here. Paths are composed from gDataRootDir and gWindowsDir at
 * the moment of the call, so both have to be set before it, and a later change to either does not
 * reach them.
 */
#include "frame/settings/settings.h"

#include "frame/base/date_filter.h"
#include "frame/base/dates.h"
#include "frame/base/directories.h"
#include "frame/base/numbers.h"
#include "platform/text.h"

namespace kob {
namespace {

// Holds bare names, since the data root is known only at run time. A place in gSettingsTexts that
// is not listed stays empty unless SetDefaults sets it by itself.
constexpr std::pair<SettingsText, const char*> kDefaultFiles[] = {
    {kDefaultForm, ".FOR"},
    {kVoucherForm, "DTABEL.FOR"},
    {kPaymentForm, "Zahlsch.FOR"},
    {kTransferForm, "Ueberw.FOR"},
    {kDebitForm, "Lastsch.FOR"},
    {kVatReturnForm, "Ums_For.FOR"},
    {kIncomeExpenseForm, "Ein_Aus.FOR"},
    {kCashBookForm, "EA_KASS.FOR"},
    {kAccountExportFormat, "Konten.EXP"},
    {kBookingExportFormat, "Buchen.EXP"},
};

// Adjacent literals join with nothing between them, so a split layout has to break right before a
// bracket.
void SetDefaultLayouts() {
  gLayoutAccounts = "[1][-4]Pos[-6]Ko_Nummer[30]Ko_Bezeichnung[9]Ko_Art[5]Ko_MwSt[5]Ko_Privat";
  gLayoutCustomers =
      "[1][-5]Pos[-10]K_Nummer[30]K_Firma[30]K_Name[20]K_Vorname[30]K_Strasse[9]K_Plz[30]K_Ort"
      "[15]K_Telefon[15]K_Telefax";
  gLayoutClients =
      "[1][-5]Pos[-10]Ma_Nummer[30]Ma_Name1[30]Ma_Name2[30]Ma_Strasse[30]Ma_Ort[15]Ma_Telefon"
      "[15]Ma_Telefax";
  gLayoutOrders =
      "[1][-5]Pos[-10]A_Nummer[20]A_Status[20]A_Versandart[20]A_Bestellart[-12]A_Beglichen"
      "[-12]A_Offen[11]A_BearDatum";
  gLayoutBookings =
      "[1][-4]Pos[5]B_Datum[-4]B_Nummer[12]B_Konto[18]B_Buchungstext[-6]B_MwSt[-7]B_Netto"
      "[-7]B_Brutto";
  gLayoutDtaAccounts =
      "[1][-5]Pos[27]DK_Name[27]DK_Ort[10]DK_Kontonummer[8]DK_Bankleitzahl[27]DK_Bank"
      "[27]DK_Verwendungszweck1[27]DK_Verwendungszweck2[60]DK_Bemerkung";
  gLayoutDtaBookings =
      "[1][-5]Pos[-10]DB_Nummer[27]DB_Name[27]DB_Ort[10]DB_Kontonummer[8]DB_Bankleitzahl"
      "[27]DB_Bank[-7]DB_Betrag[27]DB_Verwendungszweck1[27]DB_Verwendungszweck2"
      "[27]DB_Name2[27]DB_Ort2[10]DB_Kontonummer2[8]DB_Bankleitzahl2[27]DB_Bank2[60]DB_Bemerkung";
  gLayoutAssets =
      "[1][-5]Pos[-10]Af_Nummer[20]Af_Bezeichnung[-9]Af_Wert[10]Af_ADatum[-3]Af_Dauer"
      "[12]Af_Abschreibung[30]Af_Bemerkung";
}

}  // namespace

// The result refers into gVatRates and so follows later changes to the rate. With the defaults,
// index 1 gives "7", while -1 and 10 both give "15".
const std::string& VatRateText(int index) {
  return gVatRates[index >= 0 && index < std::ssize(gVatRates) ? index : 0];
}

void SetDefaults() {
  gPeriodDate = TodayText();
  gDecimals = gPriceDecimals = 2;
  gVatRates.fill("0");
  gVatRates[0] = "15";
  gVatRates[1] = "7";

  // Replaces all 21 places, zeroing those past the fifth, so it has to come before the named
  // places below. Place 3 becomes 0, which is kPricesIncludeVat.
  gSettingsBytes = {0, 1, 0, 0, 2};  // places 1 and 4 only travel with the file
  gSettingsBytes[kPeriodChoice] = static_cast<uint8_t>(PeriodKind::kYear);
  gSettingsBytes[kSlot1Copies] = gSettingsBytes[kSlot2Copies] = 1;
  gSettingsBytes[kFormPrinterCopies] = 1;
  gSettingsBytes[kStandardPrinterCopies] = 2;
  gPrinterStandard = gPrinterSlot1 = gPrinterSlot2 = gPrinterForm = {};

  gSettingsTexts = {};
  gSettingsTexts[kCurrencyText] = "DM";
  gSettingsTexts[kUnitText] = "Stück"_ansi;
  for (const auto& [place, name] : kDefaultFiles)
    gSettingsTexts[place] = JoinPath(gDataRootDir, name);
  gInputFormsOn = false;
  gInputFormTexts = {};
  gGeneralFlags = 0;

  SetDefaultLayouts();
  gChartSortOrder = AccountSortOrder::kUnsorted;
  gBookingViewOrder = BookingOrder::kByEntry;
  gInvoicingPath = gWindowsDir + "KOBFAKT";
  // 0 is a valid record number, so an entry without an account needs a negative value.
  gTransferVatAccounts.fill(-1);
  gTransferMoneyAccounts.fill(-1);
  gBackupDir = "A:\\";
  gAutoBackupOn = false;
  gBackupCounters = {100, 100, 100, 0, 0, 0};
  gNextBookingNumber = gNextAssetNumber = 1;
}

}  // namespace kob
