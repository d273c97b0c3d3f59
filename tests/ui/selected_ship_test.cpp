// The selected ship through the real main window: a ship sunk in its own move gets no order
// menu back, and the arc of the fire that sank it goes with the move; no order menu opens
// or stays up while a window waits for the player; the selected ship is marked on the map.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "game/phase_cycle.h"
#include "map/hex_geometry.h"
#include "map/map_drawing.h"
#include "notice/dialogs.h"
#include "notice/messages.h"
#include "orders/order_menu.h"
#include "ui/hand_over_window.h"
#include "ui/map_view.h"
#include "ui/order_menus.h"
#include "window_game.h"

namespace volcane {
namespace {

class SelectedShip : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!game.open(57)) GTEST_SKIP() << "qrndatae could not lay out the pictures";
    game.begin(3);
    if (HasFatalFailure()) return;
    gs = game.gs.get();
    window = game.window.get();
  }
  void TearDown() override { game.close(); }

  static bool sea(const gameState& g, int c, int r) {
    return onMap(c, r) && g.hexmap[r][c][0] != 3 && g.hexmap[r][c][0] != 7;
  }
  // A free sea hex next to (col, row) other than the one given; false when there is none.
  bool freeNeighbour(int col, int row, int notCol, int notRow, int& c, int& r) const {
    for (int d = 0; d < 6; ++d) {
      c = col;
      r = row;
      stepHex(c, r, d);
      if (sea(*gs, c, r) && gs->umap[r][c] == 0 && (c != notCol || r != notRow)) return true;
    }
    return false;
  }
  void put(int u, int c, int r) {
    gs->umap[gs->up[1][u]][gs->up[0][u]] = 0;
    gs->up[0][u] = static_cast<i16>(c);
    gs->up[1][u] = static_cast<i16>(r);
    gs->umap[r][c] = static_cast<i16>(u + 1);
  }
  QPoint iconPoint(int u) const {
    const IconImage& icon = gs->screen.map.unitIcons[u];
    return window->mapView()->mapToGlobal(window->mapView()->iconRect(icon.left, icon.top).center());
  }
  QPoint cellPoint(int col, int row) const {
    const int n = (row - gs->viewRow) * gs->viewCols + (col - gs->viewCol);
    return window->mapView()->mapToGlobal(window->mapView()->cellRect(n).center());
  }
  QMenu* orderMenu() const { return window->orderMenus()->menu(PopupMenuId::mnupopup1); }
  void choose(const char* name) {
    QAction* a = window->orderMenus()->item(name);
    ASSERT_TRUE(a != nullptr && a->isEnabled()) << name;
    QTest::mouseClick(orderMenu(), Qt::LeftButton, {}, orderMenu()->actionGeometry(a).center());
  }
  bool settled() const {
    return gs->messageBusy == 0 && gs->animationBusy == 0 && gs->textBusy == 0 &&
           !game.host->timerRunning(TimerId::AnimeEndTimer) && !game.host->timerRunning(TimerId::ANIMETimer1);
  }

  testing_ui::WindowGame game;
  gameState* gs = nullptr;
  MainWindow* window = nullptr;
};

