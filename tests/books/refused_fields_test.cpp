// A value that a field cannot hold is refused where it is typed, whichever way the user leaves the
// field: the cursor stays, so what is typed next goes into the same field, and nothing goes ahead
// with the refused value. One field of each kind, in each mask that has one.
#include "books/records/asset_record.h"
#include "books/records/dta_records.h"
#include "frame/dialogs/backup.h"
#include "frame/settings/config.h"
#include "frame/settings/settings.h"
#include "frame/ui/button_rows.h"
#include "frame/ui/painting.h"
#include "tests/support/books.h"

namespace kob {
namespace {

// Twelve backspaces outnumber the ten characters of the longest refused text, so one wipe empties
// the field before the next value.
const std::string kWipe(12, '\b');

// One row of the table. The test plays reach, the refused text, one way out, the answer to the
// message and the taken text, then the steps of store, and finally compares stored() with
// expected.
struct RefusedField {
  const char* name;
  MenuIndex command;
  std::vector<Step> reach;  // from the window's start to the field
  // The text in told is looked for in the message. The one in taken may hold line breaks and so
  // run on into later fields of the mask.
  std::string refused, told, taken;
  Point elsewhere;          // inside another field of the mask
  // Must not be empty: its first step also serves as one of the ways of leaving the field with the
  // refused text in it.
  std::vector<Step> store;  // after the value taken
  bool leaves = false;      // whether storing closes the window
  std::function<std::string()> stored;
  std::string expected;
};

class RefusedFields : public BooksTest {
 protected:
  // Called before each run, so that no run sees what the one before it stored. With the two DTA
  // files removed, record 0 of either can only come from the run itself.
  void PutStoredRecords() {
    PutBookings({Booking(1, "10.01.1996", kSales, 100, 15, "Rechnung", kBank)});
    AssetRecord asset{};
    asset.nummer = 1;
    asset.bezeichnung = "Drucker";
    asset.wert = 1000;
    asset.adatum = "15.08.1995";
    asset.dauer = 4;
    PutHostRecords(clientDir / kAssetFileName, std::vector{asset});
    std::filesystem::remove(clientDir / kDtaBookingFileName);
    std::filesystem::remove(clientDir / kDtaAccountFileName);
    RevertConfig();
  }

  // The first record of one of the client's files, as it is stored.
  template <class Record>
  Record FirstStored(const std::filesystem::path& file) const {
    // The call of at() throws on an empty file, so a run that stored nothing fails here instead of
    // reading past the end.
    return HostRecords<Record>(clientDir / file).at(0);
  }

