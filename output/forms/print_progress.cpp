/*
 * Keeps the progress dialog's page number and turns a click on its button, or an error, into
 * gAbortFlag.
 */
#include "output/forms/print_progress.h"

#include "frame/ui/progress.h"
#include "platform/alert.h"
#include "platform/error.h"

namespace kob {
namespace {

enum : ControlId { kPageNumber = 101, kAbort = 103 };

constexpr Control kControls[] = {
    GroupBox("aktuelle Seite", {30, 5, 235, 95}),
    Label("folgende Seite wird zum drucken gesendet", {65, 30, 175, 35}, Align::kCentre),
    Label(kPageNumber, "1", {65, 70, 175, 20}, Align::kCentre),
    CancelButton(kAbort, "&Abbruch", {30, 115, 235, 35}),
};

int gPageNumber = 1;

}  // namespace

bool PollPrintAbort() {
  // Once set, the flag stays set and the dialog is not asked again.
  if (!gAbortFlag) gAbortFlag = ProgressCancelled();
  return gAbortFlag;
}

void AbortWithError(int line) {
  gAbortFlag = true;
  Alert(AlertIcon::kStop,
        "Systemfehler beim Drucken: Nr." + std::to_string(gPageNumber) + ',' +
            std::to_string(line) + ';' + std::to_string(static_cast<int>(LastError())),
        1, "&Abbruch");
}

Window PrintProgressDialog() {
  gPageNumber = 1;
  return OpenDialog({"Drucken", {70, 5, 310, 194}, -13}, kControls);
}

// Called after a page is done, so it shows the next one: 2 after the first.
void CountPrintedPage() { SetControlText(kPageNumber, std::to_string(++gPageNumber)); }

}  // namespace kob
