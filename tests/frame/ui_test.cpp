/*
 * Drives the masks, dialogs and progress window with scripted input and compares what they answer.
 * Play runs a dialog against a list of steps, which are keys, clicks or functions that look at the
 * open window midway. Beeps are counted across calls and taken by TakeBeepCount, so the order of
 * the checks matters. Field rules and main window geometry are tested by direct calls, without a
 * script.
 */
#include "frame/base/date_filter.h"
#include "frame/ui/button_rows.h"
#include "frame/ui/main_window.h"
#include "frame/ui/mask.h"
#include "frame/ui/painting.h"
#include "frame/ui/period_dialog.h"
#include "frame/ui/progress.h"
#include "platform/system.h"
#include "tests/support/books.h"

namespace kob {
namespace {

using Ui = BooksTest;

// The three fields of a mask after the steps, joined by "|".
std::string Edited(std::vector<Step> steps) {
  std::string texts[3];
  // Every script ends with this key, which closes the window with its entries accepted; without it
  // RunEntryWindow would still be waiting for input.
  steps.push_back(Alt('b'));
  Play(
      [&] {
        const Window window = OpenEntryWindow("Test");
        Mask mask{{TextField(2, 2, 5, texts[0]), TextField(2, 4, 5, texts[1]),
                   TextField(20, 4, 5, texts[2])},
                  PaintEntryWindow};
        EXPECT_TRUE(RunEntryWindow(mask, "", [] {}));
      },
      steps);
  return texts[0] + '|' + texts[1] + '|' + texts[2];
}

TEST_F(Ui, FieldsAreEditedAndLeftByKeysAndClicks) {
  // Tab and Enter both go to the next field, and Enter in the third returns to the first, where
  // "d" is added behind "Mü". The second backspace finds an empty field and the control character
  // \x01 is dropped, both without a beep.
  EXPECT_EQ(Edited({Type("mü\tx\b\bü\x01\nc\nd"_ansi)}), "Müd|Ü|C"_ansi);
  // Only typing raises a first letter: once "A" is deleted, the "b" that moves to the front stays
  // small.
  EXPECT_EQ(
      Edited({Type("abc"), Press(Key::kHome), Press(Key::kDelete), Press(Key::kRight), Type("-")}),
      "b-c||");
  // An arrow leaves the field only when the cursor is already at its edge. The first Left passes
  // over "B", the second goes to the field before it.
  EXPECT_EQ(Edited({Press(Key::kRight), Type("b"), Press(Key::kLeft), Press(Key::kLeft), Type("a"),
                    Press(Key::kPageDown), Type("c")}),
            "A|B|C");
  // The third field begins at column 20, so a click at column 21 puts the cursor after one letter
  // and "b" lands between "A" and "c".
  EXPECT_EQ(Edited({Mouse(EventCode::kMouseButton, Cell(22, 4.5)), Type("ac"),
                    Mouse(EventCode::kMouseButton, Cell(21, 4.5)), Type("b")}),
            "||Abc");
  // A redraw in the middle of typing must keep the trailing blank and the cursor.
  EXPECT_EQ(Edited({Type("a "), Send({EventCode::kRedraw}), Type("b")}), "A b||");
  EXPECT_EQ(TakeBeepCount(), 0);
  EXPECT_EQ(Edited({Type("123456")}), "12345||");
  EXPECT_EQ(TakeBeepCount(), 1);
}

// What a field of each kind takes; blanks alone are nothing entered, which every kind takes.
TEST_F(Ui, AFieldTakesOnlyWhatItsKindCanHold) {
  struct Case {
    FieldKind kind;
    int length;
    std::vector<std::string> taken, refused;
  };
  // The length limits amounts by their characters, sign and point included: with 10, "-999999.99"
  // just fits and "-9999999.99" does not. A point in a whole number may only part thousands, so
  // "1.000" is taken and "1.5" refused.
  const Case cases[] = {
      {FieldKind::kDate,
       10,
       {"", "   ", "15.03.2026", "1.3.96", " 29.02.1996 ", "5", "5.3", "30.3"},
       {"31.02.2026", "30.2", "32", "1.13.1996", "15.03.2100", "heute", "15-03-1996",
        "15.03.19x6"}},
      {FieldKind::kAmount,
       12,
       {"", "100", "-3", "1.234,56", "1,234.56", "12,5", "3*38,5", " 7 ", "999999999.99"},
       {"L15", "12a", "1,2,3", "1.2.3", "3*", "*2", "1e5", "--1", "9999999999.99", "12 34"}},
      {FieldKind::kAmount, 10, {"9999999.99", "-999999.99"}, {"13043478.26", "-9999999.99"}},
      {FieldKind::kWhole,
       12,
       {"", "0", "-3", "500", "1.000", "2147483647"},
       {"abc", "20,9", "1.5", "7x", "x"}},
      {FieldKind::kDigits,
       10,
       {"", "0012345", "0987 654", "1234567801"},
       {"12345678O1", "123,45", "12-34", "12.34", "-1", "abc"}},
      {FieldKind::kRate, 5, {"", "0", "7", "5,5", "10.75", "19"}, {"Abc", "-7", "7%", "1,2,3"}},
      {FieldKind::kText, 5, {"", "Abc", "31.02.2026", "L15"}, {}},
  };
  for (const auto& [kind, length, taken, refused] : cases) {
    for (const std::string& text : taken) {
      EXPECT_TRUE(FieldTakes(kind, text, length)) << static_cast<int>(kind) << " " << text;
    }
    for (const std::string& text : refused) {
      EXPECT_FALSE(FieldTakes(kind, text, length)) << static_cast<int>(kind) << " " << text;
    }
  }
}

TEST_F(Ui, ThePeriodDialogRefusesADayThatDoesNotExist) {
  // List entries count from 0, so 1 and 30 pick 31 February. OK then beeps and leaves the dialog
  // open with the day back at 15, although the answer wanted is a quarter.
  Play([] { EXPECT_EQ(PeriodDialog(), "QU.02.2026"); },
       {Alt('q'), Choose(kFirstPeriodList + 1, 1), Choose(kFirstPeriodList + 2, 30), Click("OK"),
        [] {
          EXPECT_EQ(TakeBeepCount(), 1);
          EXPECT_EQ(ControlText(kFirstPeriodList + 2), "15");
          EXPECT_EQ(ControlEntries(kFirstPeriodList).back(), "2099");
        },
        Choose(kFirstPeriodList, 36), Choose(kFirstPeriodList + 1, 7), Click("OK")});
  Play([] { EXPECT_EQ(PeriodDialog(), "15.08.2026"); }, {Alt('t'), Type("\n")});
  Play([] { EXPECT_EQ(PeriodDialog(), "QU.02.2026"); }, {Type("\n")});
  Play([] { EXPECT_EQ(PeriodDialog(), std::nullopt); }, {Send({EventCode::kClose})});
}

// Polls as a long run does, for two seconds at most, and answers whether it was stopped.
bool RunUntilStopped() {
  for (const int64_t end = Milliseconds() + 2000; Milliseconds() < end;) {
    if (ProgressCancelled()) return true;
  }
  return false;
}

TEST_F(Ui, ALongRunStopsOnItsButtonAndTakesTheKeysTypedMeanwhile) {
  const std::pair<const char*, Step> stops[] = {{"Enter", Press(Key::kEnter)},
                                                {"Space", Type(" ")},
                                                {"Esc", Press(Key::kEscape)},
                                                {"click", [] { ClickButton("Abbruch"); }}};
  for (const auto& [name, stop] : stops) {
    std::string next;
    Play(
        [&] {
          {
            const Window window = ProgressWindow();
            ProgressBar(5, 10);
            EXPECT_EQ(TopWindowText(), "5 von 10\n 50.00%");
            InjectText("x");
            EXPECT_FALSE(ProgressCancelled());
            stop();
            EXPECT_TRUE(RunUntilStopped()) << name;
            // No poll follows this key, so closing the window has to discard it; otherwise the
            // next dialog would read "yz" instead of "z".
            InjectText("y");  // after the last look at the queue
          }
          next = TypedIntoNextDialog();
        },
        {Type("z\n")});
    EXPECT_EQ(next, "z") << name;
  }
}

TEST(MainWindow, PlacesTheLogoAndTheToolbar) {
  // The logo takes half of 800 by 600. Its left edge is (640 - 400) / 2 = 120, and its top, 70,
  // lies 20 below (400 - 300) / 2.
  const auto [x, y, width, height] = BackgroundPlace({800, 600}, {640, 400});
  EXPECT_THAT((std::vector{x, y, width, height}), testing::ElementsAre(120, 70, 400, 300));
  EXPECT_EQ(ToolbarButtonAt({69, 4})->command, MenuIndex::kChart);
  EXPECT_EQ(ToolbarButtonAt({70, 67})->command, MenuIndex::kBookings);
  for (const Point miss : {Point{2, 9}, Point{9, 3}, Point{9, 68}, Point{673, 9}}) {
    EXPECT_EQ(ToolbarButtonAt(miss), nullptr);
  }
}

}  // namespace
}  // namespace kob
