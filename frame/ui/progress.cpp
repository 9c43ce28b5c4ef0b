/*
 * Shows how far a long run has got and polls for the user's wish to stop it. ProgressWindow comes
 * first; the run then calls ProgressBar and ProgressCancelled as it goes, and ProgressPass before
 * each named pass. The bar's state is global, so it serves one run at a time.
 */
#include "frame/ui/progress.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frame/base/numbers.h"
#include "frame/ui/main_window.h"
#include "frame/ui/painting.h"
#include "platform/system.h"

namespace kob {
namespace {

constexpr ControlId kAbort = 100;
constexpr int64_t kRedrawMilliseconds = 100;

constexpr int kPassLine = 7;

double gProgressDone = 0;
int64_t gNextRedraw = 0;
std::string gProgressPass;

}  // namespace

Window ProgressWindow() {
  const Point extent = Cell(50, 12);
  Window window =
      OpenWindow({WindowId::kProgress, "KOB-E/A arbeitet...", {50, 50, extent.x, extent.y}});
  const Size client = ClientSize();
  AddControls(
      {{CancelButton(kAbort, "Abbruch", {client.width / 2 - 70, client.height - 30, 140, 25})}});
  FocusControl(kAbort);  // so that Enter and the space bar press it, as Esc does
  PaintWindowBackground();
  gProgressDone = 0;
  gNextRedraw = 0;
  gProgressPass.clear();
  return window;
}

void ProgressPass(std::string_view pass) {
  gProgressPass = pass;
  gProgressDone = 0;
  // With the deadline at 0 the call below draws at once, though the percentage has not risen; its
  // total of -1 hides the count.
  gNextRedraw = 0;
  ProgressBar(0, -1);
}

void ProgressBar(double done, double total) {
  const double fraction = total != 0 ? std::clamp(done / std::abs(total), 0.0, 1.0) : 0;
  // A newly reached whole percent is drawn at once, anything less only when the time is up: 12.9
  // to 13.1 does not wait, 13.1 to 13.9 may.
  const bool percentMore = Truncate(fraction * 100) > Truncate(gProgressDone * 100);
  if (!percentMore && Milliseconds() < gNextRedraw) return;
  gProgressDone = fraction;
  gNextRedraw = Milliseconds() + kRedrawMilliseconds;

  const UseWindow progress(WindowId::kProgress);
  PaintWindowBackground();
  if (total >= 0) {
    DrawCentredText(
        PlainNumberText(std::floor(done)) + " von " + PlainNumberText(std::floor(total)), 1,
        kBlack);
  }
  const Point corner = Cell(1, 3);
  const int right = ClientSize().width - kCellWidth;
  FillRect({corner.x, corner.y, Truncate((right - corner.x) * fraction), 3 * kLineHeight}, kBlue);
  // The frame spans rows 3 to 6, so the percentage in row 4 stands on the bar and the pass in row
  // 7 below it.
  DrawDoubleFrame(corner, {right, 6 * kLineHeight}, 3);
  DrawCentredText(FixedNumberText(fraction * 100, 6, 2) + '%', 4, kRed);
  if (!gProgressPass.empty()) DrawCentredText(gProgressPass, kPassLine, kBlack);
}

// Takes one event per call and drops what is neither a redraw nor a cancel. A cancel is answered
// only by the call that reads it, so the caller must act on it then.
bool ProgressCancelled() {
  const auto event = PollEvent();
  if (event && event->code == EventCode::kRedraw) RepaintMainWindow();
  return event && event->role == ButtonRole::kCancel;
}

}  // namespace kob
