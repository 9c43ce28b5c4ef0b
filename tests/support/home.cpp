/*
 * Gives each test a fresh directory as its home and working directory and removes it afterwards,
 * and offers helpers that read, write and list host files directly. The constructor clears the
 * environment before it asks for the temporary directory, and the destructor closes files and help
 * before it deletes the tree.
 */
#include "tests/support/home.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/files.h"
#include "platform/help_viewer.h"

namespace kob {

namespace fs = std::filesystem;

HomeTest::HomeTest() {
  // First, as a test may have set TEMP to a program path, which the host cannot use.
  for (const char* name :
       {"TEMP", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "KOB_DRIVE_A", "KOB_DRIVE_B"}) {
    unsetenv(name);
  }
  std::string pattern = fs::temp_directory_path() / "kob-XXXXXX";
  // mkdtemp writes the name it chose over the X's in `pattern`, which must therefore be writable;
  // canonical resolves any links on the way to it.
  home = fs::canonical(mkdtemp(pattern.data()));
  setenv("HOME", home.c_str(), 1);
  fs::current_path(home);
  FixToday(kTestToday);
  TakeBeepCount();
}

HomeTest::~HomeTest() {
  FailNthWrite(0);
  CloseAllFiles();
  CloseHelp();
  fs::current_path("/");
  std::error_code ignored;
  // The error code keeps a failed removal from throwing out of the destructor.
  fs::remove_all(home, ignored);
}

std::string HostBytes(const fs::path& file) {
  std::ostringstream bytes;
  // A file that cannot be opened gives an empty string, not an error, so a wait can ask for one
  // that is still to come.
  bytes << std::ifstream(file, std::ios::binary).rdbuf();
  return bytes.str();
}

void PutHostBytes(const fs::path& file, std::string_view bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

std::vector<std::string> FilesBelow(const fs::path& folder) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_directory()) files.push_back(entry.path().lexically_relative(folder));
  }
  // The iterator promises no order, so only sorted lists can be compared.
  std::ranges::sort(files);
  return files;
}

void CopyShippedFiles(const fs::path& folder, bool withPrograms) {
  fs::create_directories(folder);
  for (const auto& entry : fs::directory_iterator(KOB_DIST)) {
    const fs::path& file = entry.path();
    const std::string type = file.extension();
    const bool data =
        type == ".FOR" || type == ".EXP" || type == ".TAB" || type == ".KDX" || type == ".HLP";
    if (data || (withPrograms && (type == ".EXE" || type == ".DLL"))) fs::copy(file, folder);
  }
}

std::string HostName() {
  char host[HOST_NAME_MAX + 1] = {};
  // The last byte stays zero, so even a name cut short is terminated.
  gethostname(host, sizeof host - 1);
  return host;
}

std::string DraftOfAKilledProgram(std::string_view name) {
  const pid_t dead = fork();
  if (dead == 0) _exit(0);
  // Once reaped, the number names no process until the system gives it out again.
  waitpid(dead, nullptr, 0);
  return '.' + std::string(name) + '.' + HostName() + '.' + std::to_string(dead);
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace kob
