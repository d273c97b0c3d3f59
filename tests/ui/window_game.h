// A game in the real main window for the window tests: a working directory laid out by the
// set-up program, the window started and its title dismissed, and a scenario begun with
// side 0 played by the user and side 1 by the computer, with no sound, animation or message
// box in the way until a test asks for them.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "files/scenario_reader.h"
#include "game/menus.h"
#include "game/new_game.h"
#include "map/viewport.h"
#include "state/game_state.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"

namespace volcane::testing_ui {

// Scenarios and every picture, laid out once per test program.
inline QString installedDirectory() {
  static QTemporaryDir dir;
  static const bool prepared =
      QProcess::execute(QStringLiteral(VOLCANE_BINARY_DIR "/qrndatae"), {dir.path()}) == 0;
  return prepared ? dir.path() : QString();
}

struct WindowGame {
  QString dir;
  std::unique_ptr<gameState> gs;
  std::unique_ptr<QtHost> host;
  std::unique_ptr<MainWindow> window;

  // The window up with its title dismissed; false (with a reason) when the pictures could
  // not be laid out.
  bool open(unsigned seed) {
    QStandardPaths::setTestModeEnabled(true);
    dir = installedDirectory();
    if (dir.isEmpty()) return false;
    QDir::setCurrent(dir);
    gs = std::make_unique<gameState>();
    allocateGameState(*gs);
    gs->random.setFixedSeed(seed);
    host = std::make_unique<QtHost>();
    window = std::make_unique<MainWindow>(*gs, *host, dir.toStdString());
    EXPECT_TRUE(window->startUp(""));
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_TRUE(host->fireTimer(TimerId::DSPtitleTimer));
    QTest::mouseClick(window->findChild<QWidget*>("DSPPicture"), Qt::LeftButton);
    return true;
  }

  // A new game of the scenario as the list and the settings window would begin it, its
  // first phase's message shown and gone.
  void begin(int scenario, std::array<i16, SIDES> controller = {YES, NO}) {
    allocateGameState(*gs);
    gs->scenarioNo = static_cast<i16>(scenario);
    readScenario(*gs, dir.toStdString());
    ASSERT_EQ(gs->answer, YES);
    gs->phaseSide = 0;
    setOriginToCapital(*gs);
    gs->screen.shell.mapViewVisible = true;
    gs->controller = controller;
    gs->searchOn = YES;
    gs->animationOn = NO;
    gs->soundOn = NO;
    gs->messagesOn = NO;
    startNewGame(*gs, *host);
    setGameMenusEnabled(gs->screen.shell.menus, true);
    for (int i = 0; i < 400 && (gs->messageBusy != 0 || gs->animationBusy != 0); ++i) QTest::qWait(5);
    ASSERT_EQ(gs->messageBusy, 0);
    gs->uiMode = UI_IDLE;
    window->refreshFromModel();
  }

  void close() {
    window.reset();
    host.reset();
  }
};

}  // namespace volcane::testing_ui
