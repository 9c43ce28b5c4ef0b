/*
 * Drives the windows for clients and for the chart of accounts by scripted steps and checks the
 * globals and record files they leave behind. A test gathers its steps in the order in which a
 * user would act, and Play runs them against a command from the menu, so a message has to be
 * answered at its place in the script. The record files are mostly read after Play, when the
 * windows have closed. The standard chart is checked without any window, straight from its file.
 */
#include <set>

#include "books/records/asset_record.h"
#include "frame/base/directories.h"
#include "frame/store/client_record.h"
#include "tests/support/books.h"

namespace kob {
namespace {

using testing::ElementsAre;
using MasterData = BooksTest;

// Both are 100: the list and the first edit field belong to different dialogs, so the dialog in
// front decides which one is meant.
constexpr ControlId kList = 100, kFirstEdit = 100;

TEST_F(MasterData, ClientsAreCreatedEditedAndSwitchedWithTheirOwnSettings) {
  // Set in memory only. The new client must start with 1 and an empty text, and choosing the first
  // client again must bring back 42, so switching has to store these values.
  gNextBookingNumber = 42;
  gSettingsTexts[kFirstStandardText] = "Porto";
  std::vector<Step> steps = {Click("Neu")};
  // All six names get the same answer and the dialog stays open, so a single "Neu" serves for them
  // and for the good name after them.
  for (const char* name : {"", "..", "A\\B", "C:", "*", "firma"}) {
    steps.insert(steps.end(),
                 {Fill(kFirstEdit, name), Type("\n"), Answer("schon vorhanden", "Abbruch")});
  }
  steps.insert(steps.end(), {Fill(kFirstEdit, "Zwei"), Type("\n"), Choose(kList, 1),
                             Click("Bearbeiten"), ExpectTitle("[1. Datensatz]"),
                             Type("meier\n\nHauptstraße"_ansi), Alt('b'), Click("Abbrechen")});
  Play(FromMenu(MenuIndex::kClients), steps);
  EXPECT_EQ(gClientDir, "C:\\KOB_EA\\Zwei");
  // The first letter typed small is stored as a capital, and the empty line in between passes over
  // a field.
  EXPECT_EQ(gClientRec.name1.str() + gClientRec.strasse.str(), "MeierHauptstraße"_ansi);
  EXPECT_EQ(HostBytes(programDir / "Zwei" / kAccountFileName),
            HostBytes(programDir / "STKonten.KDX"));
  EXPECT_EQ(gNextBookingNumber, 1);
  EXPECT_EQ(gSettingsTexts[kFirstStandardText], "");

  Play(FromMenu(MenuIndex::kClients), {Choose(kList, 0), Click("Auswählen"_ansi)});
  EXPECT_EQ(gNextBookingNumber, 42);
  Play(FromMenu(MenuIndex::kClientList), {ExpectText("Meier"), Press(Key::kEscape)});
  // The list has shown the second client too, yet the current client's record must still be the
  // one loaded.
  EXPECT_EQ(gClientRec.nummer, 0);
}

TEST_F(MasterData, AClientWithDataIsDeletedOnlyAfterTwoQuestions) {
  // "Nein" to the second question keeps the files, so the deletion is asked for again from the
  // start. With the last client gone, Escape brings only the message that there is none, and a new
  // one has to be created before the window can be left.
  Play(FromMenu(MenuIndex::kClients),
       {Alt('l'), Answer("Datensatz l", "Ja"), Answer("schon Daten", "Nein"),
        [&] { EXPECT_TRUE(exists(clientDir / kAccountFileName)); }, Alt('l'),
        Answer("Datensatz l", "Ja"), Answer("schon Daten", "Ja"), Press(Key::kEscape),
        Answer("Noch keinen Mandant", "Abbruch"), Alt('n'), Type("NEU\n"), Alt('w')});
  EXPECT_FALSE(exists(clientDir));
  EXPECT_EQ(HostRecords<ClientRecord>(programDir / kClientFileName).size(), 1u);
}

TEST_F(MasterData, TheStandardChartHasEveryKindAndEachNumberOnce) {
  std::set<int32_t> numbers, kinds;
  for (const AccountRecord& account : HostRecords<AccountRecord>(programDir / "STKonten.KDX")) {
    // insert().second is false for a number that is already in the set, so one condition covers
    // both the range and duplicates.
    EXPECT_TRUE(account.nummer >= 1 && numbers.insert(account.nummer).second) << account.nummer;
    EXPECT_LT(account.mwst, kOfferedVatRates) << account.nummer;
    EXPECT_LE(account.bezeichnung.str().size(), kLongestAccountName) << account.nummer;
    kinds.insert(account.art);
  }
  EXPECT_EQ(numbers.size(), 43u);  // as many as the README promises a new client
  // A set is walked in ascending order, so the kinds must be listed here by rising value.
  EXPECT_THAT(kinds, ElementsAre(kExpenseAccount, kIncomeAccount, kAssetAccount, kMoneyAccount));
}

TEST_F(MasterData, AnAccountNeedsANumberOfItsOwn) {
  std::vector<Step> steps = {Click("Neu")};
  // An empty number, a negative one, one that the chart already has and one too large for 32 bits
  // are all refused with the same message.
  for (const char* number : {"", "-5", "8400", "99999999999"}) {
    steps.insert(steps.end(),
                 {Fill(kFirstEdit, number), Type("\n"), Answer("andere Nummer", "Abbruch")});
  }
  // A figure that its field cannot hold is refused before anything else, and comes back as it was.
  const auto add = [&](std::vector<Step> more) {
    steps.insert(steps.end(), more.begin(), more.end());
  };
  const auto refused = [&](ControlId edit, const char* typed, const char* told,
                           const char* before) {
    // The check runs later, inside Play, when this lambda has long returned; it therefore captures
    // by copy.
    add({Fill(edit, typed), Type("\n"), Answer(told, "OK"),
         [=] { EXPECT_EQ(ControlText(edit), before); }});
  };
  refused(kFirstEdit, "45a", "ganze Zahl", "");
  add({Fill(kFirstEdit, "4530"), Type("\tAuto")});
  refused(106, "x", "Prozent", "0");
  // The percentage is stored as a fraction: "12,5" becomes 0.125. "Bearbeiten" then opens the cash
  // account, not the new one, as the checks on kCash show.
  add({Fill(106, "12,5"), Choose(107, 1), Type("\n"), Click("Bearbeiten")});
  refused(115, "1.5OO", "Betrag", "0");
  steps.insert(steps.end(),
               {Fill(115, "1.500,25"), Type("\n"), Click("nach Nummern"),
                [] { EXPECT_EQ(ControlEntries(kList)[4], "  4530\tAuto"); }, Click("OK")});
  Play(FromMenu(MenuIndex::kChart), steps);
  const auto chart = HostRecords<AccountRecord>(clientDir / kAccountFileName);
  // The new account is appended to the seven of the test chart, so its index is 7.
  ASSERT_EQ(chart.size(), 8u);
  EXPECT_EQ(chart[7].privat, 0.125);
  EXPECT_EQ(chart[7].mwst, 1);
  // In "1.500,25" the point separates thousands and the comma the decimals.
  EXPECT_EQ(chart[kCash].openingBalance, 1500.25);
  EXPECT_EQ(chart[kCash].art, kMoneyAccount);
}

// "&Neu" and "nach &Nummern" share their letter, which therefore only moves the focus.
TEST_F(MasterData, ALetterThatTwoControlsOfTheChartShareActsOnNeither) {
  const auto expectThird = [](std::string number) {
    return [=] { EXPECT_EQ(ControlEntries(kList).at(2).substr(0, 6), "  " + number); };
  };
  // Two presses of Alt+N only move the focus, so 8400 is still third. The space then works the
  // focused "nach Nummern", and sorting brings 3400 to that place. One more press reaches "Neu",
  // which opens only on Enter.
  Play(FromMenu(MenuIndex::kChart),
       {Alt('n'), Alt('n'), expectThird("8400"), Type(" "), expectThird("3400"), Alt('n'),
        Type("\n"), ExpectTitle("Konto einrichten"), Press(Key::kEscape), Click("OK")});
}

TEST_F(MasterData, OnlyAnUnusedAccountCanBeDeletedAndItsRecordIsUsedAgain) {
  // Sales and bank are in use through the first booking. The second names the rent account but has
  // the number -1, and does not keep that account from being deleted.
  PutBookings(
      {Booking(1, "01.01.1996", kSales, 1, 0, "", kBank), Booking(-1, "01.01.1996", kRent, 1, 0)});
  AssetRecord asset{};
  // The goods account is used by nothing but this asset's VAT account, which must be enough to
  // protect it.
  asset.mwstkonto = kGoods;
  PutHostRecords<AssetRecord>(clientDir / kAssetFileName, {asset});
  std::vector<Step> steps;
  for (const int account : {kSales, kBank, kGoods, kRent}) {
    steps.insert(steps.end(), {Choose(kList, account), Alt('l'), Answer("Datensatz l", "Ja")});
    if (account != kRent) steps.push_back(Answer("kann das Konto nicht", "Abbruch"));
  }
  // A deleted account must not be found by typing "-1" as its number.
  steps.insert(steps.end(),
               {[] { EXPECT_EQ(FindAccountByNumber("-1", AccountChoiceMode::kAll), kNoRecord); },
                Click("Neu"), Type("7\n"), Click("OK")});
  Play(FromMenu(MenuIndex::kChart), steps);
  std::vector<int32_t> numbers;
  for (const auto& account : HostRecords<AccountRecord>(clientDir / kAccountFileName))
    numbers.push_back(account.nummer);
  // Account 7 stands sixth, where the rent account was. The other records keep their places, which
  // matters because bookings refer to accounts by position.
  EXPECT_THAT(numbers, ElementsAre(1000, 1200, 8400, 8300, 3400, 7, 4830));
}

}  // namespace
}  // namespace kob
