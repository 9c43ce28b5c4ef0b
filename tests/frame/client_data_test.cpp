#include "frame/app/commands.h"
#include "tests/support/books.h"

namespace kob {
namespace {

namespace fs = std::filesystem;
using ClientData = BooksTest;

TEST_F(ClientData, TheOverviewShowsSizesAndCounts) {
  PutBookings(std::vector(100, Booking(kFreeKey, "", kSales, 0, 0)));
  PutHostBytes(clientDir / kAssetFileName, std::string(339, ' '));
  Play(FromMenu(MenuIndex::kDataOverview),
       {ExpectText("Kontenrahmen 2.26 7\nBuchungen 7.91 100\nDTA-Konten 0 0\nDTA-Buchungen 0 0\n"
                   "AfA-Abschreibungen 0.33 1.5"),
        Type("\n")});
}

TEST_F(ClientData, OnlyWhatIsConfirmedTwiceIsDeletedAndTheChartNeverAlone) {
  const std::pair<char, const char*> files[] = {{'K', kAccountFileName},
                                                {'B', kBookingFileName},
                                                {'D', kDtaAccountFileName},
                                                {'O', kDtaBookingFileName},
                                                {'A', kAssetFileName}};
  const auto yes = [](const char* about) { return Answer(about, "Ja"); };
  const auto no = [](const char* about) { return Answer(about, "Nein"); };
  const Step chart = Click("Kontenrahmen"), assets = Click("AfA Abschreibungen"), go = Alt('l');
  const std::pair<std::vector<Step>, std::string> cases[] = {
      {{go}, "KBDOA"},
      {{chart, Type("\n")}, "KBDOA"},
      {{chart, go, no("Kontenrahmen")}, "KBDOA"},
      {{chart, go, yes("Kontenrahmen"), no("die Buchungen")}, "KBDOA"},
      {{assets, go, yes("AfA"), no("Datenbanken")}, "KBDOA"},
      {{chart, go, yes("Kontenrahmen"), yes("die Buchungen"), yes("Datenbanken")}, "DOA"},
      {{chart, assets, go, yes("Kontenrahmen"), no("die Buchungen"), yes("AfA"),
        yes("Datenbanken")},
       "KBDO"},
      {{Click("Buchungen"), Click("DTA Konten"), Click("DTA Buchungen"), go, yes("die Buchungen"),
        no("DTA-Konten"), yes("DTA-Buchungen"), yes("Datenbanken")},
       "KDA"},
      {{Click("DTA Konten"), go, yes("DTA-Konten"), yes("Datenbanken")}, "KBOA"},
  };
  for (const auto& [steps, kept] : cases) {
    for (const auto& [letter, name] : files) PutHostBytes(clientDir / name, "data");
    Play(FromMenu(MenuIndex::kDeleteData), steps);
    std::string left;
    for (const auto& [letter, name] : files) {
      if (exists(clientDir / name)) left += letter;
    }
    EXPECT_EQ(left, kept);
  }
}

TEST_F(ClientData, TheChartStaysWhenTheBookingsCannotBeDeleted) {
  fs::create_directory(clientDir / kBookingFileName);
  Play([] { EXPECT_FALSE(CommandDispatcher(MenuIndex::kDeleteData)); },
       {Alt('k'), Alt('l'), Click("Ja"), Click("Ja"), Click("Ja")});
  EXPECT_TRUE(exists(clientDir / kAccountFileName));
}

}  // namespace
}  // namespace kob
