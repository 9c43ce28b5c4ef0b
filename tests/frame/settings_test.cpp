/*
 * Checks the tagged text files that hold the settings, KOB_EA.EIN for the program and KOB_EA.CFG
 * for a client, along with the counters for bookings and assets. Values pass between global
 * variables and these files: a test either writes the globals, resets them and reads them back, or
 * puts a file of its own in place and reads that. ClaimNumber moves a counter in memory only.
 * SaveMovedCounters then stores it, and AdoptStoredCounters takes over what the file says.
 */
#include "books/records/asset_record.h"
#include "frame/base/numbers.h"
#include "frame/dialogs/clients.h"
#include "frame/settings/config.h"
#include "frame/settings/import_settings.h"
#include "frame/settings/settings_file.h"
#include "frame/settings/tagged_file.h"
#include "tests/support/books.h"

namespace kob {
namespace {

using Settings = BooksTest;

// Puts the three header lines before the sections. A section is its name, the number of its
// values, then the values, one to a line.
std::string Tagged(const std::vector<std::string>& lines) {
  return Lines({"KOB-FILEFORMAT", "VERSION 1.0", "0"}) + Lines(lines);
}

TEST_F(Settings, UnknownSectionsAreSkippedAndDamageIsRepaired) {
  // "ABC" claims two values, so the first "Mandant" and "1" are skipped as its contents. A
  // negative count gives bytes: -4 covers the "\r\n" and the line's own break. Only the last
  // section counts.
  PutHostBytes(programDir / "KOB_EA.EIN",
               Tagged({"ABC", "2", "Mandant", "1", "RAW", "-4", "\r\n", "Mandant", "1", "3"}));
  ReadSettingsFile();
  EXPECT_EQ(gClientNumber, 3);

  PutHostBytes(programDir / "KOB_EA.EIN", Tagged({"Mandant", "1", "drei"}));
  ReadSettingsFile();
  // "drei" is no number, so the 3 already in memory stays, and the file is written anew from it
  // with its closing section.
  EXPECT_EQ(HostBytes(programDir / "KOB_EA.EIN"), Tagged({"Mandant", "1", "3", "EOF", "0"}));
}

TEST_F(Settings, EverythingComesBackFromTheFile) {
  gInvoicingPath = "C:\\Meier, Bonn";
  gLayoutOrders = std::string(900, 'x');
  gVatRates[1] = "5,5";
  gInputFormsOn = gAutoBackupOn = true;
  gBackupCounters[5] = 1e13;
  gNextAssetNumber = 4.5;
  gBookingViewOrder = BookingOrder::kByDate;
  // The length 5 is given because the text holds a zero byte, at which a plain literal would end.
  // Zero byte and line break must both survive in a file that is otherwise read by lines.
  gPrinterForm = {std::string("a\0\r\nb", 5), "mode"};
  WriteConfig();
  const std::string written = HostBytes(clientDir / "KOB_EA.CFG");
  EXPECT_THAT(written, testing::HasSubstr(Lines({"1.0E+013", "SORT"})));

  SetDefaults();
  // If the defaults gave the same text, the comparison after reading would prove nothing.
  ASSERT_NE(ConfigText(), written);
  ReadConfig();
  EXPECT_EQ(ConfigText(), written);
  EXPECT_EQ(gBookingViewOrder, BookingOrder::kByDate);
}

// The order transfer's twelfth money account is that of orders whose shipping names no kind.
TEST_F(Settings, EveryPlaceOfTheTransferAccountsComesBackAndAFileOfElevenStillReads) {
  // VAT accounts get 0 to 11 and money accounts 20 to 31, so a place that is shifted or swapped
  // shows in its value.
  for (size_t i = 0; i < gTransferMoneyAccounts.size(); ++i) {
    gTransferVatAccounts[i] = static_cast<double>(i);
    gTransferMoneyAccounts[i] = 20.0 + static_cast<double>(i);
  }
  WriteConfig();
  SetDefaults();
  ReadConfig();
  EXPECT_EQ(gTransferVatAccounts[10], 10);
  EXPECT_EQ(gTransferVatAccounts[11], 11);
  EXPECT_EQ(gTransferMoneyAccounts[10], 30);
  EXPECT_EQ(gTransferMoneyAccounts[11], 31);

  // Eleven places for each kind: 0 to 10 are the VAT accounts, 11 to 21 the money accounts. The
  // twelfth money account is not in the file and keeps its default of -1, and the section after it
  // is still read correctly.
  std::vector<std::string> eleven = {"IMPORT", "22"};
  for (int i = 0; i < 22; ++i) eleven.push_back(std::to_string(i));
  eleven.insert(eleven.end(), {"SORT", "1", "1", "EOF", "0"});
  PutHostBytes(clientDir / "KOB_EA.CFG", Tagged(eleven));
  SetDefaults();
  ReadConfig();
  EXPECT_EQ(gTransferVatAccounts[10], 10);
  EXPECT_EQ(gTransferMoneyAccounts[10], 21);
  EXPECT_EQ(gTransferMoneyAccounts[11], -1);
  EXPECT_EQ(gChartSortOrder, AccountSortOrder::kByNumber);
}

TEST_F(Settings, ADamagedConfigurationIsReportedAndKeepsItsCounters) {
  // The 9 decimals are cut down to 4. The "x" is the damage that gets reported, yet the counter 57
  // in the section after it is still taken.
  PutHostBytes(clientDir / "KOB_EA.CFG", Tagged({"Komma", "1", "9", "KOB_Fakt|", "1", "x",
                                                 "Allgemein_V2", "4", "57", "4", "0", "?"}));
  Play(ReadConfig, {Answer("Konfigdatei ist fehlerhaft", "OK")});
  EXPECT_EQ(gDecimals, 4);
  EXPECT_EQ(gNextBookingNumber, 57);
  EXPECT_EQ(HostBytes(clientDir / "KOB_EA.CFG"), ConfigText());
}

TEST_F(Settings, MovedCountersAreSavedAloneAndSharedWithOtherCopies) {
  for (const bool fileExists : {false, true}) {
    if (fileExists) WriteConfig();
    const int32_t next = Truncate(gNextBookingNumber);
    // Changed but never saved. RevertConfig must bring back "15", which shows that
    // SaveMovedCounters wrote the counters and not this rate along with them.
    gVatRates[0] = "99";
    EXPECT_EQ(ClaimNumber(gNextBookingNumber, 0), next);
    SaveMovedCounters();
    RevertConfig();
    EXPECT_EQ(gNextBookingNumber, next + 1);
    EXPECT_EQ(gVatRates[0], "15");
  }
  // A claimed 20 lies ahead of the counter and moves it to 21; the 3 lies behind and leaves it
  // there.
  EXPECT_EQ(ClaimNumber(gNextBookingNumber, 20), 20);
  EXPECT_EQ(ClaimNumber(gNextBookingNumber, 3), 3);
  AdoptStoredCounters();
  EXPECT_EQ(gNextBookingNumber, 21) << "not yet saved, so ahead of the file";
  SaveMovedCounters();

  // With nothing unsaved in memory the file wins, whether its number is higher or lower.
  for (const int stored : {500, 1}) {
    PutHostBytes(clientDir / "KOB_EA.CFG",
                 Tagged({"Allgemein_V2", "3", std::to_string(stored), "1", "0"}));
    AdoptStoredCounters();
    EXPECT_EQ(gNextBookingNumber, stored);
  }
}

TEST_F(Settings, ACounterThatTheFileCannotGiveFollowsTheHighestStoredNumber) {
  // The highest number counts, not the last one stored: 40 gives 41 although 7 follows it, and
  // asset 12 gives 13.
  PutBookings({Booking(40, "01.01.1996", kRent, 1, 0), Booking(7, "02.01.1996", kRent, 1, 0)});
  AssetRecord asset{};
  asset.nummer = 12;
  PutHostRecords(clientDir / kAssetFileName, std::vector{asset});
  const auto counters = [](const std::string& booking, const std::string& asset) {
    return Tagged({"Allgemein_V2", "3", booking, asset, "0"});
  };
  // The two counters are judged separately: with "-3" and "5" only the first falls back to the
  // records. 2147483647 is accepted because it is the state after the last number has been handed
  // out; 2147483648 is not.
  const struct {
    std::optional<std::string> file;
    double booking, asset;
  } cases[] = {
      {std::nullopt, 41, 13},
      {Tagged({"Komma", "1", "2"}), 41, 13},
      {counters("999999999999", "0"), 41, 13},
      {counters("-3", "5"), 41, 5},
      {counters("2147483647", "2147483648"), 2147483647, 13},
      {Tagged({"Allgemein_V2", "3", "x"}), 41, 13},  // damaged
      {counters("5", "6"), 5, 6},                    // the user's choice
  };
  for (const auto& [file, booking, asset] : cases) {
    SCOPED_TRACE(file.value_or("none"));
    std::filesystem::remove(clientDir / "KOB_EA.CFG");
    if (file) PutHostBytes(clientDir / "KOB_EA.CFG", *file);
    // Only some of the cases report a damaged file, so the answer is given as the reaction to a
    // message and not as a step that must occur.
    PlayOn(SwitchToClient, {}, Answer("fehlerhaft", "OK"));
    EXPECT_EQ(gNextBookingNumber, booking);
    EXPECT_EQ(gNextAssetNumber, asset);
    // Once the counters have been saved, switching again must find them in the file.
    SaveCountersOrTell();
    SwitchToClient();
    EXPECT_EQ(gNextBookingNumber, booking) << "saved";
  }
  // A number beyond the range, as an earlier version could store, is not followed.
  PutBookings(
      {Booking(INT32_MAX, "01.01.1996", kRent, 1, 0), Booking(40, "02.01.1996", kRent, 1, 0)});
  std::filesystem::remove(clientDir / "KOB_EA.CFG");
  PlayOn(SwitchToClient, {}, Answer("fehlerhaft", "OK"));
  EXPECT_EQ(gNextBookingNumber, 41);

  // One past the last number means used up: a new record gets none, while a record that brings its
  // own number 9 keeps it.
  gNextBookingNumber = kLastNumber + 1;
  EXPECT_THROW(ClaimNumber(gNextBookingNumber, NewRecordMark()), NumbersUsedUp);
  EXPECT_EQ(ClaimNumber(gNextBookingNumber, 9), 9);
}

// Whatever a record brings, the counter hands out and follows only numbers in the range.
TEST_F(Settings, ACounterHandsOutAndFollowsOnlyNumbersThatARecordCarries) {
  // The counter 5 follows a 9 to 10 and ignores the smaller 3. The numbers 0, -1 and INT32_MAX are
  // outside the range, so the counter's own 5 is handed out instead.
  const struct {
    double counter;
    int32_t number;
    int32_t claimed;
    double after;
  } cases[] = {
      {5, 3, 3, 5},
      {5, 9, 9, 10},
      {5, 0, 5, 6},
      {5, -1, 5, 6},
      {5, INT32_MAX, 5, 6},
      {5, kLastNumber, kLastNumber, kLastNumber + 1.0},
      {kLastNumber, INT32_MAX, kLastNumber, kLastNumber + 1.0},
      {kLastNumber + 1.0, 7, 7, kLastNumber + 1.0},
  };
  for (const auto& [counter, number, claimed, after] : cases) {
    SCOPED_TRACE(std::to_string(counter) + " " + std::to_string(number));
    double next = counter;
    EXPECT_EQ(ClaimNumber(next, number), claimed);
    EXPECT_EQ(next, after);
  }
  double usedUp = kLastNumber + 1.0;
  EXPECT_THROW(ClaimNumber(usedUp, INT32_MAX), NumbersUsedUp);
  // A refused claim must leave the counter as it was.
  EXPECT_EQ(usedUp, kLastNumber + 1.0);
}

TEST_F(Settings, ASisterProductGivesItsRatesOrNothing) {
  const std::vector<std::string> sound = {"Direkt", "1", "a",    "b", "KOB_Fakt|", "4",
                                          "0,0,0",  "1", "MwSt", "1", "16"};
  // The section added at the end announces 11 values and has none. The sound rate of 16 before it
  // must then not be taken over either.
  PutHostBytes(home / "S.CFG", Tagged(sound) + Lines({"MwSt", "11"}));
  Play([] { ReadImportSettings("C:\\S.CFG"); }, {Answer("Importeinstellung", "OK")});
  EXPECT_EQ(gVatRates[0], "15");
  EXPECT_EQ(gSettingsBytes[kVatMode], kPricesIncludeVat);

  PutHostBytes(home / "S.CFG", Tagged(sound));
  ReadImportSettings("C:\\S.CFG");
  // The file names one rate only, so the second keeps its 7.
  EXPECT_EQ(gVatRates[0] + ' ' + gVatRates[1], "16 7");
  EXPECT_EQ(gSettingsBytes[kVatMode], kPricesPlusVat);
}

}  // namespace
}  // namespace kob
