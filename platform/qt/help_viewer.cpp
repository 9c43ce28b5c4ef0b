/*
 * Shows a help file in a window of its own beside the program. ShowHelp reads the file, splits it
 * into topics and gives them to the one Viewer, which is made on first use and kept until
 * CloseHelp. Links, buttons and the first call all go through GoTo, which finds a topic by its
 * keyword, draws it and records it in the trail for going back.
 */
#include "platform/help_viewer.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <algorithm>
#include <memory>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/qt/shell.h"
#include "platform/qt/toolkit.h"
#include "platform/testing.h"

namespace kob {
namespace {

// The help tells the user to click the underlined words, and a link in plain colour is easily
// missed.
void UnderlineLinks(QTextDocument& document) {
  // The links are gathered before any is changed, because formatting can split or join the
  // fragments being walked. The positions stay good, as the text itself does not change.
  std::vector<std::pair<int, int>> links;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
      const QTextFragment fragment = piece.fragment();
      if (fragment.charFormat().isAnchor())
        links.emplace_back(fragment.position(), fragment.length());
    }
  }
  QTextCharFormat underlined;
  underlined.setFontUnderline(true);
  QTextCursor cursor(&document);
  for (const auto& [position, length] : links) {
    cursor.setPosition(position);
    cursor.setPosition(position + length, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(underlined);
  }
}

struct Topic {
  QString keyword, body;
};

// The lines "@Drucken" and "Text" give a topic with the keyword "Drucken" and the body "Text" plus
// a line break. Lines before the first "@" are dropped, and an empty text gives no topics.
std::vector<Topic> ParseTopics(QString text) {
  std::vector<Topic> topics;
  for (const QString& line : text.remove('\r').split('\n')) {
    if (line.startsWith('@')) {
      topics.push_back({line.mid(1).trimmed(), {}});
    } else if (!topics.empty()) {
      topics.back().body += line + '\n';
    }
  }
  return topics;
}

QString ReadHelpFile(std::string_view file) {
  if (QFile builtIn(":/help/" + ToQt(file));
      file == kHelpOnHelpFile && builtIn.open(QFile::ReadOnly)) {
    return QString::fromUtf8(builtIn.readAll());
  }
  std::string bytes;
  // A file that cannot be read leaves the text empty, which ShowHelp notices by the lack of
  // topics.
  Succeeds([&] { bytes = ReadWholeFile(file); });
  return QString::fromStdString(bytes);
}

class Viewer : public QWidget {
 public:
  Viewer() {
    setWindowTitle("Hilfe");
    PlaceBesideTheProgram();
    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](const char* caption, auto action) {
      auto* button = new QPushButton(caption);
      connect(button, &QPushButton::clicked, action);
      buttons->addWidget(button);
      return button;
    };
    addButton("&Inhalt", [this] { GoTo({}); });
    back_ = addButton("&Zurück", [this] { GoBack(); });
    buttons->addStretch();
    addButton("&Schließen", [this] { close(); });
    new QShortcut(Qt::Key_Escape, this, [this] { close(); });

    // A link names a topic and not a document, so the browser must not follow it. It is decoded
    // first, so that "Erste%20Schritte" finds the topic "Erste Schritte".
    page_->setOpenLinks(false);
    page_->setFont(ToQt(Font{.height = -15}));
    page_->document()->setDocumentMargin(16);
    connect(page_, &QTextBrowser::anchorClicked,
            [this](const QUrl& link) { GoTo(link.path(QUrl::FullyDecoded)); });
    auto* column = new QVBoxLayout(this);
    column->addLayout(buttons);
    column->addWidget(page_);
  }

  // There must be at least one topic, because GoTo falls back on the first. Clearing the trail
  // keeps the back button from leading into topics of an earlier call.
  void Open(std::vector<Topic> topics, const QString& keyword) {
    topics_ = std::move(topics);
    trail_.clear();
    GoTo(keyword);
    showNormal();
    raise();
    activateWindow();
  }

  QString Text() const { return page_->toPlainText(); }

 private:
  // On the right of the screen and whole on it, so that the window it explains stays in sight.
  void PlaceBesideTheProgram() {
    constexpr int kFrame = 40;  // room for the window manager's title bar and borders
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    const QSize size(std::min(700, screen.width() - kFrame),
                     std::min(620, screen.height() - kFrame));
    resize(size);
    // On a free area 1920 wide that starts at 0, the window is 700 wide and its left edge is at
    // 1919 - 700 - 20 = 1199.
    move(screen.right() - size.width() - kFrame / 2, screen.top());
  }

  void GoTo(const QString& keyword) {
    const auto topic = std::ranges::find_if(topics_, [&](const Topic& candidate) {
      return candidate.keyword.compare(keyword, Qt::CaseInsensitive) == 0;
    });
    trail_.push_back(keyword);
    page_->setMarkdown((topic == topics_.end() ? topics_.front() : *topic).body);
    // setMarkdown builds the text anew, so the underlining has to be repeated for each topic.
    UnderlineLinks(*page_->document());
    page_->setFocus();
    back_->setEnabled(trail_.size() > 1);
  }

  void GoBack() {
    // From the trail A, B this drops B and takes A out, since GoTo appends A again. It needs two
    // entries, which is why GoTo disables the button when there are fewer.
    trail_.removeLast();
    GoTo(trail_.takeLast());
  }

  QTextBrowser* page_ = new QTextBrowser;
  QPushButton* back_;
  std::vector<Topic> topics_;
  QStringList trail_;
};

std::unique_ptr<Viewer> gViewer;

}  // namespace

HelpShown ShowHelp(std::string_view file, std::string_view keyword) {
  std::vector<Topic> topics = ParseTopics(ReadHelpFile(file));
  // Without topics a window already open keeps what it shows, and the result tells a missing file
  // from one with nothing to show.
  if (topics.empty()) return FileExists(file) ? HelpShown::kCannotShow : HelpShown::kFileMissing;
  if (!gViewer) gViewer = std::make_unique<Viewer>();
  gViewer->Open(std::move(topics), ToQt(keyword));
  return HelpShown::kShown;
}

void CloseHelp() { gViewer.reset(); }

void WaitUntilHelpCloses() {
  // gViewer is tested on every turn, as an event handled here may close the help and destroy the
  // viewer.
  while (gViewer && gViewer->isVisible()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

bool IsHelpWindow(const QWindow* window) { return gViewer && gViewer->windowHandle() == window; }

std::string HelpText() { return gViewer && gViewer->isVisible() ? FromQt(gViewer->Text()) : ""; }

}  // namespace kob
