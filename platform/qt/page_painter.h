// Puts the marks of a page on a device of kUnitsPerInch.
#pragma once

#include "platform/printing.h"

class QPainter;

namespace kob {

void PaintPage(QPainter& painter, const Page& page);

}  // namespace kob
