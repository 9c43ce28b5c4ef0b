/*
 * Keeps one scratch path per process, whose file each call overwrites, so an earlier input is gone
 * once the next is written.
 */
#include "fuzz/targets/input_file.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace kob {
namespace {

namespace fs = std::filesystem;

// Never destroyed, so that it is still there when the files go.
const fs::path& ScratchPath() {
  static const fs::path* path = [] {
    // The process id keeps fuzzers that run side by side out of each other's files.
    auto* made = new fs::path(fs::temp_directory_path() / ("kob-fuzz-" + std::to_string(getpid())));
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(ScratchPath(), ignored);
      fs::remove_all(fs::path(ScratchPath()).concat(".d"), ignored);
    });
    return made;
  }();
  return *path;
}

}  // namespace

std::string ScratchFile(std::string_view bytes) {
  // The unnamed stream closes at the end of the statement, so the bytes are in the file before its
  // path is handed out.
  std::ofstream(ScratchPath(), std::ios::binary | std::ios::trunc)
      .write(bytes.data(), bytes.size());
  return ScratchPath().string();
}

}  // namespace kob