TEST_F(SelectedShip, ASunkShipGetsNoOrderMenuBack) {
  // Ship A steams one hex into the guns of an enemy that cannot miss and sinks it there.
  const int a = 0, enemy = UNITS_PER_SIDE;
  int ac = -1, ar = -1, tc = -1, tr = -1, ec = -1, er = -1;
  for (int r = gs->viewRow + 2; r < gs->viewRow + gs->viewRows - 2 && ac < 0; ++r)
    for (int c = gs->viewCol + 2; c < gs->viewCol + gs->viewCols - 2 && ac < 0; ++c)
      if (sea(*gs, c, r) && gs->umap[r][c] == 0 && freeNeighbour(c, r, -1, -1, tc, tr) &&
          freeNeighbour(tc, tr, c, r, ec, er)) {
        ac = c;
        ar = r;
      }
  ASSERT_GE(ac, 0) << "no open sea in view";
  put(a, ac, ar);
  put(enemy, ec, er);
  auto& up = gs->up;
  up[16][a] = 0;
  up[21][a] = 20;
  up[23][a] = 2;
  up[7][a] = 10;  // a light hull
  up[10][a] = 0;
  up[6][a] = 0;   // no armour
  up[25][a] = 0;  // no evasion
  up[13][a] = 1;  // known to the enemy
  up[12][enemy] = 0;
  up[16][enemy] = 0;
  up[10][enemy] = 0;
  up[21][enemy] = 30;
  up[22][enemy] = 5;
  up[4][enemy] = 2000;
  up[5][enemy] = 100;
  up[18][enemy] = 10;
  up[20][enemy] = 3;
  redrawMap(*gs);
  placeUnitIcons(*gs);
  window->refreshFromModel();

  testing_ui::ChoiceAnswerer answers{true};
  testing_ui::pressAt(window, iconPoint(a), Qt::LeftButton);
  ASSERT_TRUE(orderMenu()->isVisible());
  ASSERT_EQ(gs->selUnit, a);
  choose("popup1move");
  ASSERT_EQ(gs->uiMode, UI_MOVE_TARGET);
  testing_ui::pressAt(window, cellPoint(tc, tr), Qt::LeftButton);
  for (int i = 0; i < 400 && !(up[12][a] != 0 && settled()); ++i) QTest::qWait(5);
  ASSERT_NE(up[12][a], 0) << "the enemy's reaction fire did not sink the ship";

  EXPECT_FALSE(orderMenu()->isVisible());
  EXPECT_EQ(gs->uiMode, UI_IDLE);
  EXPECT_TRUE(gs->screen.fireTraces.pieces.empty()) << "the arc of the reaction fire goes with the move";
  // The pointer crossing the map opens nothing either.
  testing_ui::pointerTo(window, cellPoint(ac, ar));
  EXPECT_FALSE(orderMenu()->isVisible());
}

TEST_F(SelectedShip, NoOrderMenuOpensOrStaysWhileAWindowWaitsForThePlayer) {
  const int a = 0;
  ASSERT_TRUE(gs->screen.map.unitIcons[a].visible);
  // What shows while a modal window waits: a pop-up menu over it is noted.
  QStringList menusOverWindows;
  QTimer watch;
  watch.setInterval(5);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    for (PopupMenuId id : {PopupMenuId::mnupopup1, PopupMenuId::mnupopup2})
      if (window->orderMenus()->menu(id)->isVisible()) menusOverWindows << modal->objectName();
  });
  watch.start();
  auto selectShip = [&] {
    for (PopupMenuId id : {PopupMenuId::mnupopup1, PopupMenuId::mnupopup2}) window->orderMenus()->menu(id)->hide();
    gs->uiMode = UI_IDLE;
    testing_ui::pressAt(window, iconPoint(a), Qt::LeftButton);
    ASSERT_EQ(gs->uiMode, UI_UNIT_SELECTED);
    ASSERT_TRUE(orderMenu()->isVisible());
  };

  // The end of the effects of the computer's phase asks for the selected ship's menu while
  // the hand-over box waits (at the change of phase the mode stays 8).
  selectShip();
  orderMenu()->hide();
  game.host->startTimer(TimerId::AnimeEndTimer, 10);
  QTimer::singleShot(200, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* form = qobject_cast<ui::HandOverWindow*>(w); form && form->isVisible()) form->timer1Elapsed();
  });
  openHandOver(*gs, 1);
  gs->screen.shell.formPlayer.timerEnabled = true;
  game.host->showModal(WindowId::FormPlayer);
  gs->screen.shell.formPlayer.visible = false;
  game.host->hideWindow(WindowId::FormPlayer);

  // The same while the computer's messages wait in the message log.
  gs->uiMode = UI_UNIT_SELECTED;
  appendPhaseMessage(*gs, "message of the computer's phase");
  game.host->startTimer(TimerId::AnimeEndTimer, 10);
  QTimer::singleShot(200, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "FormTextview" && w->isVisible()) w->close();
  });
  showPhaseMessages(*gs, *game.host);

  // A menu up when a message box comes over it goes.
  selectShip();
  gs->messagesOn = YES;
  gs->displayWait = 200;
  showInfoBox(*gs, *game.host, " text ", " title ", InfoBoxCloser::TextTimer);
  watch.stop();
  EXPECT_TRUE(menusOverWindows.isEmpty()) << menusOverWindows.join(", ").toStdString();
  EXPECT_FALSE(orderMenu()->isVisible());
}

