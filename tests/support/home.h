// Every test has a temporary home of its own, which is drive C:.
#pragma once

#include <gmock/gmock.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "platform/text.h"

namespace kob {

inline constexpr Date kTestToday{15, 3, 1996};

class HomeTest : public testing::Test {
 protected:
  HomeTest();
  ~HomeTest() override;

  std::filesystem::path home;
};

// Past the layer, so that a fault in it cannot hide itself.
std::string HostBytes(const std::filesystem::path& file);
void PutHostBytes(const std::filesystem::path& file, std::string_view bytes);

// A host path as the user types it: in the program's text, as every letter typed reaches it.
inline std::string Typed(const std::filesystem::path& path) { return Utf8ToAnsi(path.native()); }

// Everything but directories, as sorted paths from `folder`.
std::vector<std::string> FilesBelow(const std::filesystem::path& folder);

// The program's shipped files, copied into `folder`.
void CopyShippedFiles(const std::filesystem::path& folder, bool withPrograms);

// This host's name, and the number of a process that has ended: the name of a draft that a
// program killed while it replaced `name` leaves beside it.
std::string HostName();
std::string DraftOfAKilledProgram(std::string_view name);

// Each text as a line that ends with CR LF.
std::string Lines(const std::vector<std::string>& lines);

template <class Record>
std::string BytesOf(const Record& record) {
  return {reinterpret_cast<const char*>(&record), sizeof record};
}

template <class Record>
std::vector<Record> HostRecords(const std::filesystem::path& file) {
  const std::string bytes = HostBytes(file);
  std::vector<Record> records(bytes.size() / sizeof(Record));
  bytes.copy(reinterpret_cast<char*>(records.data()), records.size() * sizeof(Record));
  return records;
}

template <class Record>
void PutHostRecords(const std::filesystem::path& file, const std::vector<Record>& records) {
  PutHostBytes(file,
               {reinterpret_cast<const char*>(records.data()), records.size() * sizeof(Record)});
}

}  // namespace kob
