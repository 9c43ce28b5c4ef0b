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
  EXPECT_EQ(Edited({Type("mü\tx\b\bü\x01\nc\nd"_ansi)}), "Müd|Ü|C"_ansi);
  EXPECT_EQ(
      Edited({Type("abc"), Press(Key::kHome), Press(Key::kDelete), Press(Key::kRight), Type("-")}),
      "b-c||");
  EXPECT_EQ(Edited({Press(Key::kRight), Type("b"), Press(Key::kLeft), Press(Key::kLeft), Type("a"),
                    Press(Key::kPageDown), Type("c")}),
            "A|B|C");
  EXPECT_EQ(Edited({Mouse(EventCode::kMouseButton, Cell(22, 4.5)), Type("ac"),
                    Mouse(EventCode::kMouseButton, Cell(21, 4.5)), Type("b")}),
            "||Abc");
  EXPECT_EQ(Edited({Type("a "), Send({EventCode::kRedraw}), Type("b")}), "A b||");
  EXPECT_EQ(TakeBeepCount(), 0);
  EXPECT_EQ(Edited({Type("123456")}), "12345||");
  EXPECT_EQ(TakeBeepCount(), 1);
}

TEST_F(Ui, ThePeriodDialogRefusesADayThatDoesNotExist) {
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
            InjectText("y");  // after the last look at the queue
          }
          next = TypedIntoNextDialog();
        },
        {Type("z\n")});
    EXPECT_EQ(next, "z") << name;
  }
}

TEST(MainWindow, PlacesTheLogoAndTheToolbar) {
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
