// The form in which the user walks through drives and directories. Its list shows the way from the
// drive's root to the open directory, and below it the directories to go on to.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/windows.h"

namespace kob {

using ChooserResultBuffer = std::array<char, 256>;

class TForm1 {
 public:
  enum : ControlId {
    kDriveComboBox1 = 1,
    kDirectoryListBox1,
    kOpenEntry,  // Enter or a double click in the list
    kBitBtn1,
    kBitBtn2,
    kBitBtn3,
  };

  // Opens on the current directory.
  explicit TForm1(ChooserResultBuffer& result);
  void ShowModal();

 private:
  void BitBtn1Click();
  void BitBtn2Click();
  void ChangeDrive();
  void OpenEntry();
  void ShowDirectory();
  std::string Directory() const;

  ChooserResultBuffer& result_;
  Window window_;
  std::vector<std::string> way_;  // "C:", then one name a level
  std::vector<std::string> subdirectories_;
};

}  // namespace kob
