/*
 * Takes a print job from the printer dialog to the finished document. Forms and editor text both
 * pass through RunJob, which prepares the dialogs and lets a callback fill the document with laid
 * out pages. gAbortFlag, shared with the renderer and the progress dialog, ends the copies early
 * and decides the answer.
 */
#include "output/forms/print_job.h"

#include <functional>

#include "output/forms/interpreter.h"
#include "output/forms/print_progress.h"
#include "output/forms/renderer.h"
#include "platform/error.h"

namespace kob {
namespace {

void Render(std::string_view text, PrintDocument& document) {
  FormRenderer(text, document.PageSize(), [&](Page page) {
    // Adding comes first: if it throws, the page number still names the page that failed.
    document.Add(std::move(page));
    CountPrintedPage();
  });
}

void PrintFormCopies(PrintDocument& document, std::string_view form) {
  // Read once, so that every copy shows the same entries.
  const std::optional<PrintList> list = ReadPrintList();
  for (int run = 0; run < document.Runs() && !gAbortFlag; ++run) {
    FormInterpreter(OutputMode::kPrint, form, list,
                    [&](std::string_view pass) { Render(pass, document); });
  }
}

bool RunJob(PrinterSlot& printer, std::string_view documentName,
            const std::function<void(PrintDocument&)>& fill) {
  const auto document = PrintDialog(printer.deviceNames, printer.deviceMode, documentName);
  // A cancelled dialog leaves gAbortFlag as it was.
  if (!document) return false;
  gAbortFlag = false;
  const Window progress = PrintProgressDialog();
  fill(*document);
  if (!gAbortFlag && !Succeeds([&] { document->Finish(); })) AbortWithError(0);
  return !gAbortFlag;
}

}  // namespace

bool PrintFormJob(PrinterSlot& printer, std::string_view documentName, std::string_view formFile) {
  return PrintFormJob(printer, documentName, formFile,
                      [](std::string_view form) { return std::string(form); });
}

bool PrintFormJob(PrinterSlot& printer, std::string_view documentName, std::string_view formFile,
                  const FormShape& shape) {
  // Loaded before any dialog opens, so a missing form ends the job at once.
  const std::optional<std::string> form = LoadForm(formFile);
  if (!form) return false;
  const std::string shaped = shape(*form);
  return RunJob(printer, documentName,
                [&](PrintDocument& document) { PrintFormCopies(document, shaped); });
}

bool PrintListJob() { return PrintFormJob(gPrinterStandard, "KOB-E/A - Liste", gPrintFormFile); }

bool PrintEditorText(std::string_view text) {
  return RunJob(gPrinterStandard, "KOB-Faktura-Text", [&](PrintDocument& document) {
    for (int run = 0; run < document.Runs() && !gAbortFlag; ++run) Render(text, document);
  });
}

void ChoosePrinter(PrinterSlot& printer) {
  PrinterSetupDialog(printer.deviceNames, printer.deviceMode);
}

}  // namespace kob
