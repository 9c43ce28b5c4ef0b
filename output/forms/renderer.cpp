#include "output/forms/renderer.h"

#include <algorithm>
#include <utility>

#include "frame/base/strings.h"
#include "frame/settings/messages.h"
#include "frame/settings/settings.h"
#include "output/forms/commands.h"
#include "output/forms/placeholders.h"
#include "output/forms/print_progress.h"
#include "output/forms/tokens.h"
#include "platform/alert.h"
#include "platform/error.h"

namespace kob {
namespace {

constexpr size_t kTabWidth = 8;
constexpr int kLinesBeforeBreak = 5;  // nearer to the top, {NEXTPAGE} does nothing

struct Layout {
  FontState state;
  Page page;
  Point at;
  int lineNumber = 0;  // on the page
  int lineHeight = 0;  // the greatest met on the line
  bool pageEnds = false;

  int FontHeight() const { return state.font().cell.height; }
};

void Write(Layout& layout, std::string_view written) {
  if (written.empty()) return;
  const std::string text = ExpandTabs(written);
  const PrintFont& font = layout.state.font();
  layout.page.push_back(TextMark{layout.at, text, font, layout.state.colour()});
  layout.at.x = std::min(layout.at.x + PrintedWidth(text, font), kGreatestUnits);
  layout.lineHeight = std::max(layout.lineHeight, layout.FontHeight());
}

void CarryOut(Layout& layout, std::string_view command) {
  const auto behind = [&](char mark) { return command.substr(command.find(mark) + 1); };
  if (const auto shape = ShapeCommand(command, layout.state.colour())) {
    layout.page.push_back(*shape);
  } else if (command.starts_with("GRAFIK:")) {
    const auto picture = ShowBitmapFile(behind(':'));
    picture ? layout.page.push_back(*picture) : Beep();
  } else if (command.starts_with("SCHRIFT.")) {
    layout.state.Apply(behind('.'));
  } else if (command.starts_with("NEXTPAGE")) {
    layout.pageEnds |= layout.at.y > kLinesBeforeBreak * layout.FontHeight();
  } else if (command.starts_with("ACHTUNG")) {
    ShowMessage(MessageButtons::kOk, Message::kInsertReverseSide);
  }
  if (const auto face = layout.state.FailedFace()) {
    Alert(AlertIcon::kStop,
          "Ich kann folgende Schrift nicht finden|" + *face + ": Ich setzte die Druckerschrift", 1,
          "&Weiter");
  }
}

void LayOutLine(Layout& layout, std::string_view line) {
  layout.at.x = gSettingsBytes[kLeftMargin] * PrintFont{}.cell.width;
  layout.lineHeight = 0;
  ++layout.lineNumber;
  std::string text;
  while (const auto token = FindToken(line, kBraces)) {
    text += TakeUpTo(line, *token);
    line.remove_prefix(token->size());
    if (token == kLiteralBrace) {
      text += '{';
      continue;
    }
    Write(layout, std::exchange(text, {}));
    CarryOut(layout, UpperCase(token->substr(1, token->size() - 2)));
    layout.lineHeight = std::max(layout.lineHeight, layout.FontHeight());
  }
  if (!IsBlank(text.append(line))) Write(layout, text);
  layout.at.y += std::max(layout.lineHeight, layout.FontHeight());
}

// A file from another editor may end its lines with LF alone.
std::string_view TakeLine(std::string_view& text) {
  const std::string_view line = text.substr(0, text.find_first_of(kLineEnd));
  text.remove_prefix(line.size());
  text = From(text, text.starts_with(kLineEnd) ? 2 : 1);
  return line;
}

// Takes one line at least, whatever the margin and the font.
void LayOutPage(Layout& layout, std::string_view& text, int pageHeight) {
  const int margin = gSettingsBytes[kTopMargin] * PrintFont{}.cell.height;
  layout.at.y = std::max(std::min(margin, pageHeight - layout.FontHeight()), 0);
  layout.lineNumber = 0;
  layout.pageEnds = false;
  do {
    LayOutLine(layout, TakeLine(text));
  } while (!PollPrintAbort() && !text.empty() && !layout.pageEnds &&
           layout.at.y < pageHeight - layout.FontHeight());
}

}  // namespace

void FormRenderer(std::string_view text, int pageHeight, const std::function<void(Page)>& eject) {
  Layout layout;
  const bool sound = Succeeds([&] {
    while (!gAbortFlag) {
      LayOutPage(layout, text, pageHeight);
      if (gAbortFlag) return;
      eject(std::exchange(layout.page, {}));
      ++gFormTotals.page;
      if (text.find_first_not_of(" \t\r\n") == text.npos) return;
    }
  });
  if (!sound) AbortWithError(layout.lineNumber);
}

std::string ExpandTabs(std::string_view text) {
  std::string expanded;
  for (const char c : text) {
    expanded.append(c == '\t' ? kTabWidth - expanded.size() % kTabWidth : 1, c == '\t' ? ' ' : c);
  }
  return expanded;
}

}  // namespace kob
