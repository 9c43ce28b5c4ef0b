#include "frame/store/registry.h"

#include "frame/base/directories.h"
#include "frame/base/strings.h"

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

void OpenOrdersOfKind(const char* plainStem) {
  const char* stem = gOrderKind == OrderKind::kSubscriptions ? "SUBSC"
                     : gOrderKind == OrderKind::kPurchases   ? "PURCH"
                                                             : plainStem;
  OpenSisterPair(kOrderFile, kOrderExtraFile, stem);
}

}  // namespace

std::string DataFilePath(std::string_view name) { return Trim(JoinPath(gClientDir, name)); }

void OpenClientFile() {
  OpenFile(kClientFile.channel, JoinPath(gDataRootDir, kClientFileName), OpenMode::kOwn);
}

void OpenAccountFile() { OpenOwn(kAccountFile, kAccountFileName); }
void OpenBookingFile() { OpenOwn(kBookingFile, kBookingFileName); }
void OpenDtaAccountFile() { OpenOwn(kDtaAccountFile, kDtaAccountFileName); }
void OpenDtaBookingFile() { OpenOwn(kDtaBookingFile, kDtaBookingFileName); }
void OpenDepreciationFile() { OpenOwn(kAssetFile, kAssetFileName); }
void OpenProfitLossFile() { OpenOwn(kProfitTotalsFile, "GuVRech.KDT"); }

void OpenCustomerFile() { OpenSister(kCustomerFile, gSisterMasterDir, "CUSTM"); }
void OpenArticleFile() { OpenSister(kArticleFile, gSisterMasterDir, "GOODS"); }
void OpenDirectArticleFile() { OpenSister(kDirectArticleFile, gSisterOrderDir, "DIRCT"); }
void OpenOrderFiles() { OpenOrdersOfKind("ORDHD"); }
void OpenTillReceiptFiles() { OpenOrdersOfKind("TILLO"); }
void OpenOrderLineFiles() { OpenSisterPair(kOrderLineFile, kOrderLineExtraFile, "LINES"); }
void OpenTillLineFiles() { OpenSisterPair(kOrderLineFile, kOrderLineExtraFile, "TILLL"); }

}  // namespace kob
