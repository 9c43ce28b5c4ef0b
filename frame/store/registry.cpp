/*
 * Joins directories and file names to the fixed channels and record lengths, and opens the files
 * there. The client's own files are opened with kOwn, those of the sister products with kShared.
 * Which order files are meant depends on gOrderKind and the directories in global variables, so
 * these must be set before a file is opened. HighestKey, DataFileLength and UnsoundSisterFile only
 * inspect: they check that a file exists, open it for input and close it again.
 */
#include "frame/store/registry.h"

#include <algorithm>

#include "frame/base/directories.h"
#include "frame/base/numbers.h"
#include "frame/base/strings.h"
#include "platform/folders.h"

namespace kob {
namespace {

void OpenOwn(RecordFile file, std::string_view name) {
  OpenFile(file.channel, DataFilePath(name), OpenMode::kOwn);
}

void OpenSister(RecordFile file, std::string_view directory, const std::string& stem) {
  OpenFile(file.channel, JoinPath(directory, stem + ".KDT"), OpenMode::kShared);
}

// Orders and their lines each have a second file that continues the records of the first.
void OpenSisterPair(RecordFile first, RecordFile second, const std::string& stem) {
  OpenSister(first, gSisterOrderDir, stem);
  OpenSister(second, gSisterOrderDir, stem + '2');
}

// The stem passed in counts only for kOrders. Subscriptions and purchases have one stem each,
// whichever product asks.
const char* OrderStem(const char* plainStem) {
  return gOrderKind == OrderKind::kSubscriptions ? "SUBSC"
         : gOrderKind == OrderKind::kPurchases   ? "PURCH"
                                                 : plainStem;
}

constexpr const char* kOrderStems[] = {"ORDHD", "TILLO"};  // by SisterProduct

// Orders and till receipts use the same two channels, so only the pair opened last can be read
// through them.
void OpenOrdersOfKind(const char* plainStem) {
  OpenSisterPair(kOrderFile, kOrderExtraFile, OrderStem(plainStem));
}

}  // namespace

std::string DataFilePath(std::string_view name) { return Trim(JoinPath(gClientDir, name)); }

int32_t HighestKey(std::string_view name, int recordLength) {
  constexpr Channel kScanChannel{30};
  const std::string path = DataFilePath(name);
  int32_t highest = 0;
  if (!FileExists(path)) return highest;
  Succeeds([&] {
    OpenFile(kScanChannel, path, OpenMode::kInput);
    const RecordFile file{kScanChannel, recordLength};
    for (int32_t n = 0, count = RecordCount(file); n < count; ++n) {
      // A number beyond the range, from before it was kept, must not use the counter up.
      if (const int32_t key = ReadKeyValue(file, n); IsNumberInRange(key)) {
        highest = std::max(highest, key);
      }
    }
  });
  // Stands outside the guarded block, so that the channel is released even when opening or
  // counting failed.
  CloseFile(kScanChannel);
  return highest;
}

int64_t DataFileLength(RecordFile file, std::string_view name) {
  const std::string path = DataFilePath(name);
  if (!FileExists(path)) return 0;
  // This is the file's regular channel, and it is closed on return. Ask for the length before the
  // file is opened for work, not in the midst of it.
  OpenFile(file.channel, path, OpenMode::kInput);
  const int64_t length = FileLength(file.channel);
  CloseFile(file.channel);
  return length;
}

void OpenClientFile() {
  OpenFile(kClientFile.channel, JoinPath(gDataRootDir, kClientFileName), OpenMode::kOwn);
}

void OpenAccountFile() { OpenOwn(kAccountFile, kAccountFileName); }
void OpenBookingFile() { OpenOwn(kBookingFile, kBookingFileName); }
void OpenDtaAccountFile() { OpenOwn(kDtaAccountFile, kDtaAccountFileName); }
void OpenDtaBookingFile() { OpenOwn(kDtaBookingFile, kDtaBookingFileName); }
void OpenDepreciationFile() { OpenOwn(kAssetFile, kAssetFileName); }
// Has channel 12 in common with kListChannel, so this file and a scratch list on that channel
// cannot be open together.
void OpenProfitLossFile() { OpenOwn(kProfitTotalsFile, "GuVRech.KDT"); }

void OpenCustomerFile() { OpenSister(kCustomerFile, gSisterMasterDir, "CUSTM"); }
void OpenArticleFile() { OpenSister(kArticleFile, gSisterMasterDir, "GOODS"); }
void OpenDirectArticleFile() { OpenSister(kDirectArticleFile, gSisterOrderDir, "DIRCT"); }
bool HoldsOrders(std::string_view directory, SisterProduct product) {
  const char* stem = OrderStem(kOrderStems[static_cast<int>(product)]);
  return FileExists(JoinPath(directory, std::string(stem) + ".KDT"));
}

std::optional<std::string> UnsoundSisterFile(std::string_view directory, SisterProduct product) {
  constexpr Channel kScanChannel{30};
  const bool till = product == SisterProduct::kTill;
  const std::string orders = OrderStem(kOrderStems[static_cast<int>(product)]);
  const std::string lines = till ? "TILLL" : "LINES";
  // The order matters: a second file must come directly after its first, because only the record
  // count of the entry before is remembered.
  const struct {
    std::string stem;
    RecordFile file;
    bool continues = false;  // the second of a pair, whose records follow those of the first
  } files[] = {{"CUSTM", kCustomerFile},
               {"GOODS", kArticleFile},
               {"DIRCT", kDirectArticleFile},
               {orders, kOrderFile},
               {orders + '2', kOrderExtraFile, true},
               {lines, kOrderLineFile},
               {lines + '2', kOrderLineExtraFile, true}};
  int64_t firstRecords = 0;
  for (const auto& [stem, file, continues] : files) {
    const std::string name = stem + ".KDT";
    const std::string path = JoinPath(directory, name);
    if (!FileExists(path)) return name;
    // Stays negative when the file cannot be opened or measured, and the check below then reports
    // it like one cut short.
    int64_t length = -1;
    Succeeds([&] {
      OpenFile(kScanChannel, path, OpenMode::kInput);
      length = FileLength(kScanChannel);
    });
    CloseFile(kScanChannel);
    const int64_t records = length / file.recordLength;
    // With 3730 bytes ORDHD.KDT holds 10 records of 373. An ORDHD2.KDT of 1503 bytes divides
    // evenly into 9 records of 167, yet is named here because the tenth order lacks its
    // continuation. A second file with more records than its first passes, and so does an empty
    // pair.
    if (length < 0 || length % file.recordLength != 0 || (continues && records < firstRecords)) {
      return name;
    }
    firstRecords = records;
  }
  return std::nullopt;
}

void OpenOrderFiles() {
  OpenOrdersOfKind(kOrderStems[static_cast<int>(SisterProduct::kInvoicing)]);
}
void OpenTillReceiptFiles() {
  OpenOrdersOfKind(kOrderStems[static_cast<int>(SisterProduct::kTill)]);
}
// Unlike the order files, the line files have the same names for every gOrderKind.
void OpenOrderLineFiles() { OpenSisterPair(kOrderLineFile, kOrderLineExtraFile, "LINES"); }
void OpenTillLineFiles() { OpenSisterPair(kOrderLineFile, kOrderLineExtraFile, "TILLL"); }

}  // namespace kob
