#include "output/lists/list_window.h"

#include <numeric>

#include "frame/ui/painting.h"
#include "tests/support/books.h"

namespace kob {
namespace {

class ListWindowTest : public BooksTest {
 protected:
  ListWindowTest() {
    std::vector<BookingRecord> bookings;
    for (int n = 0; n < 200; ++n)
      bookings.push_back(Booking(n + 1, "01.03.1996", kSales, 12345.67, 0));
    PutBookings(bookings);
    OpenBookingFile();
    OpenAccountFile();
  }

  // The rows are the records 199 down to 0.
  int32_t Picked(const std::vector<Step>& steps, ListMode mode = ListMode::kPick) {
    std::vector<int32_t> records(200);
    std::iota(records.rbegin(), records.rend(), 0);
    int32_t picked = 0;
    Play(
        [&] {
          picked = ShowRecordList(records, "L.TMP", ListKind::kBookings, mode, "Liste", layout);
        },
        steps);
    return picked;
  }

  std::string layout = "[1][4]Pos[-7]B_Netto[6]Ko_Bezeichnung[2]Summe[3]L_X";
};

// A column is as wide as its widest number, or a word of its own, so that each stands under its
// heading; a text is cut to the width, and a name that nothing knows stands as it is.
TEST_F(ListWindowTest, ShowsItsColumnsAndScrollsToItsEnd) {
  EXPECT_EQ(
      Picked(
          {ExpectText(
               "  Pos  Netto    Bezeic Summe X   \n  0    12345.67 Erlöse Summe [LAGER.X.3] \n"_ansi),
           Press(Key::kEnd), ExpectText("  199  "), Type("\n"), Press(Key::kEscape)},
          ListMode::kView),
      kNoRecord);
}

TEST_F(ListWindowTest, PicksByKeyScrollBarAndSecondClick) {
  const Step click = Mouse(EventCode::kMouseButton, Cell(9, 3.5));
  EXPECT_EQ(Picked({Press(Key::kUp), Press(Key::kPageDown), Press(Key::kDown), Type("\n")}), 188);
  EXPECT_EQ(Picked({Send({.code = EventCode::kVerticalThumb, .id = kScrollRange}),
                    Press(Key::kDown), Type("\n")}),
            0);
  EXPECT_EQ(Picked({click, click}), 197);
  EXPECT_EQ(Picked({Mouse(EventCode::kMouseButton, {9, 40}, MouseButtons::kRight), Type("z"),
                    Type("\n")}),
            199);
}

TEST_F(ListWindowTest, DraggingAColumnLineChangesTheLayout) {
  // The amounts make the net column one wider than the layout says.
  Picked({Mouse(EventCode::kMouseButton, Cell(15, 0.5)), Mouse(EventCode::kMouse, Cell(17, 4)),
          Mouse(EventCode::kMouseButton, Cell(6, 0.5)), Mouse(EventCode::kMouse, Cell(-9, 0.5)),
          Press(Key::kEscape)});
  EXPECT_EQ(layout, "[1][1]Pos[-10]B_Netto[6]Ko_Bezeichnung[2]Summe[3]L_X");
}

}  // namespace
}  // namespace kob
