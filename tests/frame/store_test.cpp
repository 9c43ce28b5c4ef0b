/*
 * Checks how bookings lie on disk and how stored records are stepped through. Assertions at
 * compile time hold field offsets, one test compares an appended booking byte by byte, and the
 * other writes small files of 8-byte records and checks six navigation answers for each.
 */
#include "books/records/asset_record.h"
#include "books/records/dta_records.h"
#include "books/records/sister_records.h"
#include "frame/store/client_record.h"
#include "frame/store/navigation.h"
#include "tests/support/books.h"

namespace kob {
namespace {

using namespace std::string_literals;
using Store = BooksTest;

// The sizes are asserted with the records; these pin the order of the fields.
static_assert(offsetof(ClientRecord, egid) == 345 && offsetof(ClientRecord, directory) == 454);
// Two fields of equal size can change places without altering the size of the record; only an
// offset shows it.
static_assert(offsetof(AccountRecord, art) == 290 && offsetof(AccountRecord, mwst) == 310);
static_assert(offsetof(AssetRecord, buchkonto) == 146 && offsetof(AssetRecord, status) == 170);
static_assert(offsetof(DtaBookingRecord, betrag) == 108 &&
              offsetof(DtaBookingRecord, orderer) == 256);
static_assert(offsetof(CustomerRecord, mwst) == 475 && offsetof(CustomerRecord, mahn1) == 529);
static_assert(offsetof(ArticleRecord, priceUnit) == 257 && offsetof(ArticleRecord, nummer) == 273);
static_assert(offsetof(OrderRecord, offen) == 123 &&
              offsetof(OrderExtraRecord, invoiceNumber) == 74);

TEST_F(Store, ABookingIsAppendedInItsExactBytesOverAPartialRecord) {
  PutHostBytes(clientDir / kBookingFileName, "cut off");
  gNextBookingNumber = 258;
  EXPECT_EQ(AppendBooking(0.5, 2, std::string(45, 'x'), "01.03.1994", kSales, kNoRecord),
            SaveResult::kSaved);
  // 258 is 0x0102, stored low byte first. The doubles are 2.5, the sum of the two amounts, then
  // the 2 and the 0.5 passed in. Of the 45 letters 30 are kept, with a zero behind them, and
  // nothing of the seven-byte fragment remains.
  EXPECT_EQ(HostBytes(clientDir / kBookingFileName),
            "\x02\x01\0\0"
            "\x02\0\0\0"
            "\xFF\xFF\xFF\xFF"
            "\0\0\0\0\0\0\x04\x40"
            "\0\0\0\0\0\0\0\x40"
            "\0\0\0\0\0\0\xE0\x3F"
            "\0\0"
            "01.03.1994\0\0"s +
                std::string(30, 'x') + '\0');
}

TEST_F(Store, NavigationPassesOverFreeRecords) {
  // "x" is a live record, "-" a free one, "." half a record.
  const struct {
    std::string file;
    // `last` is the place after the last live record, 3 for "xxx--", unless `current` lies beyond
    // it: "x----" from 3 gives 4. Paging moves by ten and stops at the ends of the file, so 12 of
    // 25 leads to 22 and 2.
    int32_t current, first, last, next, previous, forward, back;
  } cases[] = {{"", 0, 0, 0, 0, 0, 0, 0},
               {"xxxxx", 2, 0, 5, 3, 1, 5, 0},
               {"xxxxx", 5, 0, 5, 5, 4, 5, 0},
               {"xxx--", 2, 0, 3, 4, 1, 5, 0},
               {"x----", 3, 0, 4, 4, 0, 5, 0},
               {"-x-x-", 3, 1, 4, 4, 1, 5, 0},
               {"---", 0, 2, 1, 2, 0, 3, 0},
               {"--.", 0, 0, 1, 1, 0, 2, 0},
               {std::string(25, 'x'), 12, 0, 25, 13, 11, 22, 2}};
  const RecordFile file{Channel{7}, 8};
  for (const auto& c : cases) {
    std::string bytes;
    for (const char kind : c.file) bytes.append(kind == '.' ? 4 : 8, kind == '-' ? '\xFF' : '\0');
    PutHostBytes(home / "F", bytes);
    OpenFile(file.channel, "C:\\F", OpenMode::kOwn);
    EXPECT_THAT((std::vector{FirstValidRecord(file), LastValidRecord(c.current, file),
                             NextValidRecord(c.current, file), PreviousValidRecord(c.current, file),
                             PageForward(c.current, file), PageBack(c.current, file)}),
                testing::ElementsAre(c.first, c.last, c.next, c.previous, c.forward, c.back))
        << c.file << " from " << c.current;
  }
}

}  // namespace
}  // namespace kob
