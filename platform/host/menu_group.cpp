/*
 * Keeps a submenu and its items as plain files that desktops read, with no other record: the items
 * of a group are whatever ItemFiles finds in the item folder. The constructor derives the paths
 * from the group's name, so an object made later from the same name works on the same files.
 * Adding or deleting an item changes its file first, and WriteMenuFile then lists the folder
 * afresh.
 */
#include "platform/host/menu_group.h"

#include <algorithm>
#include <map>

#include "platform/drawing.h"
#include "platform/host/host.h"
#include "platform/host/host_file.h"
#include "platform/text.h"

namespace kob {
namespace {

namespace fs = std::filesystem;

using Spellings = std::map<char, std::string_view>;

std::string Respelled(std::string_view text, const Spellings& spellings) {
  std::string result;
  for (const char c : text) {
    result += spellings.contains(c) ? spellings.at(c) : std::string_view(&c, 1);
  }
  return result;
}

// The part of a file's name that stands for a title: its words, joined by hyphens.
std::string Stem(std::string_view title) {
  static const Spellings kUmlauts = {{*"ä"_ansi, "ae"}, {*"ö"_ansi, "oe"}, {*"ü"_ansi, "ue"}};
  std::string stem;
  // Umlauts are spelled out first, as the test below lets only ASCII through. A run of other
  // characters leaves a single hyphen: "Müller & Co" becomes "Mueller-Co".
  for (const char c : Respelled(title, kUmlauts)) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      stem += c;
    } else if (!stem.ends_with('-')) {
      stem += '-';
    }
  }
  return stem;
}

std::string KeyLine(const std::string& key, std::string_view utf8) {
  static const Spellings kEscapes = {{'\\', "\\\\"}, {'\n', "\\n"}, {'\r', "\\r"}, {'\t', "\\t"}};
  return key + '=' + Respelled(utf8, kEscapes) + '\n';
}

// Quotes one word for Exec. KeyLine escapes the result again, so the two layers add up: a\b
// becomes "a\\b" with its quotes here and "a\\\\b" in the file. The characters that get a
// backslash are all reserved too, so a backslash escape stands only between quotes; a percent sign
// is doubled with or without them.
std::string ExecWord(std::string_view word) {
  static const Spellings kEscapes = {
      {'"', "\\\""}, {'`', "\\`"}, {'$', "\\$"}, {'\\', "\\\\"}, {'%', "%%"}};
  const bool reserved = word.find_first_of(" \t\n\r\"'\\><~|&;$*?#()`") != word.npos;
  const std::string escaped = Respelled(word, kEscapes);
  return reserved ? '"' + escaped + '"' : escaped;
}

std::string ExecValue(const CommandLine& commandLine) {
  // Desktops find no program with one of these in its path, but they pass it on as an argument.
  const bool needsShell = commandLine.front().native().find_first_of("%=") != std::string::npos;
  // The shell gets the program as $0 and the files as $@, and exec puts the program in the shell's
  // place. The command line must not be empty.
  std::string value = needsShell ? "sh -c " + ExecWord("exec \"$0\" \"$@\"") : "";
  for (const fs::path& word : commandLine) {
    value += (value.empty() ? "" : " ") + ExecWord(word.native());
  }
  return value;
}

void Store(const fs::path& path, std::string_view bytes) {
  std::error_code ignored;  // the write fails then
  fs::create_directories(path.parent_path(), ignored);
  HostFile file = HostFile::Beside(path);
  file.WriteAt(0, bytes);
  file.Commit();
}

// A file that is not there counts as removed, since fs::remove reports no error for it.
void Remove(const fs::path& path) {
  std::error_code error;
  fs::remove(path, error);
  if (error) ThrowSystemError(error.value());
}

}  // namespace

// Members are initialised in the order of their declaration, so stem_ has to stay declared before
// the paths built from it.
MenuGroup::MenuGroup(std::string_view name)
    : name_(name),
      stem_(Stem(name)),
      itemFolder_(DataHome() / "applications"),
      directoryFile_(DataHome() / "desktop-directories" / (stem_ + ".directory")),
      iconFile_(DataHome() / "icons" / (stem_ + ".svg")),
      menuFile_(ConfigHome() / "menus/applications-merged" / (stem_ + ".menu")) {}

void MenuGroup::Create() const {
  Store(iconFile_, ProgramIconAsSvg());
  Store(directoryFile_, EntryHead("Directory", name_));
  WriteMenuFile();
}

void MenuGroup::Delete() const {
  for (const fs::path& file : ItemFiles()) Remove(file);
  // The menu file goes first, so that no submenu is left pointing to a removed name or icon.
  for (const fs::path& file : {menuFile_, directoryFile_, iconFile_}) Remove(file);
}

void MenuGroup::AddItem(std::string_view title, const CommandLine& commandLine) const {
  Store(ItemFile(title), EntryHead("Application", title) + KeyLine("Exec", ExecValue(commandLine)) +
                             KeyLine("Path", commandLine.front().parent_path().native()));
  // This has to follow the change to the item's file, because the list is read from the folder.
  WriteMenuFile();
}

void MenuGroup::DeleteItem(std::string_view title) const {
  Remove(ItemFile(title));
  WriteMenuFile();
}

fs::path MenuGroup::ItemFile(std::string_view title) const {
  return itemFolder_ / (stem_ + '_' + Stem(title) + ".desktop");
}

std::vector<fs::path> MenuGroup::ItemFiles() const {
  std::vector<fs::path> files;
  std::error_code error;
  // A folder that is missing or cannot be read ends the loop at once and gives no items.
  for (fs::directory_iterator at(itemFolder_, error), end; at != end; at.increment(error)) {
    const std::string name = at->path().filename();
    // Stem yields no underscore, so the prefix "KOB_" cannot match an item of the group
    // "KOB-Test".
    if (name.starts_with(stem_ + '_') && name.ends_with(".desktop")) files.push_back(*at);
  }
  // A folder is read in no particular order; sorting keeps the menu file the same for the same
  // items.
  std::ranges::sort(files);
  return files;
}

std::string MenuGroup::EntryHead(std::string_view type, std::string_view name) const {
  return "[Desktop Entry]\n" + KeyLine("Type", type) + KeyLine("Name", AnsiToUtf8(name)) +
         KeyLine("Icon", iconFile_.native());
}

void MenuGroup::WriteMenuFile() const {
  const auto element = [](const std::string& tag, const std::string& content) {
    return '<' + tag + '>' + content + "</" + tag + ">\n";
  };
  std::string items;
  for (const fs::path& file : ItemFiles()) items += element("Filename", file.filename());
  // The stem serves as the submenu's internal name and needs no XML escaping, having only ASCII
  // letters, digits and hyphens. The name to show comes from the directory file.
  const std::string submenu = element("Name", stem_) +
                              element("Directory", directoryFile_.filename()) +
                              element("Include", items);
  // Desktops read a merged menu as plain XML, so it needs no document type.
  Store(menuFile_, element("Menu", element("Name", "Applications") + element("Menu", submenu)));
}

}  // namespace kob
