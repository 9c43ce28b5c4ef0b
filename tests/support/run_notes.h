// Notes of runs cut short as a program killed or a disk damaged, or another client, leaves them.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kob {

// A whole note of the current client's, but written in another client's directory.
std::string ForeignRunNote(std::string_view body);

// What a whole note may become: cut, empty, one byte longer, a digit changed, in an older form
// without its end line, each with what it is.
std::vector<std::pair<std::string, std::string>> DamagedRunNotes(std::string_view body);

}  // namespace kob
