// volcane: the game window.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include <string>

#include "flow/startup.h"
#include "state/game_state.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  auto gs = std::make_unique<volcane::gameState>();
  volcane::setStartupConstants(*gs);
  volcane::allocateGameState(*gs);
  volcane::setStartupScalars(*gs);
  std::string line;
  for (int i = 1; i < argc; ++i) line += (i > 1 ? " " : "") + std::string(argv[i]);
  volcane::applyCommandLine(*gs, line);
  gs->titleText = "ヴォルカネ for Windows95 Ver. 1.32";

  QMainWindow window;
  window.setObjectName("QRNFORM");
  window.setWindowTitle(QString::fromStdString(gs->titleText));
  auto* label = new QLabel(QStringLiteral("ヴォルカネ"), &window);
  label->setObjectName("DSPtitleTxt");
  label->setAlignment(Qt::AlignCenter);
  QFont font = label->font();
  font.setPointSizeF(42.75);
  font.setBold(true);
  label->setFont(font);
  label->setStyleSheet("color: white; background: #203040;");
  window.setCentralWidget(label);
  window.resize(800, 600);
  window.show();
  return app.exec();
}
