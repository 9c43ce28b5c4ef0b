// Which procedure stands behind which item of the main menu.
#pragma once

#include "frame/ui/menus.h"

namespace kob {

using Command = void (*)();

// Null for an item that runs nothing.
Command FindCommand(MenuIndex index);

}  // namespace kob
