// Every data file with its channel and record length, and the procedure that opens it. A missing
// file is created empty; a failure throws. All channels are closed at the end of each command.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frame/store/record_file.h"

namespace kob {

inline constexpr RecordFile kClientFile{Channel{20}, 752};
inline constexpr RecordFile kAccountFile{Channel{19}, 331};
inline constexpr RecordFile kBookingFile{Channel{18}, 81};
inline constexpr RecordFile kDtaAccountFile{Channel{17}, 309};
inline constexpr RecordFile kDtaBookingFile{Channel{16}, 405};
inline constexpr RecordFile kAssetFile{Channel{15}, 226};
inline constexpr RecordFile kProfitTotalsFile{Channel{12}, 24};

inline constexpr const char* kClientFileName = "Mandant.KDT";
inline constexpr const char* kAccountFileName = "Konten.KDT";
inline constexpr const char* kBookingFileName = "BUCHUNG.KDT";
inline constexpr const char* kDtaAccountFileName = "DTAKONTO.KDT";
inline constexpr const char* kDtaBookingFileName = "DTABUCH.KDT";
inline constexpr const char* kAssetFileName = "AfA.KDT";

// The path of a file in the current client's directory.
std::string DataFilePath(std::string_view name);

// The highest key in a file of the current client, read on a channel of its own; 0 for a missing
// file and for one whose keys are all below. What cannot be read counts as missing.
int32_t HighestKey(std::string_view name, int recordLength);

// The length of a file of the current client, read on its channel; 0 when it is missing, which it
// stays, for counting must not make a file.
int64_t DataFileLength(RecordFile file, std::string_view name);
inline int32_t CountRecordsIn(RecordFile file, std::string_view name) {
  return static_cast<int32_t>(DataFileLength(file, name) / file.recordLength);
}

void OpenClientFile();
void OpenAccountFile();
void OpenBookingFile();
void OpenDtaAccountFile();
void OpenDtaBookingFile();
void OpenDepreciationFile();
void OpenProfitLossFile();

// The sister products' files, which those may hold open at the same time.
inline constexpr RecordFile kCustomerFile{Channel{1}, 542};
inline constexpr RecordFile kArticleFile{Channel{2}, 442};
inline constexpr RecordFile kDirectArticleFile{Channel{9}, 442};
inline constexpr RecordFile kOrderFile{Channel{4}, 373};
inline constexpr RecordFile kOrderExtraFile{Channel{21}, 167};
inline constexpr RecordFile kOrderLineFile{Channel{5}, 36};
inline constexpr RecordFile kOrderLineExtraFile{Channel{24}, 46};

enum class OrderKind { kOrders, kSubscriptions, kPurchases };
inline OrderKind gOrderKind = OrderKind::kOrders;
inline std::string gSisterMasterDir, gSisterOrderDir;

enum class SisterProduct { kInvoicing, kTill };

// Whether the directory holds the product's orders of gOrderKind, or its till receipts.
bool HoldsOrders(std::string_view directory, SisterProduct product);

// The name of the first file of the product that the directory lacks or holds cut short (in the
// midst of a record, or a second file with fewer records than its first), if any: opening it would
// create it, and reading it would book orders without their lines or articles.
std::optional<std::string> UnsoundSisterFile(std::string_view directory, SisterProduct product);

void OpenCustomerFile();
void OpenArticleFile();
void OpenDirectArticleFile();
void OpenOrderFiles();
void OpenOrderLineFiles();
void OpenTillReceiptFiles();
void OpenTillLineFiles();

// The channels of the scratch files.
inline constexpr Channel kListChannel{12};
inline constexpr Channel kChoiceListChannel{78};

}  // namespace kob
