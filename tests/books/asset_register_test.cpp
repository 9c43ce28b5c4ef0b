/*
 * Drives the asset window through scripted keys, clicks and answers, then compares the asset and
 * booking files with what should have come of it. A test lays records down with PutAssets, plays a
 * script through Edit and reads the files back with Stored, StoredBookings, MarkedTexts and
 * BookedTexts. The later tests break the work off with failed writes, power cuts or leftover
 * notes, and ask that the marks in an asset agree with the bookings they stand for. Because
 * PutAssets also sets the number counter, a test that wants another counter sets it afterwards.
 */
#include "books/records/asset_record.h"
#include "books/windows/asset_mask.h"
#include "frame/app/commands.h"
#include "frame/settings/config.h"
#include "frame/ui/button_rows.h"
#include "tests/support/books.h"
#include "tests/support/run_notes.h"

namespace kob {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kEditItem = 26;
constexpr ControlId kSalePrice = 100, kSaleDate = 105, kSaleAccounts = 110, kSaleMoney = 112;
constexpr ControlId kEditPlan = 100, kEditBooked = 101, kEditVatBooked = 107, kEditPrice = 110;

// Empties a field before a new value is typed: twelve backspaces are enough for a date such as
// 15.03.1996 with its ten characters.
const std::string kWipe(12, '\b');

class Assets : public BooksTest {
 protected:
  // The script gets the Escape that leaves the window at its end. A window that has to close by
  // itself needs Play directly.
  static void Edit(std::vector<Step> steps) {
    steps.push_back(Press(Key::kEscape));
    Play(FromMenu(MenuIndex::kAssets), steps);
  }

  static AssetRecord Asset(int32_t number, std::string_view name = "Drucker",
                           std::string_view remark = "") {
    return TestAsset(number, name, remark);
  }

  // Sets the counter to 10 along with the records, which is why a copy made after three assets is
  // stored as number 10.
  void PutAssets(const std::vector<AssetRecord>& assets) {
    PutHostRecords(clientDir / kAssetFileName, assets);
    gNextAssetNumber = 10;
  }
  std::vector<AssetRecord> Stored() const {
    return HostRecords<AssetRecord>(clientDir / kAssetFileName);
  }
  std::vector<std::string> StoredNames() const {
    std::vector<std::string> names;
    for (const AssetRecord& asset : Stored()) {
      names.push_back(std::to_string(asset.nummer) + ' ' + asset.bezeichnung.str());
    }
    return names;
  }
  // Follows the order of the booking file and skips withdrawn records. As MarkedTexts can give a
  // text once at most, comparing the two also catches a booking made twice.
  std::vector<std::string> BookedTexts() const {
    std::vector<std::string> texts;
    for (const BookingRecord& booking : HostRecords<BookingRecord>(clientDir / kBookingFileName)) {
      const std::string text = booking.buchungstext.str();
      if (IsListed(booking) && text.starts_with("AfA")) texts.push_back(text);
    }
    return texts;
  }

  // The texts of the bookings that the first asset's marks stand for.
  std::vector<std::string> MarkedTexts() const {
    // The order is VAT, years, sale, the one in which they are booked, because the lists are
    // compared entry by entry. Bit k of bookedYears stands for 1995 + k, so a value of 3 gives
    // 1995 and 1996. The texts fit asset number 5.
    const AssetRecord asset = Stored().at(0);
    std::vector<std::string> texts;
    if (asset.status.Has(kAssetVatBooked)) texts.push_back("AfA Nr.5 MwSt");
    for (int k = 0; k < 32; ++k) {
      if (asset.bookedYears >> k & 1) texts.push_back("AfA Nr.5 AfA " + std::to_string(1995 + k));
    }
    if (asset.status.Has(kAssetSold)) texts.push_back("AfA Nr.5 Verkauf ");
    return texts;
  }

  static Step First() { return Press(Key::kF2); }
  static Step ConfirmBooking() { return Answer("alle Angaben", "Ja"); }
  static Step ConfirmSale() { return Answer("AFA-Artikel verkaufen", "Ja"); }
  static Step NothingDue() { return Answer("heutigen Datum", "Abbruch"); }
  // n is the position counted from zero; a title with the number of stored assets therefore means
  // a new one.
  static Step ExpectRecord(int n) { return ExpectTitle('[' + std::to_string(n) + ". Datensatz]"); }

