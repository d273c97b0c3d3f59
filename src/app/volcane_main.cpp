// volcane: the game. Builds the game state and the main window, runs the start-up and then
// the window's event loop.
#include <QApplication>
#include <QDir>
#include <QFont>

#include <memory>
#include <string>

#include "state/game_state.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Volcane"));
  QApplication::setApplicationName(QStringLiteral("volcane"));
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
  window.show();
  return app.exec();
}
