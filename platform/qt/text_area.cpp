/*
 * Lets the toolkit edit text with plain line breaks while each block remembers its own line end as
 * its user state. SetAreaText takes the ends out and stores them, the contentsChange handler keeps
 * them right during editing, and AreaText puts them back. A document property holds the first line
 * end, which serves any block without a state.
 */
#include "platform/qt/text_area.h"

#include <QTextBlock>
#include <vector>

#include "platform/qt/toolkit.h"

namespace kob {
namespace {

// Kept as the state of the block that the line end closes; a new block has none yet.
enum LineEnd { kNoLineEnd = -1, kCrLf, kLf, kCr };
// Indexed by LineEnd, so the order must match.
constexpr std::string_view kLineEnds[] = {"\r\n", "\n", "\r"};
constexpr const char* kFirstLineEnd = "firstLineEnd";

LineEnd FirstLineEnd(const QTextDocument& document) {
  return static_cast<LineEnd>(document.property(kFirstLineEnd).toInt());
}

std::string_view LineEndOf(const QTextBlock& block) {
  const int state = block.userState();
  return kLineEnds[state == kNoLineEnd ? FirstLineEnd(*block.document()) : state];
}

// The toolkit splits a line by keeping its end on the first part; it belongs behind the second,
// and the new break between them takes the text's first line end, as do the new lines pasted.
void PlaceLineEnds(QTextDocument& document, int position, int added) {
  QTextBlock block = document.findBlock(position);
  const QTextBlock last = document.findBlock(position + added);
  // A range that runs past the last block places nothing; LineEndOf then falls back on the first
  // line end.
  if (!block.isValid() || !last.isValid()) return;
  // With CR LF as the first end, breaking "abcd" LF after "ab" moves the LF behind "cd", and the
  // loop below gives "ab" CR LF.
  if (last != block && last.userState() == kNoLineEnd) {
    QTextBlock(last).setUserState(block.userState());
    block.setUserState(kNoLineEnd);
  }
  for (; block.isValid() && block.blockNumber() <= last.blockNumber(); block = block.next()) {
    if (block.userState() == kNoLineEnd) block.setUserState(FirstLineEnd(document));
  }
}

}  // namespace

QPlainTextEdit* NewTextAreaWidget(QWidget* parent) {
  auto* area = new QPlainTextEdit(parent);
  QTextDocument* document = area->document();
  document->setProperty(kFirstLineEnd, kCrLf);
  QObject::connect(document, &QTextDocument::contentsChange,
                   [document](int at, int, int added) { PlaceLineEnds(*document, at, added); });
  return area;
}

void SetAreaText(QPlainTextEdit& area, std::string_view text) {
  std::string lines;
  std::vector<LineEnd> ends;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') {
      lines += text[i];
      continue;
    }
    const bool crLf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
    // "a\r\nb\rc" becomes three lines with the ends kCrLf and kCr; the last line has none.
    ends.push_back(crLf ? kCrLf : text[i] == '\n' ? kLf : kCr);
    lines += '\n';
    i += crLf;
  }
  QTextDocument& document = *area.document();
  // Set before the text, because the change handler reads it while the new blocks arrive.
  document.setProperty(kFirstLineEnd, ends.empty() ? kCrLf : ends.front());
  area.setPlainText(ToQt(lines));
  QTextBlock block = document.begin();
  for (const LineEnd end : ends) {
    block.setUserState(end);
    block = block.next();
  }
}

std::string AreaText(const QPlainTextEdit& area) {
  std::string text;
  for (QTextBlock block = area.document()->begin(); block.isValid(); block = block.next()) {
    const std::string_view end = LineEndOf(block);
    // A soft break inside a block is a LineSeparator and comes back as that block's line end.
    text += FromQt(block.text().replace(QChar::LineSeparator, ToQt(end)));
    if (block.next().isValid()) text += end;
  }
  return text;
}

size_t WithLineEnds(const QTextDocument& document, int position) {
  const QTextBlock at = document.findBlock(position);
  size_t more = 0;
  for (QTextBlock block = document.begin(); block.isValid() && block != at; block = block.next()) {
    // In "ab\r\ncd" the toolkit's position 3, before "c", becomes 4. LF and CR add nothing.
    more += LineEndOf(block).size() - 1;
  }
  return static_cast<size_t>(position) + more;
}

int WithoutLineEnds(const QTextDocument& document, size_t position) {
  size_t start = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const size_t length = static_cast<size_t>(block.length() - 1);
    if (position <= start + length || !block.next().isValid()) {
      // A position between CR and LF lands at the start of the next line, and one past the end of
      // the text is held to the last line's end.
      return block.position() +
             static_cast<int>(std::min(position - std::min(position, start), length));
    }
    start += length + LineEndOf(block).size();
  }
  return 0;
}

}  // namespace kob
