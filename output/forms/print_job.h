// Everything the program prints is a job: the print dialog, a progress dialog with an abort button,
// and a form or a text put on pages. A job answers whether it printed; after a cancel, an abort or
// a failure nothing has reached the printer.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "frame/settings/settings.h"
#include "output/forms/tokens.h"  // LiteralText, for whoever puts the user's text into a form

namespace kob {

// `printer` is gPrinterStandard or gPrinterForm, and keeps the user's choice. The form reads the
// record buffers as the caller has loaded them. A missing form only beeps.
bool PrintFormJob(PrinterSlot& printer, std::string_view documentName, std::string_view formFile);

// The same with the form's text as `shape` makes it, for a statement that leaves out lines.
using FormShape = std::function<std::string(std::string_view form)>;
bool PrintFormJob(PrinterSlot& printer, std::string_view documentName, std::string_view formFile,
                  const FormShape& shape);

// The form that the next list print or export puts out.
inline std::string gPrintFormFile;

// Prints gPrintFormFile on the standard printer.
bool PrintListJob();

// Carries out the drawing and font commands in `text`, but resolves no placeholder.
bool PrintEditorText(std::string_view text);

// Sets a printer up without printing.
void ChoosePrinter(PrinterSlot& printer);

}  // namespace kob
