// A game in the real main window for the window tests: a working directory laid out by the
// set-up program, the window started and its title dismissed, and a scenario begun with
// side 0 played by the user and side 1 by the computer, with no sound, animation or message
// box in the way until a test asks for them.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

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

// The pointer moves to a point of the screen (an event of the window system on the
// top-level window).
inline void pointerTo(QWidget* topLevel, const QPoint& global) {
  QWindow* w = topLevel->windowHandle();
  QTest::mouseMove(w, w->mapFromGlobal(global));
  QTest::qWait(1);
}

// The pointer moves to a point of the screen, presses and lets go there: events of the
// window system on the top-level window, so that an open pop-up menu sees them first, as
// it would on the screen.
inline void pressAt(QWidget* topLevel, const QPoint& global, Qt::MouseButton button) {
  pointerTo(topLevel, global);
  QWindow* w = topLevel->windowHandle();
  const QPoint local = w->mapFromGlobal(global);
  QTest::mousePress(w, button, {}, local);
  QTest::mouseRelease(w, button, {}, local);
  for (int i = 0; i < 20; ++i) QTest::qWait(2);
}

// Answers every choice dialog with its first or second button, noting the first title
// asked since the last clear().
class ChoiceAnswerer {
 public:
  explicit ChoiceAnswerer(bool firstButton) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this, firstButton] {
      QWidget* w = QApplication::activeModalWidget();
      if (w == nullptr || w->objectName() != "FormSelect" || w == answered_) return;
      answered_ = w;
      ++asked_;
      if (title_.isEmpty()) title_ = w->windowTitle();
      auto* button = w->findChild<QPushButton*>(firstButton ? "CommandOK" : "CommandNO");
      QTimer::singleShot(0, button, [this, button] {
        answered_ = nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
      });
    });
    timer_.start();
  }
  const QString& title() const { return title_; }
  int asked() const { return asked_; }
  void clear() { title_.clear(); }

 private:
  QTimer timer_;
  QWidget* answered_ = nullptr;
  QString title_;
  int asked_ = 0;
};

}  // namespace volcane::testing_ui