TEST_F(SelectedShip, TheSelectedShipIsMarkedOnItsHex) {
  QMenu* general = window->orderMenus()->menu(PopupMenuId::mnupopup2);
  // The pixels of a ship's hex as the window shows them.
  auto hexRect = [&](int u) {
    const IconImage& icon = gs->screen.map.unitIcons[u];
    return window->mapView()->iconRect(icon.left, icon.top);
  };
  // The pixels of a ship's hex as the window shows them; where the hex of `other` overlaps
  // it (the cells of neighbours overlap), blanked.
  auto hexPixels = [&](int u, int other = -1) {
    window->refreshFromModel();
    QTest::qWait(30);
    const QRect r(window->mapView()->mapTo(window, hexRect(u).topLeft()), hexRect(u).size());
    QImage image = window->screen()->grabWindow(window->winId(), r.x(), r.y(), r.width(), r.height())
                       .toImage()
                       .convertToFormat(QImage::Format_RGB32);
    if (other >= 0) {
      const QRect overlap = hexRect(other).intersected(hexRect(u)).translated(-hexRect(u).topLeft());
      for (int y = overlap.top(); y <= overlap.bottom(); ++y)
        for (int x = overlap.left(); x <= overlap.right(); ++x) image.setPixel(x, y, 0);
    }
    return image;
  };
  for (double scale : {1.0, 2.0}) {
    window->setDisplayScale(scale);
    for (QMenu* m : {orderMenu(), general}) m->hide();
    gs->uiMode = UI_IDLE;
    gs->selUnit = 0;
    selectNextShip(*gs, *game.host);  // the first ship with orders, and then the next one
    const int a = gs->selUnit;
    selectNextShip(*gs, *game.host);
    const int b = gs->selUnit;
    ASSERT_NE(a, b);
    for (QMenu* m : {orderMenu(), general}) m->hide();
    gs->uiMode = UI_IDLE;
    bringIntoView(*gs, gs->up[0][a], gs->up[1][a]);
    ASSERT_TRUE(hexInView(*gs, gs->up[0][b], gs->up[1][b])) << "the two ships lie close";
    const QImage plainA = hexPixels(a), plainB = hexPixels(b), plainAbesideB = hexPixels(a, b);

    // A click on the ship selects it: its hex is marked while its menu is up and its orders
    // are given.
    testing_ui::pressAt(window, iconPoint(a), Qt::LeftButton);
    ASSERT_EQ(gs->selUnit, a);
    EXPECT_NE(hexPixels(a), plainA) << scale;
    orderMenu()->hide();
    EXPECT_NE(hexPixels(a), plainA) << "mode 8 without the menu, scale " << scale;
    // The general menu (idle): no ship selected; 次  艦  艇 marks the next one alone.
    testing_ui::pressAt(window, iconPoint(b), Qt::RightButton);
    ASSERT_TRUE(general->isVisible());
    EXPECT_EQ(hexPixels(a), plainA) << scale;
    QTest::mouseClick(general, Qt::LeftButton, {},
                      general->actionGeometry(window->orderMenus()->item("popup2next")).center());
    ASSERT_EQ(gs->selUnit, b);
    EXPECT_NE(hexPixels(b), plainB) << scale;
    EXPECT_EQ(hexPixels(a, b), plainAbesideB) << scale;
  }
  window->setDisplayScale(1.0);
}

}  // namespace
}  // namespace volcane
