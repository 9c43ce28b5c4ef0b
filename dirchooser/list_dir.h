// All that PFADSEL.DLL offers its callers.
#pragma once

#include <cstdint>

// Lets the user pick a directory. Answers its full path as ANSI text, or the empty text, in the
// library's own buffer, where it stays until the next call.
extern "C" [[gnu::visibility("default")]] const char* LIST_DIR(int32_t ignored);
