// The yardstick for the game's start-up: the smallest Qt Widgets program with one window and
// a menu. Like the game, it ends as soon as its window's content has been painted once when
// VOLCANE_QUIT_AT_TITLE is set, so both are started and timed the same way.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

namespace {

class QuitAfterPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->objectName() == QLatin1String("content")) {
      QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
      qApp->removeEventFilter(this);
    }
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
  file->addAction(QStringLiteral("E&xit"), &app, &QCoreApplication::quit);
  auto* content = new QLabel(QStringLiteral("Hello"));
  content->setObjectName(QStringLiteral("content"));
  window.setCentralWidget(content);
  window.resize(640, 480);
  QuitAfterPaint quit;
  if (!qEnvironmentVariableIsEmpty("VOLCANE_QUIT_AT_TITLE")) app.installEventFilter(&quit);
  window.show();
  return app.exec();
}
