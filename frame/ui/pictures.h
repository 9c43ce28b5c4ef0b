// The pictures of the toolbar and of the picture buttons, by name.
#pragma once

#include <string>

#include "platform/drawing.h"

namespace kob {

// From the built-in set; a layer built without pictures takes them from "GRAFIK" in the program
// directory or beside it. A missing picture is empty.
const Bitmap& ProgramBitmap(const std::string& name);

}  // namespace kob
