/*
 * Lets the user walk to a directory and leaves its path, or an empty text, in the caller's buffer.
 * The open directory is held as way_, the drive followed by one name a level, and ShowDirectory
 * rebuilds the list from it after each move. OpenEntry turns a list position back into a place by
 * the same order, way_ first and subdirectories_ after it, so the two must stay in step with what
 * the list shows.
 */
#include "dirchooser/chooser_form.h"

#include "platform/events.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/places.h"
#include "platform/text.h"

namespace kob {
namespace {

constexpr Size kFormSize{390, 260};
constexpr size_t kIndent = 2;

constexpr Control kFormControls[] = {
    Frame({5, 5, 366, 221}),
    DefaultButton(TForm1::kBitBtn1, "&Wählen"_ansi, {230, 15, 126, 36}),
    CancelButton(TForm1::kBitBtn2, "&Abbruch", {230, 155, 126, 41}),
    HelpButton(TForm1::kBitBtn3, "&Hilfe", {230, 85, 126, 41}),
    WithAccessLetter('L', DropDown(TForm1::kDriveComboBox1, {25, 20, 156, 22})),
    WithAccessLetter('V',
                     ListBox(TForm1::kDirectoryListBox1, {25, 55, 156, 146}, TForm1::kOpenEntry)),
};

std::string DriveName(char letter) { return {letter, ':'}; }

// Empty pieces are dropped, so "C:\A\" gives "C:" and "A", and the root "C:\" gives "C:" alone.
std::vector<std::string> WayTo(std::string_view directory) {
  std::vector<std::string> way;
  for (const std::string_view name : Split(directory, '\\')) {
    if (!name.empty()) way.emplace_back(name);
  }
  return way;
}

// Programs are installed below a hidden directory, so that one is offered all the same.
std::vector<std::string> Subdirectories(const std::string& directory) {
  std::vector<std::string> names;
  std::string parent;
  for (const std::string& name : WayTo(WindowsDirectory())) {
    // Here parent still ends before name, so the test asks whether the directory being listed is
    // the one that holds the dotted name.
    const bool hiddenHere = name.starts_with('.') && IsSamePlace(parent, directory);
    parent += name + '\\';
    if (hiddenHere && DirectoryExists(parent)) names.push_back(name);
  }
  for (const DirectoryEntry& entry : ListDirectory(directory)) {
    if (entry.kind == EntryKind::kDirectory) names.push_back(entry.name);
  }
  return names;
}

// A folder whose name reads like another's is no place to start from, so its drive is.
std::vector<std::string> StartingWay() {
  const std::string current = CurrentDirectory();
  return WayTo(IsNamable(current) ? current : current.substr(0, 2));
}

}  // namespace

TForm1::TForm1(ChooserResultBuffer& result)
    : result_(result),
      window_(
          OpenDialog({"Verzeichnis wählen"_ansi, CentredOnScreen(kFormSize), -13}, kFormControls)),
      way_(StartingWay()) {
  std::vector<std::string> drives;
  for (const char letter : kDriveLetters) drives.push_back(DriveName(letter));
  SetEntries(kDriveComboBox1, drives);
  ShowDirectory();
}

void TForm1::ShowModal() {
  while (window_.id() != WindowId::kNone) {
    const EventBlock event = WaitEvent();
    if (event.code != EventCode::kControl) continue;
    switch (event.id) {
      case kBitBtn1: BitBtn1Click(); break;
      case kBitBtn2: BitBtn2Click(); break;
      case kDriveComboBox1: ChangeDrive(); break;
      case kOpenEntry: OpenEntry(); break;
      default: break;  // the form has no help
    }
  }
}

void TForm1::BitBtn1Click() {
  // At most 255 characters are copied; copy returns how many, which is just where the terminator
  // belongs.
  result_[Directory().copy(result_.data(), result_.size() - 1)] = '\0';
  window_.Close();
}

void TForm1::BitBtn2Click() {
  result_.front() = '\0';
  window_.Close();
}

void TForm1::ChangeDrive() {
  const std::string drive = ControlText(kDriveComboBox1);
  if (!DirectoryExists(drive + '\\')) {
    Beep();
  } else if (drive != way_.front()) {
    way_ = {drive};
  }
  // Also runs for a drive that is not there, to set the drive box back to the drive of way_.
  ShowDirectory();
}

void TForm1::OpenEntry() {
  const int entry = SelectedEntry(kDirectoryListBox1);
  if (entry == kNoSelection) return;
  // With C:, A and B in way_, entry 1 cuts it to C: and A, while entry 4 is subdirectories_[1] and
  // is added as a fourth level.
  if (entry < std::ssize(way_)) {
    way_.resize(entry + 1);
  } else {
    way_.push_back(subdirectories_[entry - way_.size()]);
  }
  ShowDirectory();
}

void TForm1::ShowDirectory() {
  subdirectories_ = Subdirectories(Directory());
  std::vector<std::string> entries;
  std::string indent;
  for (const std::string& name : way_) {
    entries.push_back(indent + name + '\\');
    indent.append(kIndent, ' ');
  }
  for (const std::string& name : subdirectories_) entries.push_back(indent + name);
  SetEntries(kDirectoryListBox1, entries);
  SelectEntry(kDirectoryListBox1, static_cast<int>(way_.size()) - 1);
  // The drive box was filled in the order of kDriveLetters, so the letter's position there is its
  // entry.
  SelectEntry(kDriveComboBox1, static_cast<int>(kDriveLetters.find(way_.front().front())));
}

std::string TForm1::Directory() const {
  std::string path;
  for (const std::string& name : way_) path += name + '\\';
  // Only the root keeps its closing backslash: "C:\", but "C:\A".
  if (way_.size() > 1) path.pop_back();
  return path;
}

}  // namespace kob
