// With VOLCANE_SHOT_DIR set: screenshots of the animation window over a running game of
// scenario 2 with the installed pictures, a ship firing and a ship sinking, at 1× and 2×.
// Run on a real X server (xvfb) to see the window beside the ship.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "map/map_drawing.h"
#include "map/viewport.h"
#include "notice/effect_queue.h"
#include "state/game_state.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"
#include "ui/settings_window.h"
#include "ui/windows.h"

namespace volcane {
namespace {

void rememberScale(double scale) {
  QSettings settings(QStringLiteral("Volcane"), QStringLiteral("volcane"));
  settings.setValue(QStringLiteral("displayScale"), scale);
  settings.sync();
}

// Picks scenario `row` from the list and confirms the settings: side 0 the user, side 1 the
// computer, no information box.
void startGame(MainWindow& window, gameState& gs) {
  bool listed = false, settingsDone = false;
  QTimer pick;
  pick.setInterval(5);
  QObject::connect(&pick, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (w == nullptr) return;
    if (w->objectName() == "FormMapsel" && !listed) {
      auto* list = w->findChild<QListWidget*>("LISTBOX");
      if (list == nullptr || list->count() < 1) return;
      listed = true;
      QTimer::singleShot(0, [list, w] {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        QTest::mouseClick(w->findChild<QPushButton*>("Command1"), Qt::LeftButton);
      });
    } else if (w->objectName() == "FormSETTEI" && !settingsDone) {
      settingsDone = true;
      auto* s = window.dialogs()->settingsWindow();
      s->player1Option(0)->click();
      s->player2Option(3)->click();
      s->timewaitset()->setCurrentIndex(1);
      emit s->timewaitset()->activated(1);
      QTimer::singleShot(0, [s] { QTest::mouseClick(s->okButton(), Qt::LeftButton); });
    }
  });
  pick.start();
  window.menuItem("FILELOAD")->trigger();
  for (int i = 0; i < 400 && gs.uiMode == UI_NO_GAME; ++i) QTest::qWait(5);
  pick.stop();
}

// The first ship of `side` the viewing side sees inside the view.
int shipInView(gameState& gs, int side) {
  for (int k = 0; k < UNITS_PER_SIDE; ++k) {
    const int u = side * UNITS_PER_SIDE + k;
    if (gs.up[2][u] <= 0 || gs.up[12][u] != 0) continue;
    if (unitShown(gs, u) && hexInView(gs, gs.up[0][u], gs.up[1][u])) return u;
  }
  return -1;
}

// Plays ship u's animation and takes the screen while frame `frame` is up.
void shootAnimation(gameState& gs, QtHost& host, int u, int frame, const QString& file) {
  bool taken = false;
  QTimer watch;
  watch.setInterval(5);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (taken || !gs.screen.shell.formAnime.visible || gs.screen.shell.formAnime.frame != frame)
      return;
    taken = true;
    QTest::qWait(30);
    // The whole screen: the animation window is a window of its own beside the main one.
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(file));
  });
  watch.start();
  playEffect(gs, host, u);
  watch.stop();
  EXPECT_TRUE(taken) << file.toStdString();
  for (int i = 0; i < 200 && gs.messageBusy != 0; ++i) QTest::qWait(5);
}

TEST(AnimeShots, FiringAndSinkingAtBothScalesWhenAsked) {
  const QString shots = qEnvironmentVariable("VOLCANE_SHOT_DIR");
  if (shots.isEmpty()) GTEST_SKIP() << "VOLCANE_SHOT_DIR not set";
  QStandardPaths::setTestModeEnabled(true);
  static QTemporaryDir installed;
  ASSERT_EQ(QProcess::execute(QStringLiteral(VOLCANE_BINARY_DIR "/qrndatae"), {installed.path()}), 0);
  QDir::setCurrent(installed.path());

  for (const double scale : {1.0, 2.0}) {
    rememberScale(scale);
    auto gs = std::make_unique<gameState>();
    allocateGameState(*gs);
    gs->random.setFixedSeed(11);
    QtHost host;
    MainWindow window(*gs, host, installed.path().toStdString());
    ASSERT_TRUE(window.startUp(""));
    window.move(0, 0);
    window.show();
    ASSERT_TRUE(host.fireTimer(TimerId::DSPtitleTimer));
    QTest::mouseClick(window.findChild<QWidget*>("DSPPicture"), Qt::LeftButton);
    startGame(window, *gs);
    ASSERT_NE(gs->uiMode, UI_NO_GAME);
    for (int i = 0; i < 400 && gs->messageBusy != 0; ++i) QTest::qWait(5);
    gs->soundOn = NO;
    gs->animationOn = YES;

    const QString tag = scale == 1.0 ? "1x" : "2x";
    const int own = shipInView(*gs, 0);
    ASSERT_GE(own, 0);
    shootAnimation(*gs, host, own, 2, shots + "/anime_fire_" + tag + ".png");
    // The same ship as a wreck: the sinking strip.
    gs->up[12][own] = 1;
    shootAnimation(*gs, host, own, 1, shots + "/anime_sunk_" + tag + ".png");
    gs->up[12][own] = 0;
  }
  rememberScale(1.0);
}

}  // namespace
}  // namespace volcane
