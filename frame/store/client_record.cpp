/*
 * Reads and writes client records and settles which directory belongs to which client. The record
 * functions work on gClientRec, while the directory rules take a client and build on each other:
 * the abbreviation gives the client's own directory, ClientDirectory chooses between that and the
 * stored path, and the usage and ownership tests compare both. IsClientDirectoryInUse and
 * DirectoryOwnedBy need the client file open, whereas KeepsBooks opens and closes it and so must
 * not be called amid other work on that file.
 */
#include "frame/store/client_record.h"

#include <algorithm>

#include "frame/base/directories.h"
#include "frame/base/strings.h"
#include "frame/base/titles.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/places.h"
#include "platform/text.h"

namespace kob {
namespace {

// By name as well, for one that is missing.
bool IsSameDirectory(std::string_view path, std::string_view other) {
  // Makes "c:\kob\" and "C:\KOB" equal without touching the disk.
  const auto name = [](std::string_view directory) {
    std::string text = UpperCase(Trim(directory));
    if (text.ends_with('\\')) text.pop_back();
    return text;
  };
  return name(path) == name(other) || IsSamePlace(path, other);
}

}  // namespace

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
  // The copy is needed because BlankClientRecord overwrites the same global.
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

bool IsPlainName(std::string_view abbreviation) {
  // The leading dot rules out "." and "..", which would lead to the data root or above it;
  // separators and the colon could lead elsewhere too.
  return !abbreviation.empty() && !abbreviation.starts_with('.') &&
         abbreviation.find_first_of("\\/:*?\"<>|\t") == abbreviation.npos;
}

std::string OwnClientDirectory(const ClientRecord& client) {
  return JoinPath(gDataRootDir, ClientAbbreviation(client));
}

std::string ClientDirectory(const ClientRecord& client) {
  const std::string stored = Trim(client.directory);
  const std::string own = OwnClientDirectory(client);
  if (!IsWithin(stored, gProgramDir) && HoldsClientBooks(own)) return own;
  return HoldsFiles(stored) ? stored : own;
}

bool IsClientDirectoryInUse(std::string_view directory, int32_t except) {
  bool used = false;
  const bool read = Succeeds([&] {
    ForEachRecord<ClientRecord>(kClientFile, [&](int32_t n, const ClientRecord& client) {
      // Both directories count, because a client whose stored directory no longer holds files
      // turns to its own one.
      used |= n != except && client.nummer >= 0 &&
              (IsSameDirectory(directory, ClientDirectory(client)) ||
               IsSameDirectory(directory, OwnClientDirectory(client)));
    });
  });
  return used || !read;
}

std::string ForeignInstallation(const ClientRecord& client) {
  const Place place = JudgePlace(ClientDirectory(client));
  const bool foreign = !place.installation.empty() && !IsSamePlace(place.installation, gProgramDir);
  return foreign ? place.installation : std::string();
}

bool KeepsBooks(std::string_view directory) {
  const Place place = JudgePlace(directory);
  if (place.kind == PlaceKind::kUnknown) return false;
  if (!place.namable || !place.installation.empty() || place.kind == PlaceKind::kClientBooks ||
      IsSamePlace(place.path, gDataRootDir)) {
    return true;
  }
  OpenClientFile();
  // The name as given can match a directory that does not exist yet, and the judged path catches
  // one that is reached by another name.
  const bool used = IsClientDirectoryInUse(directory) || IsClientDirectoryInUse(place.path);
  CloseFile(kClientFile.channel);
  return used;
}

std::string DirectoryOwnedBy(int32_t n, const ClientRecord& client) {
  // The name test comes first, as the rest assumes a real folder below the data root. Passing n
  // leaves the client itself out of the search, which would otherwise always find it.
  const std::string own = OwnClientDirectory(client);
  const bool owned = IsPlainName(ClientAbbreviation(client)) && !IsLink(own) &&
                     IsSameDirectory(own, ClientDirectory(client)) &&
                     !IsClientDirectoryInUse(own, n);
  return owned ? own : std::string();
}

}  // namespace kob
