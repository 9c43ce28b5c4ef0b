#include "frame/store/client_record.h"

#include "frame/base/directories.h"
#include "frame/base/strings.h"

namespace kob {

bool ReadClientRecord(int32_t n) {
  const bool live = TryReadRecord(kClientFile, n, gClientRec) && gClientRec.nummer >= 0;
  if (!live) BlankClientRecord();
  return live;
}

bool WriteClientRecord(int32_t n) { return WriteRecordOrTell(kClientFile, n, gClientRec); }

void BlankClientRecord() {
  gClientRec = AllBlanks<ClientRecord>();
  gClientRec.nummer = kFreeKey;
  gClientRec.reservedAmount = 0;
  gClientRec.reserved = 0;
}

void ClearClientRecord() {
  const ClientRecord before = gClientRec;
  BlankClientRecord();
  gClientRec.nummer = before.nummer;
  gClientRec.directory = before.directory;
}

int32_t FirstFreeClientRecord() {
  BlankClientRecord();
  return FirstFreeRecord(kClientFile);
}

std::string ClientAbbreviation(const ClientRecord& client) {
  return Trim(LastPathPart(client.directory));
}

std::string ClientDirectory(const ClientRecord& client) {
  const std::string stored = Trim(client.directory);
  return HoldsFiles(stored) ? stored : JoinPath(gProgramDir, LastPathPart(stored));
}

}  // namespace kob
