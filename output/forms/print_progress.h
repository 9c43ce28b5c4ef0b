// What the user sees of a running print job, and how a job or an export learns that it is to stop.
#pragma once

#include "frame/store/record_file.h"
#include "platform/windows.h"

namespace kob {

// Notices a click on the abort button of the window on top, and answers gAbortFlag, which whoever
// starts a job or an export clears.
bool PollPrintAbort();

// Names the last error with the page and line where it struck, and aborts the job.
void AbortWithError(int line);

Window PrintProgressDialog();
void CountPrintedPage();  // while that dialog is on top

}  // namespace kob
