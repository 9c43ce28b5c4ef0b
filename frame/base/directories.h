// Where the program keeps things, and making and removing the clients' directories.
#pragma once

#include <string>
#include <string_view>

#include "platform/paths.h"

namespace kob {

// Set at start-up. Only gWindowsDir ends with a backslash.
inline std::string gWindowsDir;
inline std::string gProgramDir;
inline std::string gTempDir;
inline std::string gDataRootDir;  // the client file, the default forms, the clients' directories
inline std::string gClientDir;    // the current client's books

void FindDirectories(std::string_view programDir);

inline std::string TempFilePath(std::string_view name) { return JoinPath(gTempDir, name); }

std::string WithTrailingBackslash(std::string directory);

// Hidden files and subdirectories do not count.
bool HoldsFiles(std::string_view directory);

// These report through their answer alone.
bool MakeDirectory(std::string_view path);
bool EnsureDirectory(std::string_view path);  // made, or there and writable
bool RemoveEmptyDirectory(std::string_view path);
// Deletes the files and then the directory, up to the first failure; answers whether the directory
// is gone. Never a drive's root, and nothing of one that holds a directory.
bool DeleteDirectory(std::string_view path);

}  // namespace kob
