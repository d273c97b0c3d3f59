// An attack through the real main window: a press on an own ship opens its order menu,
// 攻  撃 → 主  砲 marks the hexes in main-gun range, a press on the marked enemy asks the
// questions, the guns fire with the firing strip in the animation window, the results come
// up in the battle-information box and the enemy is damaged. With VOLCANE_SHOT_DIR set, the
// animation window and the information box are saved as pictures when they first show.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "combat/attack.h"
#include "combat/weapons.h"
#include "files/scenario_reader.h"
#include "game/menus.h"
#include "game/new_game.h"
#include "map/hex_geometry.h"
#include "map/map_drawing.h"
#include "map/viewport.h"
#include "orders/order_menu.h"
#include "state/game_state.h"
#include "ui/main_window.h"
#include "ui/map_view.h"
#include "ui/order_menus.h"
#include "ui/qt_host.h"

namespace volcane {
namespace {

QString installedDirectory() {
  static QTemporaryDir dir;
  static const bool prepared =
      QProcess::execute(QStringLiteral(VOLCANE_BINARY_DIR "/qrndatae"), {dir.path()}) == 0;
  return prepared ? dir.path() : QString();
}

QWidget* visibleTopLevel(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) return w;
  return nullptr;
}

class CombatWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    QStandardPaths::setTestModeEnabled(true);
    dir = installedDirectory();
    if (dir.isEmpty()) GTEST_SKIP() << "qrndatae could not lay out the pictures";
    QDir::setCurrent(dir);
    gs = std::make_unique<gameState>();
    allocateGameState(*gs);
    gs->random.setFixedSeed(4242);
    host = std::make_unique<QtHost>();
    window = std::make_unique<MainWindow>(*gs, *host, dir.toStdString());
    ASSERT_TRUE(window->startUp(""));
    window->show();
    ASSERT_TRUE(host->fireTimer(TimerId::DSPtitleTimer));
    QTest::mouseClick(window->findChild<QWidget*>("DSPPicture"), Qt::LeftButton);

    // Scenario 2, side 0 played by the user, animations and messages on, no sound.
    allocateGameState(*gs);
    gs->scenarioNo = 2;
    readScenario(*gs, dir.toStdString());
    ASSERT_EQ(gs->answer, YES);
    gs->phaseSide = 0;
    setOriginToCapital(*gs);
    gs->screen.shell.mapViewVisible = true;
    gs->controller = {YES, NO};
    gs->searchOn = YES;
    gs->animationOn = NO;
    gs->soundOn = NO;
    gs->messagesOn = NO;
    startNewGame(*gs, *host);
    setGameMenusEnabled(gs->screen.shell.menus, true);
    gs->uiMode = UI_IDLE;
    // The phase start's effects run out on the window's timers before the user clicks.
    for (int i = 0; i < 300 && (gs->messageBusy != 0 || gs->animationBusy != 0); ++i) QTest::qWait(10);
    ASSERT_EQ(gs->messageBusy, 0);
    gs->uiMode = UI_IDLE;
    // From here on the attack shows its animation and its messages.
    gs->animationOn = YES;
    gs->messagesOn = YES;
    gs->displayWait = 200;

