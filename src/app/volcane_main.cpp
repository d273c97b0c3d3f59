// volcane: the game. Builds the game state and the main window, runs the start-up and then
// the window's event loop.
//
// With VOLCANE_QUIT_AT_TITLE set (to anything but empty), the program ends as soon as the
// title picture has been painted for the first time: start-up can then be timed and its
// memory read from outside, with the command line unchanged.
//
// With VOLCANE_SCREENSHOT_DIR naming a folder, F12 saves a picture of the main window and
// every game window open over it there (volcane-<date>-<time>.png), on any platform.
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QKeyEvent>
#include <QTimer>

#include <memory>
#include <string>

#include "state/game_state.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"
#include "ui/screenshot.h"

namespace {

// Ends the event loop once the widget named DSPPicture (the title picture) has had its first
// paint event, which on every platform happens after the window has been shown.
class QuitAfterTitlePaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->objectName() == QLatin1String("DSPPicture")) {
      // Queued, so the paint in progress finishes and reaches the screen first. exit(), not
      // quit(): quitting would close the main window, which asks the player first.
      QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
      qApp->removeEventFilter(this);
    }
    return false;
  }
};

// F12 anywhere in the game: a screenshot into the folder given.
class ScreenshotKey : public QObject {
 public:
  ScreenshotKey(QWidget& main, const QString& folder) : main_(main), folder_(folder) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F12)
      return false;
    // The key reaches the platform window first and the focused widget after; take it once.
    if (!watched->isWidgetType()) return false;
    if (static_cast<QKeyEvent*>(event)->isAutoRepeat()) return true;
    const QString name = QStringLiteral("volcane-%1.png")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz")));
    volcane::ui::saveScreenshot(main_, QDir(folder_).filePath(name));
    return true;
  }

 private:
  QWidget& main_;
  QString folder_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Volcane"));
  QApplication::setApplicationName(QStringLiteral("volcane"));
  // The desktop entry and the icon an install puts in the icon theme.
  QGuiApplication::setDesktopFileName(QStringLiteral("volcane"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("volcane")));
  QFont font(QStringLiteral("IPAGothic"));
  font.setStyleHint(QFont::TypeWriter);
  QApplication::setFont(font);

  auto gs = std::make_unique<volcane::gameState>();
  volcane::allocateGameState(*gs);

  std::string line;
  for (int i = 1; i < argc; ++i) line += (i > 1 ? " " : "") + std::string(argv[i]);

  volcane::QtHost host;
  volcane::MainWindow window(*gs, host, QDir::currentPath().toStdString());
  if (!window.startUp(line)) {
    // First run: the set-up program fills the working directory; the player starts again.
    return 0;
  }
  QuitAfterTitlePaint quitAtTitle;
  if (!qEnvironmentVariableIsEmpty("VOLCANE_QUIT_AT_TITLE")) app.installEventFilter(&quitAtTitle);
  ScreenshotKey screenshots(window, qEnvironmentVariable("VOLCANE_SCREENSHOT_DIR"));
  if (!qEnvironmentVariableIsEmpty("VOLCANE_SCREENSHOT_DIR")) app.installEventFilter(&screenshots);
  window.show();
  return app.exec();
}
