// Orders through the real main window: a press on an own ship opens its order menu
// mnupopup1 beside it, 移  動 marks the reachable hexes, a press on a marked hex asks for
// confirmation and the ship steams there. With VOLCANE_SHOT_DIR set, the marks are also
// saved as pictures at 1× and 2×.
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

// A working directory laid out by the set-up program: scenarios and every picture.
QString installedDirectory() {
  static QTemporaryDir dir;
  static const bool prepared =
      QProcess::execute(QStringLiteral(VOLCANE_BINARY_DIR "/qrndatae"), {dir.path()}) == 0;
  return prepared ? dir.path() : QString();
}

class OrderMenusWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    QStandardPaths::setTestModeEnabled(true);
    dir = installedDirectory();
    if (dir.isEmpty()) GTEST_SKIP() << "qrndatae could not lay out the pictures";
    QDir::setCurrent(dir);
    gs = std::make_unique<gameState>();
    allocateGameState(*gs);
    gs->random.setFixedSeed(77);
    host = std::make_unique<QtHost>();
    window = std::make_unique<MainWindow>(*gs, *host, dir.toStdString());
    ASSERT_TRUE(window->startUp(""));
    window->show();
    ASSERT_TRUE(host->fireTimer(TimerId::DSPtitleTimer));
    QTest::mouseClick(window->findChild<QWidget*>("DSPPicture"), Qt::LeftButton);
    ASSERT_EQ(gs->uiMode, UI_NO_GAME);

    // Scenario 2 as the list and the settings window would start it: side 0 by the user,
    // no boxes or animations in the way.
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
    window->refreshFromModel();
    // The phase start's message is shown first; the map takes presses after it.
    for (int i = 0; i < 400 && (gs->messageBusy != 0 || gs->animationBusy != 0); ++i)
      QTest::qWait(5);
    ASSERT_EQ(gs->messageBusy, 0);

    // Every question is answered with its first button.
    answering.setInterval(5);
    QObject::connect(&answering, &QTimer::timeout, [this] {
      QWidget* w = QApplication::activeModalWidget();
      if (w == nullptr || w->objectName() != "FormSelect") return;
      ++questions;
      auto* ok = w->findChild<QPushButton*>("CommandOK");
      QTimer::singleShot(0, ok, [ok] { QTest::mouseClick(ok, Qt::LeftButton); });
    });
    answering.start();
  }
  void TearDown() override {
    answering.stop();
    window.reset();
    host.reset();
  }

  // The first own ship that can move and lies in open sea, brought into view.
  int movableShip() {
    for (int u = 0; u < gs->unitCount[0]; ++u) {
      const int col = gs->up[0][u], row = gs->up[1][u];
      if (checkCanMove(*gs, u) == YES && onMap(col, row) && gs->hexmap[row][col][0] != 7) {
        bringIntoView(*gs, col, row);
        redrawMap(*gs);
        window->refreshFromModel();
        return u;
      }
    }
    return -1;
  }

  void pressUnit(int u, Qt::MouseButton button = Qt::LeftButton) {
    const IconImage& icon = gs->screen.map.unitIcons[u];
    ASSERT_TRUE(icon.visible);
    const QPoint at = window->mapView()->iconRect(icon.left, icon.top).center();
    QTest::mouseMove(window->mapView(), at);
    QTest::mousePress(window->mapView(), button, {}, at);
    QTest::mouseRelease(window->mapView(), button, {}, at);
  }

  void pressHex(int col, int row) {
    const int n = (row - gs->viewRow) * gs->viewCols + (col - gs->viewCol);
    const QPoint at = window->mapView()->cellRect(n).center();
    QTest::mouseMove(window->mapView(), at);
    ASSERT_EQ(gs->hoverCol, col);
    ASSERT_EQ(gs->hoverRow, row);
    QTest::mousePress(window->mapView(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(window->mapView(), Qt::LeftButton, {}, at);
  }

  void choose(QMenu* menu, const char* name) {
    QAction* a = window->orderMenus()->item(name);
    ASSERT_NE(a, nullptr) << name;
    ASSERT_TRUE(a->isEnabled()) << name;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
  }

  QString dir;
  std::unique_ptr<gameState> gs;
  std::unique_ptr<QtHost> host;
  std::unique_ptr<MainWindow> window;
  QTimer answering;
  int questions = 0;
};

TEST_F(OrderMenusWindow, MenusCarryTheirControlNamesAndCaptions) {
  QMenu* order = window->orderMenus()->menu(PopupMenuId::mnupopup1);
  EXPECT_EQ(order->objectName(), "mnupopup1");
  QStringList captions;
  for (QAction* a : order->actions()) captions << a->objectName() + "=" + a->text();
  EXPECT_EQ(captions.join(" | "),
            "popup1move=移  動 | popup1fire=攻  撃 | popup_fleet=艦隊命令 | popup_info=情  報 | "
            "popup_suply=補  給 | popup_repair=修  理 | popup_smoke=煙  幕 | "
            "popup_record=戦闘記録 | popup_sunk=処  分");
  QMenu* general = window->orderMenus()->menu(PopupMenuId::mnupopup2);
  QStringList items;
  for (QAction* a : general->actions()) items << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(items.join("|"), "次  艦  艇|次艦隊(ﾕｰｻﾞｰ)|次艦隊( COM )|-|フェイズ終了");
  EXPECT_EQ(window->orderMenus()->item("popupfleets_com")->text(), "ｺﾝﾋﾟｭｰﾀｰ");
}

TEST_F(OrderMenusWindow, ShipMovesThroughItsOrderMenu) {
  const int u = movableShip();
  ASSERT_GE(u, 0);
  const int col = gs->up[0][u], row = gs->up[1][u];

  pressUnit(u);
  QMenu* order = window->orderMenus()->menu(PopupMenuId::mnupopup1);
  ASSERT_TRUE(order->isVisible());
  EXPECT_EQ(gs->uiMode, UI_UNIT_SELECTED);
  EXPECT_EQ(gs->selUnit, u);
  // Beside the ship: the menu's corner lies near the ship's icon on the screen.
  const IconImage& icon = gs->screen.map.unitIcons[u];
  const QPoint iconAt = window->mapView()->mapToGlobal(
      window->mapView()->iconRect(icon.left, icon.top).center());
  EXPECT_LT((order->pos() - iconAt).manhattanLength(), 80);

  const QString shots = qEnvironmentVariable("VOLCANE_SHOT_DIR");
  if (!shots.isEmpty()) order->grab().save(shots + "/order_menu.png");

  choose(order, "popup1move");
  ASSERT_EQ(gs->uiMode, UI_MOVE_TARGET);
  EXPECT_EQ(gs->rangeOverlayShown, YES);

  // A marked, empty sea hex next to the ship, drawn highlighted.
  int tc = -1, tr = -1;
  for (int dir = 0; dir < 6 && tc < 0; ++dir) {
    int c = col, r = row;
    stepHex(c, r, dir);
    if (onMap(c, r) && hexInView(*gs, c, r) && gs->markLayer[r][c] > 0 && gs->umap[r][c] == 0 &&
        gs->hexmap[r][c][0] != 7 && gs->hexmap[r][c][0] != 3) {
      tc = c;
      tr = r;
    }
  }
  ASSERT_GE(tc, 0) << "no marked neighbour";
  const int n = (tr - gs->viewRow) * gs->viewCols + (tc - gs->viewCol);
  EXPECT_GE(gs->screen.map.cells[n].picture, 103);

  if (!shots.isEmpty()) {
    QTest::qWait(50);
    window->grab().save(shots + "/move_marks_1x.png");
    window->setDisplayScale(2.0);
    QTest::qWait(50);
    window->grab().save(shots + "/move_marks_2x.png");
    window->setDisplayScale(1.0);
  }

  pressHex(tc, tr);
  for (int i = 0; i < 400 && gs->uiMode != UI_UNIT_SELECTED; ++i) QTest::qWait(5);
  EXPECT_GE(questions, 1);
  EXPECT_EQ(gs->uiMode, UI_UNIT_SELECTED);
  EXPECT_EQ(gs->up[0][u], tc);
  EXPECT_EQ(gs->up[1][u], tr);
  EXPECT_EQ(gs->umap[tr][tc], u + 1);
  EXPECT_EQ(gs->umap[row][col], 0);
  EXPECT_EQ(gs->rangeOverlayShown, NO);
  EXPECT_EQ(gs->screen.map.cells[n].picture < 103, true);  // the marks are gone

  // The ship's menu is pending: the pointer moving over the map opens it again.
  QMenu* order2 = window->orderMenus()->menu(PopupMenuId::mnupopup1);
  order2->hide();
  QTest::mouseMove(window->mapView(), window->mapView()->cellRect(0).center());
  EXPECT_TRUE(order2->isVisible());
  EXPECT_EQ(gs->selUnit, u);
}

TEST_F(OrderMenusWindow, RightButtonOnTheMapOpensTheGeneralMenu) {
  const int u = movableShip();
  ASSERT_GE(u, 0);
  pressUnit(u, Qt::RightButton);
  EXPECT_EQ(gs->uiMode, UI_IDLE);
  QMenu* general = window->orderMenus()->menu(PopupMenuId::mnupopup2);
  ASSERT_TRUE(general->isVisible());
  // 次  艦  艇 selects a ship with orders and opens its menu.
  choose(general, "popup2next");
  EXPECT_EQ(gs->uiMode, UI_UNIT_SELECTED);
  EXPECT_TRUE(window->orderMenus()->menu(PopupMenuId::mnupopup1)->isVisible());
}

}  // namespace
}  // namespace volcane
