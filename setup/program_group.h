// The program's group in the application menu, made and deleted by talking to the program manager.
// Where none answers in time nothing happens: the program works without its group.
#pragma once

#include <string_view>

namespace kob {

void CreateProgramGroup(std::string_view target);
void DeleteProgramGroup();

}  // namespace kob