  // The lambdas are kept in the returned rows and run after this method has ended. They therefore
  // copy its locals; a captured reference would dangle.
  std::vector<RefusedField> Fields() const {
    // The bookings without their numbers, which the counter hands out afresh at every run.
    const auto unnumbered = [](const std::string& booking) {
      // Cuts through the first blank, so that the text starts with the date, as in "20.01.1996 2/1
      // 100+15=115 Rechnung".
      return booking.substr(booking.find(' ') + 1);
    };
    // The date row edits the booking that PutStoredRecords wrote, the first one. The gross and
    // rate rows enter a new booking, which is stored behind it, hence back() below.
    const auto booking = [=, this] { return unnumbered(StoredBookings().front()); };
    const auto newBooking = [=, this] { return unnumbered(StoredBookings().back()); };
    const auto asset = [this] { return FirstStored<AssetRecord>(kAssetFileName); };
    // Several refused texts are nearly right: 31 February, or the letter O among the digits of
    // "12345678O1". In the rate row the taken text goes on to the gross amount: 107 at 7 percent
    // must split into 100 + 7.
    return {
        {"booking date",
         MenuIndex::kBookings,
         {Press(Key::kF2), Type("\n")},
         "31.02.1996",
         "Datum",
         "20.01.1996",
         Cell(41, 17.5),
         {Alt('b')},
         false,
         booking,
         "20.01.1996 2/1 100+15=115 Rechnung"},
        {"booking gross",
         MenuIndex::kBookings,
         {Type("\n\n4210\nmiete\n\n\n")},
         "L15",
         "Betrag",
         "100",
         Cell(41, 17.5),
         {Alt('b')},
         false,
         newBooking,
         "15.03.1996 5/-1 100+0=100 Miete"},
        {"booking rate",
         MenuIndex::kBookings,
         {Type("\n\n8400\nx\n")},
         "Abc",
         "Prozent",
         "7\n\n\n107",
         Cell(41, 17.5),
         {Alt('b')},
         false,
         newBooking,
         "15.03.1996 2/-1 100+7=107 X"},
        {"asset value",
         MenuIndex::kAssets,
         {Press(Key::kF2), Type("\n")},
         "abc",
         "Betrag",
         "2000",
         Cell(20, 8.5),
         {Click(kAcceptButton)},
         false,
         [=] { return PlainNumberText(asset().wert); },
         "2000"},
        {"asset life",
         MenuIndex::kAssets,
         {Press(Key::kF2), Type("\n\n\n\n")},
         "x5",
         "ganze Zahl",
         "5",
         Cell(20, 8.5),
         {Click(kAcceptButton)},
         false,
         [=] { return std::to_string(asset().dauer); },
         "5"},
        {"order account number",
         MenuIndex::kDtaBookings,
         {Type("meier\nberlin\n")},
         "12345678O1",
         "Ziffern",
         "1234567801",
         Cell(4, 6.5),
         {Type("\n20050550"), Alt('b'), Answer("fast leer", "Ja")},
         false,
         [this] {
           return FirstStored<DtaBookingRecord>(kDtaBookingFileName).party.kontonummer.str();
         },
         "1234567801"},
        {"connection bank code",
         MenuIndex::kDtaAccounts,
         {Type("name\nort\n007\n")},
         "12-34",
         "Ziffern",
         "12345678",
         Cell(22, 3.5),
         {Alt('b')},
         false,
         [this] {
           return FirstStored<DtaAccountRecord>(kDtaAccountFileName).holder.bankleitzahl.str();
         },
         "12345678"},
        {"VAT rate",
         MenuIndex::kVatRates,
         {},
         "Abc",
         "Prozent",
         "19",
         Cell(24, 5.5),
         {Alt('b')},
         true,
         [] { return gVatRates[0]; },
         "19"},
        {"backup interval",
         MenuIndex::kBackupSettings,
         {},
         "abc",
         "ganze Zahl",
         "20",
         Cell(61, 5.5),
         {Alt('b')},
         true,
         [] { return PlainNumberText(gBackupCounters[0]); },
         "20"},
        {"printer margin",
         MenuIndex::kGeneralSettings,
         {},
         "1a",
         "ganze Zahl",
         "3",
         Cell(51, 2.5),
         {Alt('b')},
         true,
         [] { return std::to_string(gSettingsBytes[kTopMargin]); },
         "3"},
    };
  }
};

// Ten rows times eight ways make eighty runs, each starting from the menu with fresh files.
TEST_F(RefusedFields, NoWayOutOfAFieldGoesAheadWithWhatItRefused) {
  for (const RefusedField& field : Fields()) {
    const std::pair<const char*, Step> ways[] = {
        {"Enter", Type("\n")},
        {"Tab", Press(Key::kTab)},
        {"Up", Press(Key::kUp)},
        {"F4", Press(Key::kF4)},
        {"F5", Press(Key::kF5)},
        {"Esc", Press(Key::kEscape)},
        {"a click into another field", Mouse(EventCode::kMouseButton, field.elsewhere)},
        {"storing", field.store.front()},
    };
    for (const auto& [way, leave] : ways) {
      SCOPED_TRACE(std::string(field.name) + ", left by " + way);
      PutStoredRecords();
      // The message about a date is closed with another button than the rest.
      const std::string button = field.told == "Datum" ? "Abbruch" : "OK";
      std::vector<Step> steps = field.reach;
      // The second wipe and the taken text carry no step to find the field again. They reach it
      // only if the cursor stayed, and had it moved, the stored value would differ from the
      // expected one.
      steps.insert(steps.end(), {Type(kWipe + field.refused), leave, Answer(field.told, button),
                                 Type(kWipe + field.taken)});
      steps.insert(steps.end(), field.store.begin(), field.store.end());
      // Where storing closes the window itself, an Escape would have no window of this command
      // left to go to.
      if (!field.leaves) steps.push_back(Press(Key::kEscape));
      Play(FromMenu(field.command), steps);
      EXPECT_EQ(field.stored(), field.expected);
    }
  }
}

}  // namespace
}  // namespace kob
