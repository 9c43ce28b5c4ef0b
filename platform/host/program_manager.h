// The server "PROGMAN": reads the setup programs' commands and carries them out on the user's
// application menu.
//
//   [CreateGroup(name,directory)]   and makes it the group that the item commands mean
//   [AddItem(program files,title)]  a program without a path lies in the group's directory
//   [DeleteItem(title)]
//   [DeleteGroup(name)]
//
// Between quotes every character stands for itself, and a doubled quote for one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/host/menu_group.h"

namespace kob {

class ProgramManager {
 public:
  void operator()(std::string_view commandText);  // refuses by throwing RunTimeError

 private:
  std::optional<MenuGroup> group_;
  std::string groupDirectory_;
};

}  // namespace kob
