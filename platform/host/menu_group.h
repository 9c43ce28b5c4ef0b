// A submenu of the user's application menu, kept in the files that freedesktop.org lays down:
//
//   $XDG_DATA_HOME/applications/GROUP_ITEM.desktop          one for each item
//   $XDG_DATA_HOME/desktop-directories/GROUP.directory      the submenu's name and icon
//   $XDG_DATA_HOME/icons/GROUP.svg
//   $XDG_CONFIG_HOME/menus/applications-merged/GROUP.menu   puts the items into the submenu
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kob {

// A program, and the files to start it with.
using CommandLine = std::vector<std::filesystem::path>;

// Names and titles are ANSI text. Failures throw RunTimeError.
class MenuGroup {
 public:
  explicit MenuGroup(std::string_view name);

  void Create() const;  // items that are there already stay
  void Delete() const;
  void AddItem(std::string_view title, const CommandLine& commandLine) const;
  void DeleteItem(std::string_view title) const;

 private:
  std::filesystem::path ItemFile(std::string_view title) const;
  std::vector<std::filesystem::path> ItemFiles() const;
  std::string EntryHead(std::string_view type, std::string_view name) const;
  void WriteMenuFile() const;

  std::string name_, stem_;
  std::filesystem::path itemFolder_, directoryFile_, iconFile_, menuFile_;
};

}  // namespace kob
