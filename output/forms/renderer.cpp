#include "output/forms/renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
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
#include "platform/text.h"

namespace kob {
namespace {

constexpr size_t kTabWidth = 8;
constexpr int kLinesBeforeBreak = 5;  // nearer to the top, {NEXTPAGE} does nothing
constexpr int kNarrowestShare = 3;    // a font keeps at least a third of its width

struct Layout {
  FontState state;
  Page page;
  Point at;
  int margin = 0;      // on the left, as the settings ask for it
  int widest = 0;      // of the text of all lines so far, from the margin
  int lineNumber = 0;  // on the page
  int lineHeight = 0;  // the greatest met on the line
  bool pageEnds = false;

  int FontHeight() const { return state.font().cell.height; }
};

// How far a text reaches to the right of where it starts, turned as its font is. Blanks at its end
// reach nowhere, and neither does a rule, which may run off the paper as it always has.
int Reach(std::string_view text, const PrintFont& font, int width) {
  const std::string_view shown = text.substr(0, text.find_last_not_of(' ') + 1);
  if (shown.find_first_not_of(" -=_") == shown.npos) return 0;
  if (shown.size() < text.size()) width = PrintedWidth(shown, font);
  const double angle = font.escapement * std::numbers::pi / 1800;
  const double along = width * std::cos(angle), across = font.cell.height * std::sin(angle);
  return static_cast<int>(std::lround(std::max({0.0, along, across, along + across})));
}

void Write(Layout& layout, std::string_view written) {
  if (written.empty()) return;
  const std::string text = ExpandTabs(written);
  const PrintFont& font = layout.state.font();
  layout.page.push_back(TextMark{layout.at, text, font, layout.state.colour()});
  const int width = PrintedWidth(text, font);
  layout.widest = std::max(layout.widest, layout.at.x - layout.margin + Reach(text, font, width));
  layout.at.x = std::min(layout.at.x + width, kGreatestUnits);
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
  layout.at.x = layout.margin;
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

void Fit(Page& page, int margin, const LineFit& fit) {
  for (auto& mark : page) {
    TextMark* text = std::get_if<TextMark>(&mark);
    if (!text) continue;
    text->at.x = fit.margin + static_cast<int>(std::lround((text->at.x - margin) * fit.share));
    text->font.cell.width = static_cast<int>(std::lround(text->font.cell.width * fit.share));
  }
}

// Every page is laid out before the first is ejected, as the widest line decides how all of them
// are fitted to the paper.
std::vector<Page> LayOutPages(Layout& layout, std::string_view text, int paperHeight) {
  std::vector<Page> pages;
  while (!gAbortFlag) {
    LayOutPage(layout, text, paperHeight);
    if (gAbortFlag) break;
    pages.push_back(std::exchange(layout.page, {}));
    if (text.find_first_not_of(" \t\r\n") == text.npos) break;
  }
  return pages;
}

void RefuseWideLines() {
  Alert(AlertIcon::kStop,
        "Eine Zeile ist zu breit für das Papier, auch in der schmalsten Schrift.|"_ansi
        "Ich drucke nicht: Bitte die Zeile kürzen oder die Spalten schmaler stellen."_ansi,
        1, "&Abbruch");
  gAbortFlag = true;
}

}  // namespace

std::optional<LineFit> FitLines(int widest, int margin, int paperWidth) {
  if (widest <= paperWidth - margin) return LineFit{margin};
  if (widest <= paperWidth) return LineFit{paperWidth - widest};
  // Whole device units a character, so that the columns of a list stay one under the other.
  const int base = PrintFont{}.cell.width;
  const int narrowed = static_cast<int>(int64_t{base} * paperWidth / widest);
  if (narrowed * kNarrowestShare < base) return std::nullopt;
  return LineFit{0, static_cast<double>(narrowed) / base};
}

void FormRenderer(std::string_view text, Size paper, const std::function<void(Page)>& eject) {
  Layout layout;
  layout.margin = gSettingsBytes[kLeftMargin] * PrintFont{}.cell.width;
  const bool sound = Succeeds([&] {
    std::vector<Page> pages = LayOutPages(layout, text, paper.height);
    if (gAbortFlag) return;
    const std::optional<LineFit> fit = FitLines(layout.widest, layout.margin, paper.width);
    if (!fit) return RefuseWideLines();
    for (Page& page : pages) {
      Fit(page, layout.margin, *fit);
      eject(std::move(page));
      ++gFormTotals.page;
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