  // Takes the steps and answers every question with yes, the n-th write failing; leaves a dialog
  // with "Abbruch", and the window after saving what it shows. Answers whether there were that
  // many.
  bool RunWithFailingWrite(const std::vector<Step>& steps, int n);
};

// "Nein" to the confirmation books nothing, and after "Ja" a further attempt finds nothing due, so
// each amount is in the file once.
TEST_F(Assets, AnAssetIsBookedOnceWithWhatTheControlsShow) {
  Edit({Type("\n2*5000,0\n" + kWipe + "1.3.93\n1\n5\nlieferwagen\n"),
        Choose(kAssetVatAccountBox, 2), Choose(kAssetAccountBox, 4),
        Choose(kAssetMoneyAccountBox, 2), Choose(kAssetRateBox, 1), Alt('d'),
        Click(kBookAssetButton), Answer("alle Angaben", "Nein"), Click(kBookAssetButton),
        ConfirmBooking(),
        [] {
          // The plan for 10000 takes 30 % of what is left while that beats an even spread: 3000,
          // then 2100 of 7000. Of the 4900 then left, 30 % would be 1470, less than a third,
          // 1633.33, so the remaining years are linear. The last is lower by the residual value of
          // 1, and the five amounts add up to 9999. A cross stands for a year already booked.
          EXPECT_THAT(
              ControlEntries(kAssetPlanList),
              ElementsAre("1993 d 3000.00\t(X)", "1994 d 2100.00\t(X)", "1995 l 1633.33\t(X)",
                          "1996 l 1633.34\t(X)", "1997 l 1632.33\t(_)"));
        },
        Click(kBookAssetButton), ConfirmBooking(), NothingDue()});
  // 1997 falls due with the year and not with the day: its booking is dated 1 March, later than
  // this date, and is made all the same.
  FixToday(Date{2, 1, 1997});
  Edit({First(), Click(kBookAssetButton), ConfirmBooking()});
  EXPECT_THAT(StoredBookings(),
              ElementsAre("1 01.03.1993 4/1 0+700=700 AfA Nr.1 MwSt",
                          "2 01.03.1993 6/-1 3000+0=3000 AfA Nr.1 AfA 1993",
                          "3 01.03.1994 6/-1 2100+0=2100 AfA Nr.1 AfA 1994",
                          "4 01.03.1995 6/-1 1633.33+0=1633.33 AfA Nr.1 AfA 1995",
                          "5 01.03.1996 6/-1 1633.34+0=1633.34 AfA Nr.1 AfA 1996",
                          "6 01.03.1997 6/-1 1632.33+0=1632.33 AfA Nr.1 AfA 1997"));
}

TEST_F(Assets, UntouchedChoicesAreSavedAsShownAndBadInputIsRefused) {
  // Booking raises the same question about a nearly empty asset as saving does. The refused
  // 31.2.1995 gives way to the date that stood there before, and the refused life of 31 to the 4
  // typed earlier.
  Edit({Click(kAcceptButton), Answer("fast leer", "Nein"), Click(kBookAssetButton),
        Answer("fast leer", "Nein"), Type("50\n100\n" + kWipe + "31.2.1995\n"),
        Answer("Datum", "Abbruch"), Type("\n\n4\n"), Press(Key::kUp), Type("\b31\n"),
        Answer("30 Jahre", "OK"), Type("\nregal"), Click(kAcceptButton), ExpectRecord(1)});
  ASSERT_THAT(StoredNames(), ElementsAre("50 Regal"));
  const AssetRecord asset = Stored()[0];
  EXPECT_EQ(asset.adatum.str(), "15.03.1996");
  EXPECT_THAT((std::vector<int>{asset.dauer, asset.buchkonto, asset.mwstkonto, asset.gegenkonto}),
              ElementsAre(4, kSales, kSales, kCash));
  // Puts the saved settings back into memory, so the 51 must have been written: one more than the
  // 50 typed for this asset.
  RevertConfig();
  EXPECT_EQ(gNextAssetNumber, 51);
}

// Moving on stores only what the user changed: accounts that the boxes cannot offer stay.
TEST_F(Assets, PassingAnAssetKeepsAccountsThatTheBoxesCannotOffer) {
  constexpr int32_t kPastTheChart = 99;
  AssetRecord odd = Asset(5);
  odd.buchkonto = kPastTheChart;
  odd.mwstkonto = kCash;
  odd.gegenkonto = kSales;
  AssetRecord paidFromIncome = Asset(6);
  paidFromIncome.gegenkonto = kSales;
  PutAssets({odd, paidFromIncome, odd});
  // Leaves the first two assets untouched and changes one box on the third; the step back is what
  // stores that one.
  Edit({First(), Press(Key::kF5), Press(Key::kF5), Choose(kAssetMoneyAccountBox, 1),
        Press(Key::kF4)});
  const auto accounts = [](const AssetRecord& asset) {
    return std::vector<int32_t>{asset.buchkonto, asset.mwstkonto, asset.gegenkonto};
  };
  EXPECT_EQ(accounts(Stored()[0]), accounts(odd));
  EXPECT_EQ(accounts(Stored()[1]), accounts(paidFromIncome));
  // The choice replaces the money account alone. Position 99 and the cash account used for the VAT
  // stay in the same record.
  EXPECT_EQ(accounts(Stored()[2]), (std::vector<int32_t>{kPastTheChart, kCash, kCash}));

  // Such an account books nothing, and a money account of another kind books as "unbekannt".
  Edit({First(), Click(kBookAssetButton), ConfirmBooking(), Answer("kein Buchkonto", "Abbruch"),
        Press(Key::kF5), Click(kBookAssetButton), ConfirmBooking()});
  // Asset 6 has the sales account as its money account, which is booked as -1. Its date of 15.08.
  // gives the first year half of 250, while the asset dated 1 March in the first test got a full
  // year.
  EXPECT_THAT(StoredBookings(), ElementsAre("1 15.08.1995 4/-1 0+150=150 AfA Nr.6 MwSt",
                                            "2 15.08.1995 6/-1 125+0=125 AfA Nr.6 AfA 1995",
                                            "3 15.08.1996 6/-1 250+0=250 AfA Nr.6 AfA 1996"));
}

// A number that no record can carry is refused. One that an older file holds stays, and passing
// its asset moves no counter.
TEST_F(Assets, AnAssetNumberMustBeOneThatARecordCarries) {
  PutAssets({Asset(INT32_MAX), Asset(5)});
  // Has to follow PutAssets, which sets 10. From 3 the new number 7 moves the counter to 8.
  // INT32_MAX has no successor in 32 bits, and 202601050011 lies far above it.
  gNextAssetNumber = 3;
  Edit({First(), Press(Key::kF5), Type(kWipe + "202601050011\n"), Answer("zwischen", "OK"),
        Type(kWipe + "7\n"), Press(Key::kF4), Press(Key::kF5)});
  EXPECT_THAT(StoredNames(), ElementsAre("2147483647 Drucker", "7 Drucker"));
  EXPECT_EQ(gNextAssetNumber, 8);
}

// The corrected value goes into the field that refused the first one, not into the next.
TEST_F(Assets, ARefusedDateOrLifeKeepsTheCursor) {
  PutAssets({Asset(5)});
  // One backspace clears the one-digit life. After the refusal of 31 one is enough again before
  // the 6, as the field has its old digit back; with 31 still in it the result would be 36.
  Edit({First(), Type("\n\n" + kWipe + "31.2.1995\n"), Answer("Datum", "Abbruch"),
        Type(kWipe + "1.3.1995\n\n\b31\n"), Answer("30 Jahre", "OK"),
        Type("\b6\n" + kWipe + "regal"), Press(Key::kF5)});
  const AssetRecord asset = Stored()[0];
  EXPECT_EQ(asset.adatum.str(), "01.03.1995");
  // The residual value comes right after the date in the mask, so a corrected date that went into
  // the next field would show here.
  EXPECT_EQ(asset.ewert, 0);
  EXPECT_EQ(asset.dauer, 6);
  EXPECT_EQ(asset.bezeichnung.str(), "Regal");
}

// "Übernehmen" and "AfA Buchen" share their letter, which therefore presses neither, now or later.
TEST_F(Assets, ASharedLetterLeavesEnterAndBlanksToTheMask) {
  // Enter and the blank come right after Alt+B: with the focus on a button they would press it,
  // and the asset would be stored.
  Edit({Type("\n1000\n\n\n\nregal"), Alt('b'), Type("\n"), Type(" bei Tür"_ansi), ExpectRecord(0)});
  EXPECT_THAT(Stored(), IsEmpty());
  EXPECT_EQ(TakeBeepCount(), 1);
}

// A command waits until the refused field holds what it can take.
TEST_F(Assets, NoCommandGoesAheadWithTheValueThatAFieldRefused) {
  PutAssets({Asset(5), Asset(6)});
  // F5 first takes over the date under the cursor, which was typed without Enter. The refusal
  // keeps the window on record 0; the next F5 goes through because the field has its old date
  // back. The valid date at the end needs no Enter either.
  Edit({First(), Type("\n\n" + kWipe + "31.2.1995"), Press(Key::kF5), Answer("Datum", "Abbruch"),
        ExpectRecord(0), Press(Key::kF5), ExpectRecord(1), Press(Key::kF4),
        Type("\n\n" + kWipe + "1.3.1995"), Press(Key::kF5), ExpectRecord(1)});
  EXPECT_THAT(StoredNames(), ElementsAre("5 Drucker", "6 Drucker"));
  EXPECT_EQ(Stored()[0].adatum.str(), "01.03.1995");
}

TEST_F(Assets, OnlyRealChangesToABookedAssetAreWarnedOf) {
  AssetRecord asset = Asset(5);
  // Has a third decimal, which would be lost if passing the field with Enter wrote back a value
  // rounded to the cent.
  asset.wert = 1000.125;
  asset.status = kAssetVatBooked;
  PutAssets({asset});
  const Step warned = Answer("per Hand", "OK");
  // The warning follows the declining method, another account, another date and a residual value.
  // The longer name and the choices that already held bring none. In the date, a backspace and a 4
  // turn 15.08.1995 into 15.08.1994.
  Edit({First(), Type("\n\n\n\n\n neu\n\n"), Alt('l'), Choose(kAssetRateBox, 0), Alt('d'), warned,
        Choose(kAssetAccountBox, 0), warned, Type("\n\n\b4\n"), warned, Type("1\n"), warned,
        Press(Key::kF5)});
  EXPECT_EQ(Stored()[0].wert, 1000.125);
  EXPECT_EQ(Stored()[0].adatum.str(), "15.08.1994");
}

TEST_F(Assets, CopiesDeletesClearsSearchesAndLists) {
  AssetRecord booked = Asset(2, "Bürostuhl"_ansi, "Keller");
  booked.bookedYears = 3;
  PutAssets({Asset(1), booked, Asset(3, "Stuhl", "Laden")});
  // The first search has an empty mask and stays where it is. The second needs both fields to
  // match, as part of the text and in either case: "stuhl" is in two names, "LAD" just in "Laden",
  // so the window goes straight to record 2. The last search finds record 1 and its copy and
  // therefore opens a list.
  Edit({Click(kSearchButton),
        ExpectRecord(3),
        Type("\n\n\n\n\nstuhl\nLAD"),
        Click(kSearchButton),
        ExpectRecord(2),
        Click(kDeleteButton),
        Answer("schen", "Ja"),
        Press(Key::kF4),
        ExpectRecord(1),
        Click(kCopyButton),
        Answer("kopieren", "Ja"),
        ExpectRecord(3),
        First(),
        Click(kClearButton),
        Click("Ja"),
        Press(Key::kF7),
        Type("\n\n\n\n\nSTUHL"),
        Click(kSearchButton),
        ExpectTitle("Anlagenliste"),
        Press(Key::kDown),
        Type("\n"),
        ExpectRecord(3)});
  // Moving on from the cleared asset wrote nothing over it.
  EXPECT_THAT(StoredNames(),
              ElementsAre("1 Drucker", "2 Bürostuhl"_ansi, "-1 ", "10 Bürostuhl"_ansi));
  // A copy takes the marks along: 3 stands for two booked years.
  EXPECT_EQ(Stored()[3].bookedYears, 3u);

  // The list prints the account's number from the chart, while the record holds the account's
  // position there.
  gLayoutAssets = "[1][20]Af_Bezeichnung[20]Af_Buchkonto";
  Play(FromMenu(MenuIndex::kAssetList), {ExpectText("4830"), Press(Key::kEscape)});
}

TEST_F(Assets, TheThumbAtTheTopShowsTheFirstAsset) {
  PutAssets({Asset(1), Asset(2), Asset(3)});
  // The position is a share of the whole and no record number: 500 lands on the second of three
  // assets.
  const auto thumb = [](int at) { return Send({.code = EventCode::kVerticalThumb, .id = at}); };
  Edit({thumb(500), ExpectRecord(1), thumb(0), ExpectRecord(0)});
}

TEST_F(Assets, APictureMustFitItsFieldAndCancellingRemovesIt) {
  // With "C:\" in front the first path has 3 + 39 + 4 = 46 characters and the second 47, so the
  // limit of the field lies between them.
  const std::string fitting = std::string(39, 'b') + ".BMP", tooLong = 'b' + fitting;
  for (const std::string& name : {fitting, tooLong}) PutHostBytes(home / name, "no bitmap");
  PutAssets({Asset(5)});
  const auto choose = [&](const std::string& name) { return Type(Typed(home / name) + '\n'); };
  Edit({First(), ExpectText("noch kein Bild"), Alt('w'), choose(fitting), Type("\n\n"), Alt('w'),
        choose(tooLong), Press(Key::kF5)});
  // The long path was refused and the earlier choice stays, although its file is no bitmap that
  // could be shown.
  EXPECT_EQ(Stored()[0].picture.str(), "C:\\" + fitting);
  EXPECT_EQ(TakeBeepCount(), 2);  // for the damaged picture, and for the long path
  Edit({First(), Alt('w'), Press(Key::kEscape), ExpectText("noch kein Bild"), Press(Key::kF5)});
  EXPECT_EQ(Stored()[0].picture.str(), "");
}

TEST_F(Assets, ASaleEndsTheDepreciationButNotTheVat) {
  PutAssets({Asset(5)});
  // After "Nein" the sale dialog still has its entries, as Alt+B works again at once. A second
  // sale of the same asset is turned away.
  Edit({First(), Click(kSellAssetButton), ExpectText("812.50"), Fill(kSalePrice, "800,50"),
        Fill(kSaleDate, "30.2.96\n"), Answer("Datum", "Abbruch"),
        [] { EXPECT_EQ(ControlText(kSaleDate), "15.03.1996"); }, Fill(kSaleDate, "1.3.96"),
        Choose(kSaleAccounts, 1), Choose(kSaleMoney, 1), Alt('b'),
        Answer("AFA-Artikel verkaufen", "Nein"), Alt('b'), ConfirmSale(), Click(kSellAssetButton),
        Answer("verkauft gebucht", "Abbruch")});
  // The first round still books the VAT and the second must add nothing; in both the sale stands
  // in the way of the yearly amounts.
  for (int time = 0; time < 2; ++time) {
    Edit(
        {First(), Click(kBookAssetButton), ConfirmBooking(), Answer("schon verkaufen", "Abbruch")});
  }
  // The VAT on 800.50 at 15 % is 120.075, booked as 120.08, which makes 920.58 in all.
  EXPECT_THAT(StoredBookings(),
              ElementsAre("1 01.03.1996 3/0 800.5+120.08=920.58 AfA Nr.5 Verkauf ",
                          "2 15.08.1995 4/1 0+150=150 AfA Nr.5 MwSt"));
  EXPECT_EQ(Stored()[0].vwert, 800.5);
  EXPECT_EQ(Stored()[0].vdatum.str(), "01.03.1996");
}

TEST_F(Assets, MarksSetByHandAreSavedOnceConfirmed) {
  PutAssets({Asset(5)});
  // Entry 3 of the plan is 1998. Marking it marks the years before it too, so 1997 shows as booked
  // when it is chosen. Unmarking 1997 takes 1998 along, and 1995 and 1996 remain. "Nein" leads
  // back to the dialog, and closing it later without a change raises no question.
  Edit({First(), PickMenuItem(kEditItem), Choose(kEditPlan, 3), Alt('g'), Choose(kEditPlan, 2),
        [] { EXPECT_TRUE(IsChecked(kEditBooked)); }, Alt('n'), Alt('d'), Click(kEditVatBooked),
        Alt('o'), Answer("Status", "Nein"), Alt('o'), Answer("Status", "Ja"),
        PickMenuItem(kEditItem), Alt('o')});
  EXPECT_THAT(MarkedTexts(),
              ElementsAre("AfA Nr.5 MwSt", "AfA Nr.5 AfA 1995", "AfA Nr.5 AfA 1996"));
  EXPECT_TRUE(Stored()[0].abschreibung.Has(kDecliningBalance));
  EXPECT_THAT(StoredBookings(), IsEmpty());
}

// The dialog starts on the asset's own accounts, and a price that is no amount sells nothing.
TEST_F(Assets, TheSaleStartsOnTheAssetsAccountsAndTakesOnlyAnAmount) {
  PutAssets({Asset(5)});
  Edit({First(), Click(kSellAssetButton),
        [] {
          // Looks for the number in the selected line, since a row of these lists is not the
          // account's position in the chart.
          for (const auto& [list, number] :
               {std::pair{kSaleAccounts, "4830"}, {kSaleMoney, "1200"}}) {
            EXPECT_THAT(ControlEntries(list).at(SelectedEntry(list)), testing::HasSubstr(number));
          }
        },
        Fill(kSalePrice, "abc"), Alt('b'), Answer("Betrag", "OK"),
        [] { EXPECT_EQ(ControlText(kSalePrice), "812.50"); }, Fill(kSalePrice, "2*400"), Alt('b'),
        ConfirmSale()});
  // 2*400 is worked out to 800, and 15 % VAT makes it 920.
  EXPECT_THAT(StoredBookings(), ElementsAre("1 15.03.1996 6/1 800+120=920 AfA Nr.5 Verkauf "));
  EXPECT_EQ(Stored()[0].vwert, 800);
}

TEST_F(Assets, CancellingTheEditDialogKeepsOnlyTheMarksOfWhatWasBooked) {
  PutAssets({Asset(5)});
  // Alt+G marks 1995 by hand, so booking covers the VAT and 1996 alone, and a second attempt finds
  // nothing due. Booking and sale are stored at once, so cancelling with Alt+A must keep their
  // marks, while the hand mark for 1995, the declining method and what Alt+N and Alt+V changed are
  // undone.
  Edit({First(), PickMenuItem(kEditItem), Alt('g'), Alt('d'), Alt('b'), ConfirmBooking(), Alt('b'),
        ConfirmBooking(), NothingDue(), Alt('k'), Fill(kSalePrice, "7\n"), ConfirmSale(),
        [] { EXPECT_EQ(ControlText(kEditPrice), "7.00"); }, Alt('n'), Alt('v'), Alt('a'),
        [&] { EXPECT_EQ(MarkedTexts(), BookedTexts()); }, Press(Key::kF5)});
  EXPECT_THAT(BookedTexts(),
              ElementsAre("AfA Nr.5 MwSt", "AfA Nr.5 AfA 1996", "AfA Nr.5 Verkauf "));
  EXPECT_EQ(MarkedTexts(), BookedTexts());
  EXPECT_FALSE(Stored()[0].abschreibung.Has(kDecliningBalance));
}

TEST_F(Assets, NothingIsBookedWithoutADateOrAnAccount) {
  AssetRecord undated = Asset(5);
  undated.adatum = "im Mai";
  PutAssets({undated, Asset(6)});
  // Leaves a chart with the cash account alone, so the accounts of the dated asset no longer
  // exist.
  PutHostRecords<AccountRecord>(clientDir / kAccountFileName, {TestChart()[kCash]});
  Edit({First(), Click(kBookAssetButton), Answer("Datum", "Abbruch"), Press(Key::kF5),
        Click(kBookAssetButton), ConfirmBooking(), Answer("kein Buchkonto", "Abbruch")});
  EXPECT_THAT(StoredBookings(), IsEmpty());
  PutHostBytes(clientDir / kAccountFileName, "");
  // Without any account the window has to come back by itself, hence no Escape in the script.
  Play(FromMenu(MenuIndex::kAssets), {});
}

// As a program killed between storing a booking and marking it leaves the books: the next command
// marks what is stored, and only that.
TEST_F(Assets, TheNextCommandMarksWhatAKilledBookingLeftUnmarked) {
  const BookingRecord earlier = Booking(1, "01.01.1996", kSales, 100, 15);
  // The note names its records by position: asset 0, and booking 1, the place behind the earlier
  // booking. Price and date of a sale are filled in for all cases, to show that they reach the
  // asset only together with the mark of the sale.
  const auto note = [](std::string_view text, uint32_t yearMark, uint16_t statusMark) {
    AssetPostingNote noted{};
    noted.asset = 0;
    noted.booking = 1;
    noted.text = text;
    noted.yearMark = yearMark;
    noted.statusMark = statusMark;
    noted.salePrice = 800.5;
    noted.saleDate = "01.03.1996";
    return noted;
  };
  const auto stored = [&](std::string_view text, int32_t number = 2) {
    return std::vector{earlier, Booking(number, "01.03.1996", kDepreciation, 250, 0, text)};
  };
  // A mark needs a listed booking with the noted text at the noted place. The yearMark 2 is bit 1,
  // which is 1996. In the last three cases the booking is absent, withdrawn or carries another
  // text, so no mark may appear.
  const std::tuple<std::string, AssetPostingNote, std::vector<BookingRecord>,
                   std::vector<std::string>>
      cases[] = {
          {"the VAT",
           note("AfA Nr.5 MwSt", 0, kAssetVatBooked),
           stored("AfA Nr.5 MwSt"),
           {"AfA Nr.5 MwSt"}},
          {"a year",
           note("AfA Nr.5 AfA 1996", 2, 0),
           stored("AfA Nr.5 AfA 1996"),
           {"AfA Nr.5 AfA 1996"}},
          {"the sale",
           note("AfA Nr.5 Verkauf ", 0, kAssetSold),
           stored("AfA Nr.5 Verkauf "),
           {"AfA Nr.5 Verkauf "}},
          {"killed before its booking", note("AfA Nr.5 MwSt", 0, kAssetVatBooked), {earlier}, {}},
          {"withdrawn",
           note("AfA Nr.5 MwSt", 0, kAssetVatBooked),
           stored("AfA Nr.5 MwSt", NewRecordMark()),
           {}},
          {"another in its place", note("AfA Nr.5 MwSt", 0, kAssetVatBooked), stored("Miete"), {}},
      };
  for (const auto& [what, noted, bookings, marked] : cases) {
    SCOPED_TRACE(what);
    PutAssets({Asset(5)});
    PutBookings(bookings);
    PutHostBytes(clientDir / kAssetNoteFileName, RunNoteBytes(BytesOf(noted)));
    // The script has no step of its own, since the start of the command does the settling.
    Edit({});
    EXPECT_EQ(MarkedTexts(), marked);
    EXPECT_EQ(StoredBookings(), Describe(bookings));
    EXPECT_FALSE(std::filesystem::exists(clientDir / kAssetNoteFileName));
    const bool sold = Stored()[0].status.Has(kAssetSold);
    EXPECT_EQ(Stored()[0].vwert, sold ? 800.5 : 0);
    EXPECT_EQ(Stored()[0].vdatum.str(), sold ? "01.03.1996" : "");
  }
}

bool Assets::RunWithFailingWrite(const std::vector<Step>& steps, int n) {
  // Reversed so that pop_back hands out the steps in their order.
  std::vector<Step> opening{steps.rbegin(), steps.rend()};
  bool told = false, saved = false;
  SetIdleHook([&] {
    // Armed right before the last opening step, the one that starts the booking or the sale, so
    // that writes made while the window opens are not counted.
    if (opening.size() == 1) FailNthWrite(n);
    if (!opening.empty()) {
      opening.back()();
      return opening.pop_back();
    }
    told |= TopWindowText().find("nicht speichern") != std::string::npos;
    // Once the failure has been told, "Buchen" is left alone, so that Escape leaves the dialog and
    // the sale is not tried again.
    if (ClickButton("Ja") || (!told && ClickButton("Buchen"))) return;
    if (!saved && TopWindowTitle().ends_with("Datensatz]")) {
      // Set before the click, so that a save that fails is not repeated without end.
      saved = true;
      if (ClickButton("Übernehmen"_ansi)) return;
    }
    InjectKey(Key::kEscape);
  });
  told |= !CommandDispatcher(MenuIndex::kAssets);  // whose caller reports a failure
  SetIdleHook(nullptr);
  // A failure no longer pending has struck. With n at 0 none was armed, and the run counts as
  // undisturbed. This has to be asked before the next line disarms.
  const bool failed = n > 0 && !WriteFailurePending();
  FailNthWrite(0);
  EXPECT_EQ(told, failed);
  return failed;
}

TEST_F(Assets, WhicheverWriteFailsMarksAndBookingsAgreeAndNothingIsBookedTwice) {
  const std::vector<std::string> booked{"AfA Nr.5 MwSt", "AfA Nr.5 AfA 1995", "AfA Nr.5 AfA 1996"},
      sold{"AfA Nr.5 Verkauf "};
  constexpr ControlId kEditBook = 115, kEditSell = 116;
  const std::tuple<std::string, std::vector<Step>, std::vector<std::string>> commands[] = {
      {"booking", {First(), Click(kBookAssetButton)}, booked},
      {"sale", {First(), Click(kSellAssetButton)}, sold},
      {"booking in the edit dialog", {First(), PickMenuItem(kEditItem), Click(kEditBook)}, booked},
      {"sale in the edit dialog", {First(), PickMenuItem(kEditItem), Click(kEditSell)}, sold},
  };
  const BookingRecord earlier = Booking(1, "01.01.1996", kSales, 100, 15);
  for (const auto& [command, steps, all] : commands) {
    int n = 0;
    // n rises until a run ends with its failure unused: by then the command has fewer than n
    // writes, and each of them has failed once.
    for (bool failed = true; failed;) {
      SCOPED_TRACE(command + ", write " + std::to_string(++n));
      PutAssets({Asset(5), Asset(6)});
      PutBookings({earlier});
      failed = RunWithFailingWrite(steps, n);
      EXPECT_EQ(MarkedTexts(), BookedTexts());
      // The same command without a failure must add what is missing and repeat nothing, whether
      // the first run booked none, some or all.
      RunWithFailingWrite(steps, 0);
      EXPECT_EQ(BookedTexts(), all);
      EXPECT_EQ(MarkedTexts(), all);
      EXPECT_EQ(StoredBookings().at(0), Describe({earlier}).at(0));
      // The neighbour's unchanged bytes show that no mark went to the wrong position.
      EXPECT_EQ(BytesOf(Stored().at(1)), BytesOf(Asset(6)));
    }
    // Three bookings take at least twelve writes, so n has to reach 13; a lower one would mean
    // that the failures missed part of the work.
    EXPECT_GT(n, 4 * std::ssize(all));  // the note, the counter, the booking and the mark of each
  }
}

TEST_F(Assets, WhatABookingWritesHoldsThroughAPowerCut) {
  for (const auto& [what, steps] : {
           std::pair<std::string, std::vector<Step>>{
               "booking", {First(), Click(kBookAssetButton), ConfirmBooking()}},
           {"sale", {First(), Click(kSellAssetButton), Alt('b'), ConfirmSale()}},
       }) {
    SCOPED_TRACE(what);
    PutAssets({Asset(5)});
    PutBookings({});
    // Starts after the fixtures are in place, so that the recording holds the command's own
    // writes.
    RecordFileOperations(true);
    Edit(steps);
    const std::vector<FileEvent> events = RecordedFileOperations();
    RecordFileOperations(false);
    // A script that booked nothing would leave no cut worth checking.
    EXPECT_THAT(BookedTexts(), testing::Not(IsEmpty()));
    ExpectPowerCutSafe(events, clientDir / kAssetNoteFileName);
  }
}

TEST_F(Assets, ASettlingThatFailsIsToldAndTheCommandDoesNotGoOn) {
  PutAssets({Asset(5)});
  PutBookings({Booking(1, "01.01.1996", kSales, 100, 15),
               Booking(2, "01.03.1996", kGoods, 0, 150, "AfA Nr.5 MwSt")});
  AssetPostingNote noted{};
  noted.asset = 0;
  noted.booking = 1;
  noted.text = "AfA Nr.5 MwSt";
  noted.statusMark = kAssetVatBooked;
  PutHostBytes(clientDir / kAssetNoteFileName, RunNoteBytes(BytesOf(noted)));
  bool ran = true;
  Play(
      [&] {
        // Armed inside the played function, so that the count starts with the command and not with
        // the fixtures above.
        FailNthWrite(2);  // the first takes the network lock
        ran = CommandDispatcher(MenuIndex::kAssets);
      },
      {Answer("eine AfA-Buchung, die zuletzt nicht fertig wurde", "OK")});
  FailNthWrite(0);
  EXPECT_FALSE(ran);
  EXPECT_THAT(MarkedTexts(), IsEmpty());
  // The next start finds the same note, sets the mark and removes the note.
  Edit({ExpectRecord(1)});
  EXPECT_THAT(MarkedTexts(), ElementsAre("AfA Nr.5 MwSt"));
  EXPECT_FALSE(std::filesystem::exists(clientDir / kAssetNoteFileName));
}

// A booking stored and not marked, with a note that cannot be used: marking on its account might
// mark what was never booked, and booking again would book the VAT twice. So nothing changes, and
// no booking for an asset begins until the user says so.
TEST_F(Assets, ANoteThatCannotBeUsedMarksNothingAndNoBookingBeginsOverItUnasked) {
  const BookingRecord earlier = Booking(1, "01.01.1996", kSales, 100, 15);
  const std::vector bookings{earlier, Booking(2, "01.03.1996", kGoods, 0, 150, "AfA Nr.5 MwSt")};
  AssetPostingNote noted{};
  noted.asset = 0;
  noted.booking = 1;
  noted.text = "AfA Nr.5 MwSt";
  noted.statusMark = kAssetVatBooked;
  const std::string body = BytesOf(noted);
  std::vector notes = DamagedRunNotes(body);
  // The body is the same as in the usable note, so it is the other client alone that rules it out.
  notes.emplace_back("another client's", ForeignRunNote(body));
  const auto notePath = clientDir / kAssetNoteFileName;
  for (const auto& [what, bytes] : notes) {
    SCOPED_TRACE(what);
    PutAssets({Asset(5)});
    PutBookings(bookings);
    PutHostBytes(notePath, bytes);
    // The note is reported at the start and asked about again before booking. "Nein" must leave
    // marks, bookings and the note's own bytes as they were.
    Edit({Answer("Die Notiz AfABuch.LOG", "OK"), First(), Click(kBookAssetButton), ConfirmBooking(),
          Answer("Soll ich trotzdem beginnen?", "Nein")});
    EXPECT_THAT(MarkedTexts(), IsEmpty());
    EXPECT_EQ(StoredBookings(), Describe(bookings));
    EXPECT_EQ(HostBytes(notePath), bytes);
  }
}

}  // namespace
}  // namespace kob
