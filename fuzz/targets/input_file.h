// Hands fuzzed bytes to readers that take a file: they are written to a scratch file, which the
// reader then opens or is given open on its channel.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kob {

// The host path of a file that holds exactly `bytes`, the same path on every call; the program
// takes it in its own text, as Utf8ToAnsi gives it. It, and a
// folder of the same name with ".d" behind it, go when the program ends.
std::string ScratchFile(std::string_view bytes);

inline std::string_view Bytes(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace kob
