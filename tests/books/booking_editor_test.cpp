/*
 * Plays keys and clicks into the booking window and compares the booking file with lines such as
 * "1 15.03.1996 2/0 100+15=115 Rechnung": number, date, chart positions of account and money
 * account, with -1 for none, then net, VAT, gross and text. Scripts fill the fields in the order
 * number, date, account, text, VAT rate, VAT, net and gross, so the count of line breaks decides
 * where a value lands. Some tests call the saving and list functions directly, and those on failed
 * writes also check that the saved counter stays ahead of the numbers given out.
 */
#include <chrono>
#include <random>
#include <set>

#include "books/records/booking_list.h"
#include "books/windows/booking_mask.h"
#include "frame/app/commands.h"
#include "frame/settings/config.h"
#include "frame/ui/button_rows.h"
#include "tests/support/books.h"

namespace kob {
namespace {

using testing::AnyOf;
using testing::ElementsAre;

constexpr int kByDateItem = 23, kFirstStandardTextItem = 28;

class BookingEditor : public BooksTest {
 protected:
  static void Edit(std::vector<Step> steps) {
    steps.push_back(Press(Key::kEscape));
    Play(FromMenu(MenuIndex::kBookings), steps);
  }

  // n is the position counted from zero; with n bookings stored it means the mask for a new one.
  static Step ExpectRecord(int n) { return ExpectTitle("Buchen [" + std::to_string(n) + "]"); }
  static Step Recalculate(const char* answer) { return Answer("umrechnen", answer); }

