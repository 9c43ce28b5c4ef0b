#include <algorithm>
#include <set>

#include "books/rules/depreciation.h"
#include "frame/base/dates.h"
#include "frame/store/account_record.h"
#include "tests/support/desktop.h"

namespace kob {
namespace {

TEST_F(Journey, AnOldAssetIsBookedOnceWhateverIsPressed) {
  const int bought = Today().year - 3;
  const auto program = StartWithDefaultClient();
  Keys("F3");
  Write("\n10000\n");
  for (int i = 0; i < 10; ++i) Keys("BackSpace");
  Write("1.3." + std::to_string(bought) + "\n1\n10\nlieferwagen");
  Keys("alt+f f alt+b j alt+a");    // books in the edit dialog, and cancels that
  Keys("alt+f b j Return Escape");  // nothing is due
  Keys("F3 F2 alt+f b j Return");   // nor in the window opened anew
  AwaitTitle("[0. Datensatz]");
  Keys("Escape");
  Quit(*program);

  std::vector<std::string> expected{"AfA Nr.1 MwSt"}, texts;
  for (int year = bought; year <= Today().year; ++year) {
    expected.push_back("AfA Nr.1 AfA " + std::to_string(year));
  }
  for (const BookingRecord& booking : HostRecords<BookingRecord>(clientDir / kBookingFileName)) {
    texts.push_back(booking.buchungstext.str());
  }
  EXPECT_EQ(texts, expected);
}

constexpr int kLife = 30;
constexpr int kKills = 8;

class AssetKilling : public Journey {
 protected:
  // The record of an account of the chart that a new client is given, in upper case.
  int32_t RecordOf(int32_t number) const {
    const auto chart = HostRecords<AccountRecord>(clientDir / kAccountFileName);
    const auto found = std::ranges::find(chart, number, [](const AccountRecord& account) {
      return static_cast<int32_t>(account.nummer);
    });
    if (found == chart.end()) throw std::runtime_error("no account " + std::to_string(number));
    return static_cast<int32_t>(found - chart.begin());
  }

  // Bought so long ago that its VAT and every year of its life are due.
  AssetRecord OldAsset() const {
    AssetRecord asset{};
    asset.nummer = 1;
    asset.bezeichnung = "Halle";
    asset.wert = 30000;
    asset.adatum = DateText({1, 3, Today().year - kLife + 1});
    asset.dauer = kLife;
    asset.buchkonto = RecordOf(4830);
    asset.mwstkonto = RecordOf(1576);
    asset.gegenkonto = asset.reservedAccount = kNoRecord;
    return asset;
  }

  // What the VAT and the years are booked as, in the order booked.
  static std::vector<std::string> Postings() {
    std::vector<std::string> texts{"AfA Nr.1 MwSt"};
    const int bought = Today().year - kLife + 1;
    for (int year = bought; year <= Today().year; ++year) {
      texts.push_back("AfA Nr.1 AfA " + std::to_string(year));
    }
    return texts;
  }

  std::vector<std::string> Booked() const {
    std::vector<std::string> texts;
    for (const BookingRecord& booking : HostRecords<BookingRecord>(clientDir / kBookingFileName)) {
      if (IsListed(booking)) texts.push_back(booking.buchungstext.str());
    }
    return texts;
  }

  // What the stored asset's marks stand for.
  std::vector<std::string> Marked() const {
    const AssetRecord asset = HostRecords<AssetRecord>(clientDir / kAssetFileName).at(0);
    const std::vector<std::string> all = Postings();
    std::vector<std::string> texts;
    if (asset.status.Has(kAssetVatBooked)) texts.push_back(all[0]);
    for (int k = 0; k < kLife; ++k) {
      if (asset.bookedYears.Has(YearMark(k))) texts.push_back(all[k + 1]);
    }
    return texts;
  }

  static void BookTheAsset() {
    Keys("F3");
    AwaitTitle("Anlagenbuchhaltung");
    Keys("F2 alt+f b j");
  }

  // Each mark has its booking, none is booked twice, and at most the one in hand is unmarked.
  void ExpectNoneTwiceNorMarkedUnbooked() const {
    const std::vector<std::string> booked = Booked(), marked = Marked(), all = Postings();
    ASSERT_LE(booked.size(), all.size());
    EXPECT_EQ(booked, std::vector(all.begin(), all.begin() + std::ssize(booked)));
    const std::set<std::string> bookedOnce(booked.begin(), booked.end());
    for (const std::string& text : marked) EXPECT_TRUE(bookedOnce.contains(text)) << text;
    EXPECT_LE(booked.size(), marked.size() + 1);
  }
};

TEST_F(AssetKilling, ADepreciationKilledAnywhereBooksEachYearOnceWhenBookedAgain) {
  Quit(*StartWithDefaultClient());
  const std::vector<std::string> all = Postings();
  const std::filesystem::path bookings = clientDir / kBookingFileName;
  int struck = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    PutHostRecords(clientDir / kAssetFileName, std::vector{OldAsset()});
    PutHostBytes(bookings, "");
    // Spread over the run, and over the steps of one posting: once it is booked, or once it is
    // marked too.
    const auto stored = static_cast<int64_t>(1 + kill * (all.size() - 2) / (kKills - 1));
    const bool afterMark = kill % 2;
    bool nothingLeft = false;
    {
      const auto program = StartProgram();
      AwaitMainWindow();
      BookTheAsset();
      AwaitClosely(std::to_string(stored) + (afterMark ? " marked" : " booked"), [&] {
        return afterMark ? std::ssize(Marked()) >= stored
                         : RecordsIn(bookings, sizeof(BookingRecord)) >= stored;
      });
      program->Kill();
      ASSERT_NO_FATAL_FAILURE(ExpectNoneTwiceNorMarkedUnbooked());
      const size_t booked = Booked().size();
      struck += booked < all.size();
      nothingLeft = booked == all.size();
    }
    const auto program = StartProgram();
    AwaitMainWindow();
    BookTheAsset();
    Await("the asset booked", [&] { return Marked().size() == all.size(); });
    if (nothingLeft) Keys("Return");  // what is told when nothing is due
    AwaitTitle("Datensatz]");
    Keys("Escape");
    Quit(*program);
    EXPECT_EQ(Booked(), all);
    EXPECT_EQ(Marked(), all);
    for (const std::string& file : FilesBelow(clientDir)) {
      EXPECT_NE(file, kAssetNoteFileName);
      EXPECT_FALSE(file.starts_with('.')) << "a draft is left: " << file;
    }
  }
  // The last moments lie so close to the end that on a busy machine the kill may come only after
  // it; those before them leave years enough to book that every kill strikes.
  EXPECT_GE(struck, kKills * 3 / 4) << "kills that struck while the asset was booked";
}

}  // namespace
}  // namespace kob
