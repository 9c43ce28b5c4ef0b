#include "frame/store/run_record.h"

#include "frame/base/strings.h"
#include "platform/files.h"
#include "platform/folders.h"

namespace kob {
namespace {

std::string StripLineEnd(std::string_view line) {
  return std::string(line.ends_with('\r') ? line.substr(0, line.size() - 1) : line);
}

}  // namespace

void BeginRun(std::string_view path, std::span<const std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + kLineEnd;
  ReplaceFile(path, text);
}

std::optional<std::vector<std::string>> UnendedRun(std::string_view path) {
  if (!FileExists(path)) return std::nullopt;
  const std::string text = ReadWholeFile(path);
  std::vector<std::string> lines;
  for (const std::string_view line : Split(text, '\n')) lines.push_back(StripLineEnd(line));
  if (text.empty() || text.ends_with('\n')) lines.pop_back();
  return lines;
}

void EndRun(std::string_view path) {
  SyncFiles();
  DeleteFile(path);
}

}  // namespace kob
