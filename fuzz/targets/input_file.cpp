#include "fuzz/targets/input_file.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace kob {

std::string ScratchFile(std::string_view bytes) {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("kob-fuzz-" + std::to_string(getpid()))).string();
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
  return path;
}

}  // namespace kob
