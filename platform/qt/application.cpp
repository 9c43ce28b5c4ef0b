// The connection to the desktop, and the program's one fixed look.
#include <QApplication>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOption>
#include <QTranslator>
#include <cerrno>
#include <utility>

#include "platform/help_viewer.h"
#include "platform/qt/shell.h"
#include "platform/qt/toolkit.h"
#include "platform/testing.h"
#include "platform/text.h"

namespace kob {
namespace {

int gBeeps = 0;

class Style : public QProxyStyle {
 public:
  Style() : QProxyStyle("Fusion") {}

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* result) const override {
    switch (hint) {
      case SH_UnderlineShortcut: return true;
      // Lets a menu that Esc closes leave the bar lit, as on every desktop. Alt alone still
      // does nothing: the keys go to the program, never to the bar itself.
      case SH_MenuBar_AltKeyNavigation: return qobject_cast<const QMenuBar*>(widget) != nullptr;
      case SH_ComboBox_Popup:
      case SH_Widget_Animation_Duration:
      case SH_DialogButtonBox_ButtonsHaveIcons: return false;
      default: return QProxyStyle::styleHint(hint, option, widget, result);
    }
  }

  // Fusion lights a title only while its menu is open; a bar that has the keys shows whose they
  // are too.
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element == CE_MenuBarItem && item && item->state & State_Selected && widget &&
        widget->hasFocus()) {
      QStyleOptionMenuItem lit = *item;
      lit.state |= State_Sunken;
      return QProxyStyle::drawControl(element, &lit, painter, widget);
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
};

QPalette LightPalette() {
  QPalette palette(QColor(220, 220, 220), ToQt(kLightGrey));
  palette.setColor(QPalette::Highlight, QColor(0, 64, 160));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::Link, QColor(0, 64, 160));
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Disabled, role, QColor(120, 120, 120));
  }
  palette.setColor(QPalette::Disabled, QPalette::Base, ToQt(kLightGrey));
  return palette;
}

void SpeakGerman() {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  auto* translator = new QTranslator(qApp);
  if (translator->load("qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(translator);
  }
}

}  // namespace

QString ToQt(std::string_view ansi) { return QString::fromStdString(AnsiToUtf8(ansi)); }
std::string FromQt(const QString& text) { return Utf8ToAnsi(text.toStdString()); }

WindowLayer::WindowLayer(const char* programName) {
  static int argumentCount = 1;
  static char* arguments[] = {program_invocation_name, nullptr};
  QApplication::setDesktopSettingsAware(false);
  QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  qputenv("QT_QPA_PLATFORMTHEME", "generic");
  // Nothing here is drawn with OpenGL, and loading its drivers costs more than the whole start.
  qputenv("QT_XCB_GL_INTEGRATION", "none");

  new QApplication(argumentCount, arguments);
  QApplication::setApplicationName(programName);
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setStyle(new Style);
  QApplication::setPalette(LightPalette());
  QApplication::setFont(ToQt(Font{.height = -13}));
  QApplication::setCursorFlashTime(0);
  QApplication::setWindowIcon(QPixmap::fromImage(RenderBitmap(ProgramPicture(), {128, 128})));
  SpeakGerman();
  InstallInputFilter();
  RescueStrayKeys();
}

WindowLayer::~WindowLayer() {
  CloseHelp();
  delete qApp;
}

Size ScreenSize() {
  const QSize size = QApplication::primaryScreen()->availableSize();
  return {size.width(), size.height()};
}

Rect CentredOnScreen(Size size) {
  const Size screen = ScreenSize();
  return {(screen.width - size.width) / 2, (screen.height - size.height) / 2, size.width,
          size.height};
}

Hourglass::Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
Hourglass::~Hourglass() { QApplication::restoreOverrideCursor(); }

void Beep() {
  ++gBeeps;
  QApplication::beep();
}

int TakeBeepCount() { return std::exchange(gBeeps, 0); }

}  // namespace kob
