// The dialogs that choose a file. They answer its full path as ANSI text, or the empty text, and
// make its directory the current one. The answer, as ANSI or OEM text, leads to exactly the file
// that the user confirmed, also to a new one beside a name that differs only in case; a name that
// program text cannot hold is refused in the dialog.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kob {

struct FileFilter {
  std::string_view description;
  std::string_view patterns;  // joined by ";"
};

struct FileRequest {
  std::string_view title;
  std::vector<FileFilter> filters;
  std::string_view name = {};  // what the name box starts with
  std::string_view defaultExtension = {};
};

std::string OpenFileDialog(const FileRequest& request);  // the file must exist
std::string SaveFileDialog(const FileRequest& request);  // asks before overwriting

}  // namespace kob