  // The second booking has the earliest date, so date order differs from file order, and two texts
  // share a word in different case.
  void PutThreeBookings() {
    PutBookings({Booking(1, "02.01.1995", kSales, 100, 15, "Erste Rechnung", kBank),
                 Booking(2, "25.12.1994", kRent, 500, 0, "Miete"),
                 Booking(3, "02.01.1995", kGoods, 10, 1.5, "Zweite RECHNUNG")});
  }
};

TEST_F(BookingEditor, AnyOneAmountGivesTheOthersAndTheNextBookingStartsAlike) {
  // The field that gets the amount decides what is worked out. Net 100 gives 15 and 115; gross
  // 3*38.5 = 115.50 gives 100.43 and 15.07 at 15 %; a VAT of 7 at 7 % gives net 100. At a rate of
  // 0 there is no net to derive, so 0+7 is stored. The last script replaces that rate by 5.5, and
  // 200 gives 11. Date, accounts and numbering go on from the booking before: 20, 21, 22.
  Edit({Choose(kMoneyAccountBox, 2), Type("\n5.1\n8400\nnetto\n\n\n100"), Alt('b'),
        Type("\n\n\nbrutto\n\n\n\n3*38,5"), Alt('b'), Type("20\n7\n8300\nsteuer\n\n7"), Alt('b'),
        Type("\n\n4210\nnull\n\n7"), Alt('b'), Type("\n\n\nkomma\n\b5,5\n\n200"), Alt('b')});
  EXPECT_THAT(
      StoredBookings(),
      ElementsAre("1 05.01.1996 2/1 100+15=115 Netto", "2 05.01.1996 2/1 100.43+15.07=115.5 Brutto",
                  "20 07.03.1996 3/1 100+7=107 Steuer", "21 07.03.1996 5/1 0+7=7 Null",
                  "22 07.03.1996 5/1 200+11=211 Komma"));
}

// A first booking by keys alone: Alt+G reaches the money account, the arrow keys choose it, and
// Enter leads back to the fields.
TEST_F(BookingEditor, AltGChoosesTheMoneyAccountByKeys) {
  Edit({Alt('g'), Press(Key::kDown), Press(Key::kEnter), Type("\n\n8400\nRechnung\n\n\n100"),
        Alt('b')});
  // Money account 0 is one key down from the entry for none, on which the box starts.
  EXPECT_THAT(StoredBookings(), ElementsAre("1 15.03.1996 2/0 100+15=115 Rechnung"));
}

// A booking that no mask could make, brought in from elsewhere, is not stored as it stands: a day
// that is none is told of, and amounts that do not add up are worked out again when the user says
// so.
TEST_F(BookingEditor, PassingABookingThatTheRuleRefusesStoresItOnlyPutRight) {
  BookingRecord unbalanced = Booking(2, "01.03.1996", kSales, 100, 15);
  // 100 + 15 is not 200. After "Ja" net and gross stay, and the VAT becomes their difference, 100.
  unbalanced.brutto = 200;
  PutBookings(
      {Booking(1, "", kSales, 100, 15), unbalanced, Booking(3, "01.03.1996", kSales, 1, 0)});
  // The undated booking is told of and then left behind: the window moves to record 1, and the
  // file keeps the empty date.
  Edit({Press(Key::kF2), Press(Key::kF5), Answer("nicht korrekt eingegeben", "Abbruch"),
        ExpectRecord(1), Press(Key::kF5), Recalculate("Ja"), ExpectRecord(2)});
  EXPECT_THAT(StoredBookings(),
              ElementsAre("1  2/-1 100+15=115 Text", "2 01.03.1996 2/-1 100+100=200 Text",
                          "3 01.03.1996 2/-1 1+0=1 Text"));
}

// Esc closes the open menu, then leaves the bar; only then does it reach the window.
TEST_F(BookingEditor, EscLeavesAMenuStepByStepAndTheTypedBookingStays) {
  // An Escape too many would close the window before Alt+B could store the booking.
  Edit({Type("\n\n4210\nmiete\n\n\n100"), Alt('o'), Press(Key::kEscape), Press(Key::kEscape),
        Alt('b'), ExpectRecord(1)});
  EXPECT_THAT(StoredBookings(), ElementsAre("1 15.03.1996 5/-1 100+0=100 Miete"));
}

TEST_F(BookingEditor, TheMoneyAccountShownIsTheOneStored) {
  gChartSortOrder = AccountSortOrder::kByNumber;
  std::vector<AccountRecord> chart = TestChart();
  chart.push_back(Account(900, "Postbank", kMoneyAccount));
  PutHostRecords(clientDir / kAccountFileName, chart);
  // Position 7 is the Postbank just appended, behind the seven accounts of the test chart. Sorted
  // by number the box offers none, 900, 1000 and 1200, so its entry 2 is "1000 Kasse". That
  // account has position 0 in the chart, and 2/0 is what must be stored, not the row of the box.
  PutBookings({Booking(1, "01.03.1996", kSales, 100, 15, "Text", kBank),
               Booking(2, "01.03.1996", kSales, 100, 15, "Text", 7)});
  const auto shows = [](std::string text) {
    return [=] { EXPECT_EQ(ControlText(kMoneyAccountBox), text); };
  };
  Edit({Press(Key::kF2), shows("1200 Bank"), Press(Key::kF5), shows("900 Postbank"),
        Choose(kMoneyAccountBox, 2), Press(Key::kF4), shows("1200 Bank"), Press(Key::kF5),
        shows("1000 Kasse"), Send({.code = EventCode::kWheel, .id = -1}), shows("1200 Bank"),
        Send({.code = EventCode::kWheel, .id = 3}), shows("1000 Kasse")});
  EXPECT_THAT(StoredBookings(),
              ElementsAre("1 01.03.1996 2/1 100+15=115 Text", "2 01.03.1996 2/0 100+15=115 Text"));
}

// Moving on stores only what the user changed: an account that the mask cannot offer stays.
TEST_F(BookingEditor, PassingABookingKeepsAnAccountThatTheMaskCannotOffer) {
  gChartSortOrder = AccountSortOrder::kByNumber;
  constexpr int32_t kPastTheChart = 99;
  // The first three have a money account that the box cannot offer: one is no money account, two
  // lie past the chart. Passing the first two is refused and leaves them as they are; the third
  // gets entry 1, Kasse, and is stored with position 0. The fourth fails for another reason: the
  // bank stands as the account booked to.
  PutBookings({Booking(1, "01.03.1996", kSales, 100, 15, "Text", kSales),
               Booking(2, "01.03.1996", kSales, 100, 15, "Text", kPastTheChart),
               Booking(3, "01.03.1996", kSales, 100, 15, "Text", kPastTheChart),
               Booking(4, "01.03.1996", kBank, 100, 15, "Text", kBank)});
  const Step unknown = [] { EXPECT_EQ(ControlText(kMoneyAccountBox), "unbekannt"); };
  // A booking that no mask could make is told of when it is passed, and not written.
  const Step refused = Answer("existiert nicht", "Abbruch");
  Edit({Press(Key::kF2), unknown, Press(Key::kF5), refused, unknown, Press(Key::kF5), refused,
        unknown, Choose(kMoneyAccountBox, 1), Press(Key::kF5), ExpectText("1200"), Press(Key::kF5),
        Answer("1200 ist ein Geldkonto", "Abbruch"), ExpectRecord(4)});
  EXPECT_THAT(StoredBookings(),
              ElementsAre("1 01.03.1996 2/2 100+15=115 Text", "2 01.03.1996 2/99 100+15=115 Text",
                          "3 01.03.1996 2/0 100+15=115 Text", "4 01.03.1996 1/1 100+15=115 Text"));
}

// The picker offers the booking's own account first, so that Enter keeps it.
TEST_F(BookingEditor, TheAccountPickerStartsOnTheBookingsAccount) {
  PutThreeBookings();
  // No question about the amounts may come up, since the account stays the same. A picker that
  // started at the top would turn rent and goods, positions 5 and 4, into the first account it
  // offers.
  Edit({Press(Key::kF2), Press(Key::kF5), Alt('k'), Type("\n"), Press(Key::kF5), Alt('k'),
        Type("\n"), Press(Key::kF4)});
  EXPECT_THAT(StoredBookings(), ElementsAre("1 02.01.1995 2/1 100+15=115 Erste Rechnung",
                                            "2 25.12.1994 5/-1 500+0=500 Miete",
                                            "3 02.01.1995 4/-1 10+1.5=11.5 Zweite RECHNUNG"));
}

TEST_F(BookingEditor, ChangingAmountsAsksAndMovingOnStores) {
  PutBookings({Booking(1, "01.01.1996", kSales, 100, 15), Booking(2, "01.01.1996", kSales, 100, 15),
               Booking(3, "01.01.1996", kSales, 0.125, 0)});
  // The first booking moves to an account with 7 %: gross 115 stays and is split anew, 115 / 1.07
  // = 107.48. In the second, six backspaces clear "100.00" for a net of 200; "Nein" keeps the VAT
  // of 15, and the gross becomes 215. In the third, Enter passes all eight fields, and 0.125 must
  // not be rounded to the cent.
  Edit({Press(Key::kF2), Type("\n\n8300\n"), Recalculate("Ja"), Press(Key::kF5),
        Type("\n\n\n\n\n\n\b\b\b\b\b\b200\n"), Recalculate("Nein"), Press(Key::kF5),
        Type("\n\n\n\n\n\n\n\n"), Press(Key::kF5), ExpectRecord(3)});
  EXPECT_THAT(StoredBookings(), ElementsAre("1 01.01.1996 3/-1 107.48+7.52=115 Text",
                                            "2 01.01.1996 2/-1 200+15=215 Text",
                                            "3 01.01.1996 2/-1 0.125+0=0.125 Text"));
}

// The editor stores a booking that it passes; a number from before the range was kept must not use
// the counter up, nor a number above a lowered counter move it.
TEST_F(BookingEditor, PassingAStoredBookingMovesNoCounter) {
  PutBookings({Booking(INT32_MAX, "01.01.1996", kSales, 100, 15),
               Booking(9, "01.01.1996", kSales, 100, 15)});
  // Storing number 9 as if it were new would lift this counter to 10, and INT32_MAX has no
  // successor in 32 bits.
  gNextBookingNumber = 4;
  Edit({Press(Key::kF2), Press(Key::kF5), Press(Key::kF5), Press(Key::kF4), Press(Key::kF4)});
  EXPECT_THAT(StoredBookings(), ElementsAre("2147483647 01.01.1996 2/-1 100+15=115 Text",
                                            "9 01.01.1996 2/-1 100+15=115 Text"));
  EXPECT_EQ(gNextBookingNumber, 4);
}

TEST_F(BookingEditor, WhatCannotBeBookedIsRefusedAndStaysOnTheScreen) {
  // The text also serves as a menu item, where an ampersand marks the access key; it has to reach
  // the booking whole.
  gSettingsTexts[kFirstStandardText] = "Kauf & Miete";
  // Net 9 with 15 % makes a gross of 10.35. After the refusal of the money account the picker's
  // entry 3 is the rent at position 5, since the two money accounts are not offered. Rent has no
  // VAT, so the gross of 10.35 stays and becomes the net as well. The typed number 0 is stored as
  // 1, the next free one. The second Alt+B meets an empty mask.
  Edit({Type("0\n31.2.1996\n"), Answer("Datum", "Abbruch"), Type("\n1000\n\n\n\n9"), Alt('b'),
        Answer("1000 ist ein Geldkonto", "Abbruch"), Alt('k'), Choose(100, 3), Type("\n"),
        Recalculate("Ja"), PickMenuItem(kFirstStandardTextItem), Alt('b'), Alt('b'),
        Answer("fast leer", "Nein"), ExpectRecord(1)});
  EXPECT_THAT(StoredBookings(), ElementsAre("1 15.03.1996 5/-1 10.35+0=10.35 Kauf & Miete"));
}

// The mask shows every amount whole: one wider than its field is refused, also one worked out.
TEST_F(BookingEditor, AnAmountThatTheMaskCannotShowWholeIsRefused) {
  const std::string wipe(12, '\b');
  const Step refused = Answer("paßt nicht"_ansi, "OK");
  // The first amount goes into the VAT field, which is too narrow for 13043478.26; the gross field
  // takes the same figure at the end but refuses 999999999.99. After a refusal the cursor stays,
  // so the backspaces clear the refused field.
  Edit({Type("\n\n4210\nmiete\n\n13043478.26\n"), refused, Type(wipe + "\n\n999999999.99\n"),
        refused, Type(wipe + "13043478,26"), Alt('b')});
  EXPECT_THAT(StoredBookings(), ElementsAre("1 15.03.1996 5/-1 13043478.26+0=13043478.26 Miete"));
}

TEST_F(BookingEditor, AFailedWriteKeepsTheTypedBookingForAnotherTry) {
  for (const int write : {1, 2}) {  // the counter, then the booking
    // The second Alt+B stores what is still in the mask. The two rounds give bookings 1 and 2, so
    // no number is lost when the booking fails after the counter was written.
    Edit({Type("\n\n4210\nmiete\n\n\n500"), [=] { FailNthWrite(write); }, Alt('b'),
          Answer("Fehler 61", "Abbruch"), ExpectText("Miete"), Alt('b')});
  }
  // A failure on moving on keeps the window at record 0. It strikes once, so the next F5 stores
  // the change.
  Edit({Press(Key::kF2), Type("\n\n\n neu"), [] { FailNthWrite(1); }, Press(Key::kF5),
        Answer("nicht speichern", "Abbruch"), ExpectRecord(0), Press(Key::kF5)});
  EXPECT_THAT(StoredBookings(), ElementsAre("1 15.03.1996 5/-1 500+0=500 Miete neu",
                                            "2 15.03.1996 5/-1 500+0=500 Miete"));
  // Takes the counter from the saved settings, where it must stand one past booking 2.
  RevertConfig();
  EXPECT_EQ(gNextBookingNumber, 3);
}

// The stored bookings without their numbers, and whether the numbers are all apart from each other
// and below the next one.
std::pair<std::vector<std::string>, bool> Unnumbered(const std::vector<std::string>& bookings) {
  std::vector<std::string> texts;
  std::set<std::string> numbers;
  bool apart = true;
  for (const std::string& booking : bookings) {
    // "2 15.03.1996 5/-1" splits into the number "2" and a rest that keeps its leading blank.
    const std::string number = booking.substr(0, booking.find(' '));
    texts.push_back(booking.substr(number.size()));
    // insert tells whether the number is new. One duplicate, or one number not below the counter,
    // makes the answer false for good.
    apart &= numbers.insert(number).second && std::stoi(number) < gNextBookingNumber;
  }
  return {texts, apart};
}

TEST_F(BookingEditor, WhicheverWriteFailsTheUserIsToldAndTheBookingIsStoredOnceAtTheNextTry) {
  const BookingRecord earlier = Booking(1, "01.03.1996", kRent, 100, 0, "Alt");
  // The typing runs before the failure is armed, the storing after it, and once more if the user
  // was told. What is in stored must be the outcome either way.
  struct Case {
    const char* name;
    std::vector<Step> typing, storing;
    std::vector<BookingRecord> stored;
  };
  const Case cases[] = {
      {"new",
       {Type("\n\n4210\nmiete\n\n\n500")},
       {Alt('b')},
       {earlier, Booking(2, "15.03.1996", kRent, 500, 0, "Miete")}},
      {"changed, on moving on",
       {Press(Key::kF2), Type("\n\n\n neu")},
       {Press(Key::kF5)},
       {Booking(1, "01.03.1996", kRent, 100, 0, "Alt neu")}},
      {"copied",
       {Press(Key::kF2)},
       {Click(kCopyBookingButton), Answer("kopieren", "Ja")},
       {earlier, Booking(2, "01.03.1996", kRent, 100, 0, "Alt")}},
  };
  for (const Case& c : cases) {
    int n = 0;
    for (bool failed = true; failed;) {
      SCOPED_TRACE(c.name + (", write " + std::to_string(++n)));
      PutBookings({earlier});
      gNextBookingNumber = 2;
      // Saves the counter of 2, so that RevertConfig does not bring back what an earlier round
      // left.
      WriteConfig();

      bool told = false, checked = false;
      std::vector<std::string> afterFailure;
      const auto check = [&] {
        checked = true;
        // Asked before the disarming, after which nothing is pending: each round would then count
        // as failed, and the loop would not end.
        failed = !WriteFailurePending();
        FailNthWrite(0);
        // Taken before the second try, which would cover up what the failed one left in the file.
        afterFailure = StoredBookings();
      };
      std::vector<Step> script = c.typing;
      // Comes after the typing, so that n counts from the first write of the storing steps. It is
      // copied by value for this round.
      script.push_back([=] { FailNthWrite(n); });
      script.insert(script.end(), c.storing.begin(), c.storing.end());
      script.push_back([&] {
        check();
        told = TopWindowText().find("Sehr wichtig") != std::string::npos;
        if (told) ClickButton("Abbruch");
      });
      // What was typed is still there for another try.
      for (const Step& step : c.storing)
        script.push_back([&told, step] { told ? step() : void(); });
      PlayOn([&] { told |= !CommandDispatcher(MenuIndex::kBookings); },  // its caller tells
             script, Press(Key::kEscape));
      // If the command ended before the script got to its check, the failure is still to be looked
      // at and disarmed here.
      if (!checked) check();

      EXPECT_EQ(told, failed);
      const auto [stored, apart] = Unnumbered(StoredBookings());
      EXPECT_EQ(stored, Unnumbered(Describe(c.stored)).first);
      EXPECT_TRUE(apart);
      if (failed) {
        // A failed try may leave the old file or the finished one, but nothing in between.
        EXPECT_THAT(Unnumbered(afterFailure).first,
                    AnyOf(Unnumbered(Describe({earlier})).first, stored));
      }
      // The saved counter must lie above the stored numbers too, or the next start would give one
      // of them out again.
      RevertConfig();
      EXPECT_TRUE(Unnumbered(StoredBookings()).second) << "The counter was not saved.";
    }
    // At least one round has to fail, otherwise no write was ever put to the test.
    EXPECT_GT(n, 1);
  }
}

TEST_F(BookingEditor, ASaveThatWroteNothingSaysSoToItsCaller) {
  OpenBookingFile();
  // Without default accounts the blank booking gets -1/-1, and without a last date it takes
  // today's.
  gDefaultAccount = gDefaultMoneyAccount = kNoRecord;
  gLastBookingDate.clear();
  gNextBookingNumber = 7;
  const auto save = [](int32_t number, const char* text) {
    gBookingRecordBlank = true;
    BlankBookingRecord();
    gBookingRec.nummer = number;
    gBookingRec.buchungstext = text;
    return SaveBookingRecord(CountBookingRecords());
  };
  SaveResult result{};
  // A text of one blank counts as empty, so the question comes up; "Nein" is reported as declined
  // and not as a failure.
  Play([&] { result = save(NewRecordMark(), " "); }, {Answer("fast leer", "Nein")});
  EXPECT_EQ(result, SaveResult::kDeclined);
  EXPECT_TRUE(gAbortFlag);
  // Number 0 is replaced by the next free one, 7.
  EXPECT_EQ(save(0, "Null"), SaveResult::kSaved);
  EXPECT_FALSE(gAbortFlag);
  Play(
      [&] {
        // The counter is the first write and the booking the second, so this failure strikes the
        // booking itself.
        FailNthWrite(2);
        result = save(NewRecordMark(), "Voll");
      },
      {Answer("Fehler 61", "Abbruch")});
  EXPECT_EQ(result, SaveResult::kFailed);
  EXPECT_TRUE(gAbortFlag);
  CloseFile(kBookingFile.channel);
  // Three saves and one record: the failed one left no part of itself at the end of the file.
  EXPECT_THAT(StoredBookings(), ElementsAre("7 15.03.1996 -1/-1 0+0=0 Null"));
}

TEST_F(BookingEditor, CopiesDeletesSearchesAndSorts) {
  PutThreeBookings();
  // Both invoices match in either case, and the second is copied to position 3. By date the rent
  // of 25.12.1994 comes first, so F2 leads to record 1; once it is deleted, the window shows
  // record 0, and F5 goes on to 2. The search for "miete" then finds nothing and stays on the new
  // mask.
  Edit({Type("\n\n\nrechnung"),
        Click(kSearchBookingButton),
        ExpectTitle("folgende Buchungen gefunden"),
        Press(Key::kDown),
        Type("\n"),
        ExpectRecord(2),
        Click(kCopyBookingButton),
        Answer("kopieren", "Ja"),
        ExpectRecord(3),
        PickMenuItem(kByDateItem),
        ExpectRecord(4),
        Click(kDeleteBookingButton),
        Press(Key::kF2),
        ExpectRecord(1),
        Click(kDeleteBookingButton),
        Answer("Buchung l", "Ja"),
        ExpectRecord(0),
        Press(Key::kF5),
        ExpectRecord(2),
        Press(Key::kF6),
        ExpectRecord(4),
        Type("\n\n\nmiete"),
        Click(kSearchBookingButton),
        ExpectRecord(4)});
  EXPECT_EQ(TakeBeepCount(), 1);
  // The deleted booking keeps its place and contents and just loses its number to -1, so the
  // positions of the others do not move.
  EXPECT_THAT(StoredBookings(), ElementsAre("1 02.01.1995 2/1 100+15=115 Erste Rechnung",
                                            "-1 25.12.1994 5/-1 500+0=500 Miete",
                                            "3 02.01.1995 4/-1 10+1.5=11.5 Zweite RECHNUNG",
                                            "4 02.01.1995 4/-1 10+1.5=11.5 Zweite RECHNUNG"));
}

TEST_F(BookingEditor, TheListHasEqualLinesAndMovesByTen) {
  std::vector<BookingRecord> bookings;
  for (int number = 0; number <= 15; ++number)
    bookings.push_back(Booking(number, "01.01.1996", kSales, 1, 0));
  PutBookings(bookings);
  OpenBookingFile();
  BuildBookingList(3);
  // A line has ten characters and a line end of two, so byte 96 is the start of the ninth line.
  // That line names 9, because the booking with number 0 is not listed and the first line names 1.
  EXPECT_EQ(HostBytes(programDir / kBookingListFileName).substr(96, 24),
            Lines({"         9", "        10"}));
  // The braces evaluate their calls from left to right, and each call moves on from where the last
  // one stopped. From 3 ten forward is 13, then 16, the place behind the last; back come 15, 5 and
  // 1, where it stays.
  EXPECT_THAT((std::vector{BookingsPageForward(), BookingsPageForward(), PreviousBookingInList(),
                           BookingsPageBack(), BookingsPageBack(), PreviousBookingInList(),
                           LastBookingInList()}),
              ElementsAre(13, 16, 15, 5, 1, 1, 15));
}

// A repaint reads only the rows it shows, and a move only its line, however long the books are.
TEST_F(BookingEditor, AHundredThousandBookingsAreAsQuickAsTen) {
  std::vector<BookingRecord> bookings(100'000, Booking(0, "01.03.1996", kSales, 100, 15, "Umsatz"));
  for (size_t n = 0; n < bookings.size(); ++n) bookings[n].nummer = static_cast<int32_t>(n + 1);
  PutBookings(bookings);
  const auto start = std::chrono::steady_clock::now();
  // The search starts from a booking with the text "Umsatz" and finds the first 100,000, not the
  // new rent. End and Up lead to the last but one of them, position 99,998.
  Edit({ExpectRecord(100'000), Type("\n\n4210\nmiete\n\n\n\n50"), Alt('b'), ExpectRecord(100'001),
        Press(Key::kF2), ExpectRecord(0), Press(Key::kF7), ExpectRecord(100'000), Press(Key::kF4),
        ExpectRecord(99'999), Click(kSearchBookingButton), ExpectTitle("folgende Buchungen"),
        Press(Key::kEnd), Press(Key::kUp), Type("\n"), ExpectRecord(99'998)});
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(StoredBookings().back(), "100001 15.03.1996 5/-1 50+0=50 Miete");
}

// The panel lists the whole book: its columns are as wide as the widest figures in it, and the
// panel and the fields show each amount as it counts, rounded to the cent with ties to the even
// one.
TEST_F(BookingEditor, ThePanelKeepsEachFigureUnderItsHeading) {
  std::vector<BookingRecord> bookings;
  for (int n = 1; n <= 10001; ++n) bookings.push_back(Booking(n, "01.03.1996", kSales, 1, 0.15));
  // Position 9999 carries number 10000, with five-digit amounts that set the width of the columns.
  bookings[9999] = Booking(10000, "01.03.1996", kSales, 86956.51, 1000);
  // Both amounts end on half a cent and go to the even one: 0.12 and 560.54. Their sum 560.67 is
  // exact and shown as such, although the two rounded figures add up to 560.66.
  bookings[10000] = Booking(10001, "01.03.1996", kSales, 560.545, 0.125);
  PutBookings(bookings);
  const auto shows = [](std::string part, std::string never) {
    return [=] {
      const std::string text = TopWindowText();
      EXPECT_NE(text.find(part), text.npos) << text;
      EXPECT_EQ(text.find(never), text.npos) << never;
    };
  };
  Edit(
      {ExpectRecord(10001),
       shows("  Pos   Datum Numme Konto        Buchungstext       MwSt    Netto    Brutto   \n",
             "56.55"),
       shows(
           "\n   9999 01.03 10000 8400 Erlöse  Text               1000.00 86956.51 87956.51 \n"_ansi
           "  10000 01.03 10001 8400 Erlöse  Text                  0.12   560.54   560.67 \n"_ansi,
           "56.55"),
       Press(Key::kF4), ExpectRecord(10000), shows("560.54", "0.13")});
}

TEST_F(BookingEditor, NeedsAnAccountButSurvivesGarbage) {
  PutHostBytes(clientDir / kAccountFileName, "");
  // Without an account the window does not open, so the script has no Escape.
  Play(FromMenu(MenuIndex::kBookings), {Answer("noch kein Buchkonto", "Abbruch")});

  std::vector<AccountRecord> chart = TestChart();
  // A rate of 200 is out of range: the list shows it as 0 %, and confirming the account unchanged
  // stores 0.
  chart[kRent].mwst = 200;
  PutHostRecords(clientDir / kAccountFileName, chart);
  PutBookings({Booking(1, "01.03.1996", kRent, 10, 0)});
  Edit({Press(Key::kF2), ExpectText("4210"), Press(Key::kF5)});
  Play(FromMenu(MenuIndex::kChartList),
       {ExpectText("Ausgabeko KONTO.MwSt 0%"), Press(Key::kEscape)});
  Play(FromMenu(MenuIndex::kChart),
       {Choose(100, kRent), Click("Bearbeiten"), Click("OK"), Press(Key::kEscape)});
  EXPECT_EQ(HostRecords<AccountRecord>(clientDir / kAccountFileName)[kRent].mwst, 0);

  // A fixed seed makes the same bytes in each run, so a failure can be repeated.
  std::mt19937 random(1);
  std::string garbage(10'000, '\0');
  for (char& byte : garbage) byte = static_cast<char>(random());
  PutHostBytes(clientDir / kAccountFileName, garbage);
  PutHostBytes(clientDir / kBookingFileName, garbage);
  for (const char* file : {kDtaAccountFileName, kDtaBookingFileName, kAssetFileName})
    PutHostBytes(clientDir / file, garbage.substr(0, 4321));
  // From here on there is little to compare: the windows have to open on the random records, move
  // about, redraw and close.
  Edit({PickMenuItem(kByDateItem), Press(Key::kF2), Send({EventCode::kRedraw})});
  for (const MenuIndex list : {MenuIndex::kChartList, MenuIndex::kDtaAccountList,
                               MenuIndex::kDtaBookingList, MenuIndex::kAssetList}) {
    SCOPED_TRACE(static_cast<int>(list));
    Play(FromMenu(list), {Press(Key::kEnd), Press(Key::kEscape)});
  }
  Play(FromMenu(MenuIndex::kChart),
       {Click("Bearbeiten"), Press(Key::kEscape), Press(Key::kEscape)});

  PutHostBytes(programDir / kClientFileName, garbage.substr(0, 5000));
  Play(FromMenu(MenuIndex::kClientList), {Press(Key::kEnd), Press(Key::kEscape)});
  Play(FromMenu(MenuIndex::kClients),
       {Click("Bearbeiten"), Press(Key::kEscape), Click("Abbrechen")});
}

}  // namespace
}  // namespace kob