    // Every question is answered with its first button; the windows that show are noted.
    const QString shots = qEnvironmentVariable("VOLCANE_SHOT_DIR");
    watching.setInterval(5);
    QObject::connect(&watching, &QTimer::timeout, [this, shots] {
      if (QWidget* anime = visibleTopLevel("FormAnime"); anime && !animationSeen) {
        animationSeen = true;
        if (!shots.isEmpty()) anime->grab().save(shots + "/attack_animation.png");
      }
      if (QWidget* box = visibleTopLevel("FormText"); box && !infoBoxSeen) {
        infoBoxSeen = true;
        if (!shots.isEmpty()) {
          box->grab().save(shots + "/attack_info_box.png");
          window->grab().save(shots + "/attack_main_window.png");
        }
      }
      QWidget* w = QApplication::activeModalWidget();
      if (w == nullptr || w->objectName() != "FormSelect" || w == lastQuestion) return;
      lastQuestion = w;
      ++questions;
      auto* ok = w->findChild<QPushButton*>("CommandOK");
      QTimer::singleShot(0, ok, [this, ok] {
        lastQuestion = nullptr;
        QTest::mouseClick(ok, Qt::LeftButton);
      });
    });
    watching.start();
  }
  void TearDown() override {
    watching.stop();
    window.reset();
    host.reset();
  }

  void pressUnit(int u) {
    const IconImage& icon = gs->screen.map.unitIcons[u];
    ASSERT_TRUE(icon.visible) << u;
    const QPoint at = window->mapView()->iconRect(icon.left, icon.top).center();
    QTest::mouseMove(window->mapView(), at);
    QTest::mousePress(window->mapView(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(window->mapView(), Qt::LeftButton, {}, at);
  }

  void choose(QMenu* menu, const char* name) {
    QAction* a = window->orderMenus()->item(name);
    ASSERT_NE(a, nullptr) << name;
    ASSERT_TRUE(a->isEnabled()) << name;
    ASSERT_TRUE(menu->isVisible()) << name;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
  }

  QString dir;
  std::unique_ptr<gameState> gs;
  std::unique_ptr<QtHost> host;
  std::unique_ptr<MainWindow> window;
  QTimer watching;
  QWidget* lastQuestion = nullptr;
  int questions = 0;
  bool animationSeen = false;
  bool infoBoxSeen = false;
};

TEST_F(CombatWindow, MainGunsFiredThroughTheOrderMenuDamageTheEnemy) {
  // An own ship at sea that can fire, and an enemy put two hexes east of it, in contact.
  int a = -1;
  for (int u = 0; u < gs->unitCount[0] && a < 0; ++u) {
    const int col = gs->up[0][u], row = gs->up[1][u];
    if (checkCanFire(*gs, u) == YES && gs->up[18][u] > 0 && gs->up[5][u] >= 2 && col + 2 <= MAX_COL &&
        onMap(col, row) && gs->hexmap[row][col][0] != 7 && gs->umap[row][col + 2] == 0 &&
        gs->hexmap[row][col + 2][0] == 2)
      a = u;
  }
  ASSERT_GE(a, 0) << "no own ship at sea that can fire";
  int t = -1;
  for (int u = UNITS_PER_SIDE; u < UNITS_PER_SIDE + gs->unitCount[1] && t < 0; ++u)
    if (gs->up[12][u] == 0) t = u;
  ASSERT_GE(t, 0);
  const int col = gs->up[0][a], row = gs->up[1][a];
  gs->umap[gs->up[1][t]][gs->up[0][t]] = 0;
  gs->up[0][t] = static_cast<i16>(col + 2);
  gs->up[1][t] = static_cast<i16>(row);
  gs->umap[row][col + 2] = static_cast<i16>(t + 1);
  gs->up[37][t] = 1;
  gs->up[25][t] = 0;    // no evasion at two hexes: E = draw x (170 / range + 20) < 100
  gs->up[6][t] = 0;     // no armour
  gs->up[7][t] = 1000;  // far from sinking
  gs->up[10][t] = 0;
  bringIntoView(*gs, col, row);
  redrawMap(*gs);
  window->refreshFromModel();
  const int shellsBefore = gs->up[18][a];

  pressUnit(a);
  QMenu* order = window->orderMenus()->menu(PopupMenuId::mnupopup1);
  ASSERT_TRUE(order->isVisible()) << "mode " << gs->uiMode;
  ASSERT_EQ(gs->selUnit, a);
  choose(order, "popup1fire");
  QMenu* fire = window->orderMenus()->item("popup1fire")->menu();
  ASSERT_NE(fire, nullptr);
  for (int i = 0; i < 100 && !fire->isVisible(); ++i) QTest::qWait(5);
  choose(fire, "popupfire_main");
  ASSERT_EQ(gs->uiMode, UI_TARGET_MAIN);
  EXPECT_EQ(gs->markLayer[row][col + 2], 1);

  pressUnit(t);
  for (int i = 0; i < 1000 && !(gs->uiMode == UI_UNIT_SELECTED && gs->up[10][t] > 0 && infoBoxSeen); ++i)
    QTest::qWait(10);
  EXPECT_GE(questions, 2);  // the weapon and the final confirmation (and continuous fire)
  EXPECT_GT(gs->up[10][t], 0);
  EXPECT_LT(gs->up[18][a], shellsBefore);
  EXPECT_TRUE(animationSeen);
  EXPECT_TRUE(infoBoxSeen);
  EXPECT_EQ(gs->uiMode, UI_UNIT_SELECTED);
  EXPECT_TRUE(gs->screen.fireTraces.pieces.empty());
}

TEST_F(CombatWindow, FireTracesArePaintedOverTheMapAndGoWithTheClearing) {
  window->refreshFromModel();
  const int c = gs->viewCol + 2, r = gs->viewRow + 2;
  // A torpedo track: a white line from the hex's centre to the hex four columns east.
  drawFireTrace(*gs, c, r, c + 4, r, WEAPON_TORPEDO);
  drawFireTrace(*gs, c, r + 4, c + 4, r + 4, WEAPON_MAIN);
  window->refreshFromModel();
  QTest::qWait(20);
  MapView* view = window->mapView();
  auto at = [&](int xTwips, int yTwips) {
    return view->grab().toImage().pixelColor(view->px(xTwips - 360), view->px(yTwips - 315));
  };
  const auto& pieces = gs->screen.fireTraces.pieces;
  ASSERT_EQ(pieces.size(), 22u);
  const FireTracePiece track = pieces[0];
  EXPECT_EQ(at((track.x1 + track.x2) / 2, track.y1), QColor(255, 255, 255));
  const FireTracePiece arc = pieces[11];  // the shell near the top of its arc
  EXPECT_EQ(at(arc.x1, arc.y1), QColor(255, 200, 0));
  const QString shots = qEnvironmentVariable("VOLCANE_SHOT_DIR");
  if (!shots.isEmpty()) window->grab().save(shots + "/fire_traces.png");

  clearFireTraces(*gs);
  window->refreshFromModel();
  QTest::qWait(20);
  EXPECT_NE(at((track.x1 + track.x2) / 2, track.y1), QColor(255, 255, 255));
}

}  // namespace
}  // namespace volcane
