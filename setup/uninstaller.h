// TILGER.EXE: deletes the program directory with the clients' books, and the program group.
// It goes one level of subdirectories deep, follows no link, leaves hidden files, and deletes
// nothing where the program is not.
#pragma once

#include <string_view>

namespace kob {

void UninstallerMain(std::string_view programDirectory);

}  // namespace kob
