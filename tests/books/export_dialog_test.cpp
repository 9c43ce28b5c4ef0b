#include "books/records/asset_record.h"
#include "books/records/dta_records.h"
#include "tests/support/books.h"

namespace kob {
namespace {

using Export = BooksTest;

TEST_F(Export, LeadsToTheListChosenOrToNone) {
  PutHostRecords(clientDir / kDtaAccountFileName, std::vector<DtaAccountRecord>(1));
  PutHostRecords(clientDir / kDtaBookingFileName, std::vector<DtaBookingRecord>(1));
  PutHostRecords(clientDir / kAssetFileName, std::vector<AssetRecord>(1));
  const std::pair<const char*, const char*> lists[] = {
      {"Kontenrahmen", "Kontenrahmen"},       {"Buchungen", "Zeitraum"},
      {"DTA Konten", "DTA Kontenliste"},      {"DTA Buchungen", "DTA Buchungsliste"},
      {"AfA Abschreibungen", "Anlagenliste"},
  };
  for (const auto& [choice, title] : lists) {
    Play(FromMenu(MenuIndex::kExport),
         {Click(choice), Click("Exportieren"), ExpectTitle(title), Press(Key::kEscape)});
  }
  for (const Key key : {Key::kEnter, Key::kEscape})
    Play(FromMenu(MenuIndex::kExport), {Press(key)});
}

// Both DTA choices have the letter D, and the first takes the focus when it is chosen.
// Each press of the letter only moves the focus on; the space bar then chooses.
TEST_F(Export, ALetterThatTwoChoicesShareReachesEachInTurn) {
  PutHostRecords(clientDir / kDtaBookingFileName, std::vector<DtaBookingRecord>(1));
  Play(FromMenu(MenuIndex::kExport), {Alt('d'), Alt('d'), Type(" "), Alt('e'),
                                      ExpectTitle("DTA Buchungsliste"), Press(Key::kEscape)});
}

}  // namespace
}  // namespace kob
