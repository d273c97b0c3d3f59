// Presses on the map through the real main window, as the window system delivers them: in
// every interaction mode, on an empty sea hex, an own ship, an enemy ship and an own port,
// with the left and the right button. The pointer is moved to the place first, so in mode 8
// the selected ship's order menu has opened again on the way (the hover rule) and the press
// lands beside that menu: it must still reach the map.
#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>

#include <string>

#include "map/hex_geometry.h"
#include "map/map_drawing.h"
#include "orders/order_menu.h"
#include "ui/map_view.h"
#include "ui/order_menus.h"
#include "window_game.h"

namespace volcane {
namespace {

enum class Target { Sea, OwnShip, EnemyShip, Port };
const char* targetName(Target t) {
  switch (t) {
    case Target::Sea: return "sea";
    case Target::OwnShip: return "own ship";
    case Target::EnemyShip: return "enemy ship";
    case Target::Port: return "port";
  }
  return "?";
}

enum class Menu { None, Order, General };
const char* menuName(Menu m) { return m == Menu::None ? "none" : m == Menu::Order ? "order" : "general"; }

// What a press leads to: the mode, the selected ship (A: the ship selected before, T: the
// ship pressed), the menu that shows and the title of the question asked (its start).
struct Outcome {
  int mode;
  char selected;  // 'A' or 'T'
  Menu menu;
  const char* question;  // "" for none
};

class MapPresses : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!game.open(31)) GTEST_SKIP() << "qrndatae could not lay out the pictures";
    // Scenario 3: each side has a port.
    game.begin(3);
    if (HasFatalFailure()) return;
    gs = game.gs.get();
    host = game.host.get();
    window = game.window.get();
    placeShips();
  }
  void TearDown() override {
    if (window != nullptr) window->setDisplayScale(1.0);  // the scale is remembered
    game.close();
  }

  static bool sea(const gameState& g, int c, int r) {
    return onMap(c, r) && g.hexmap[r][c][0] != 3 && g.hexmap[r][c][0] != 7;
  }
  void put(int u, int c, int r) {
    gs->up[0][u] = static_cast<i16>(c);
    gs->up[1][u] = static_cast<i16>(r);
    gs->umap[r][c] = static_cast<i16>(u + 1);
  }

  // The selected ship A on a sea hex beside side 0's first port, with every weapon, an own
  // ship, an enemy ship (in contact) and an empty sea hex around it.
  void placeShips() {
    ASSERT_GT(gs->portCount[0], 0);
    portCol = gs->portX[0][0];
    portRow = gs->portY[0][0];
    ASSERT_EQ(gs->umap[portRow][portCol], 0);
    a = 0;
    own = 1;
    enemy = UNITS_PER_SIDE;
    ASSERT_GE(gs->unitCount[0], 2);
    for (int u : {a, own, enemy}) gs->umap[gs->up[1][u]][gs->up[0][u]] = 0;  // lifted off
    // The order menu opens beside A, below and to the right of its hex: the port and the
    // empty hex are taken above or left of A, where a press does not land on that menu.
    int ac = -1, ar = -1;
    for (int d : {2, 3, 4}) {  // A lies right of, below right or below left of the port
      if (ac >= 0) break;
      int c = portCol, r = portRow;
      stepHex(c, r, d);
      if (!sea(*gs, c, r) || gs->umap[r][c] != 0) continue;
      int free[6][2];
      int found = 0, open = -1;
      for (int e = 0; e < 6; ++e) {
        int x = c, y = r;
        stepHex(x, y, e);
        if (!sea(*gs, x, y) || gs->umap[y][x] != 0) continue;
        if (open < 0 && (e == 0 || e == 1 || e == 5)) {
          open = found;
        }
        free[found][0] = x;
        free[found][1] = y;
        ++found;
      }
      if (open < 0 || found < 3) continue;
      ac = c;
      ar = r;
      seaCol = free[open][0];
      seaRow = free[open][1];
      int k = 0;
      for (int i = 0; i < found && k < 2; ++i) {
        if (i == open) continue;
        put(k == 0 ? own : enemy, free[i][0], free[i][1]);
        ++k;
      }
    }
    ASSERT_GE(ac, 0) << "no sea hex beside the port with three free neighbours";
    put(a, ac, ar);
    // A: afloat with AP for moves and shots, every weapon loaded; the enemy in contact.
    auto& up = gs->up;
    up[16][a] = 0;
    up[21][a] = 30;
    up[22][a] = 10;
    up[23][a] = 1;
    up[10][a] = 0;
    up[4][a] = 10;
    up[5][a] = 3;
    up[18][a] = 10;
    up[17][a] = 10;
    up[19][a] = 4;
    up[33][a] = 2;
    up[34][a] = 5;
    up[36][a] = 10;
    up[16][own] = 0;
    up[37][enemy] = 1;
    bringIntoView(*gs, ac, ar);
    redrawMap(*gs);
    placeUnitIcons(*gs);
    window->refreshFromModel();
    ASSERT_TRUE(gs->screen.map.unitIcons[own].visible);
    ASSERT_TRUE(gs->screen.map.unitIcons[enemy].visible);
    ASSERT_TRUE(gs->screen.map.portIcons[0].visible);
  }

  // Where a target lies on the screen.
  QPoint globalPoint(Target t) const {
    MapView* view = window->mapView();
    auto iconCentre = [&](const IconImage& icon) { return view->iconRect(icon.left, icon.top).center(); };
    QPoint at;
    switch (t) {
      case Target::Sea:
        at = view->cellRect((seaRow - gs->viewRow) * gs->viewCols + (seaCol - gs->viewCol)).center();
        break;
      case Target::OwnShip: at = iconCentre(gs->screen.map.unitIcons[own]); break;
      case Target::EnemyShip: at = iconCentre(gs->screen.map.unitIcons[enemy]); break;
      case Target::Port: at = iconCentre(gs->screen.map.portIcons[0]); break;
    }
    return view->mapToGlobal(at);
  }

  // Ship A selected, then the mode entered as its menu item would.
  void enterMode(int mode) {
    for (PopupMenuId id : {PopupMenuId::mnupopup1, PopupMenuId::mnupopup2})
      window->orderMenus()->menu(id)->hide();
    showMarks(*gs, 1);
    gs->rangeOverlayShown = NO;
    gs->selUnit = static_cast<i16>(a);
    gs->uiMode = UI_UNIT_SELECTED;
    switch (mode) {
      case UI_IDLE: gs->uiMode = UI_IDLE; break;
      case UI_MOVE_TARGET: orderMove(*gs, *host); break;
      case UI_FLEET_MOVE: orderFleetMove(*gs, *host); break;
      case UI_TARGET_MAIN: orderFire(*gs, *host, 0); break;
      case UI_TARGET_TORPEDO: orderFire(*gs, *host, 1); break;
      case UI_TARGET_SECONDARY: orderFire(*gs, *host, 2); break;
      case UI_FLEET_FIRE: orderFleetFire(*gs, *host); break;
      default: break;
    }
    window->refreshFromModel();
    QTest::qWait(1);
  }

  Menu menuShown() const {
    if (window->orderMenus()->menu(PopupMenuId::mnupopup1)->isVisible()) return Menu::Order;
    if (window->orderMenus()->menu(PopupMenuId::mnupopup2)->isVisible()) return Menu::General;
    return Menu::None;
  }

  testing_ui::WindowGame game;
  gameState* gs = nullptr;
  QtHost* host = nullptr;
  MainWindow* window = nullptr;
  // Every question is noted and answered with its second button (再選択 and the like), so no
  // order is carried out and the next case finds the ships where they were.
  testing_ui::ChoiceAnswerer answers{false};
  int a = -1, own = -1, enemy = -1;
  int portCol = -1, portRow = -1, seaCol = -1, seaRow = -1;
};

TEST_F(MapPresses, EveryModeTargetAndButtonFollowsThePressRules) {
  struct Case {
    int mode;
    Target target;
    Qt::MouseButton button;
    Outcome expected;
  };
  constexpr int M0 = UI_IDLE, M5 = UI_MOVE_TARGET, M8 = UI_UNIT_SELECTED, M10 = UI_TARGET_MAIN,
                M11 = UI_TARGET_TORPEDO, M12 = UI_TARGET_SECONDARY, M15 = UI_FLEET_MOVE,
                M16 = UI_FLEET_FIRE;
  const auto L = Qt::LeftButton, R = Qt::RightButton;
  const Target S = Target::Sea, O = Target::OwnShip, E = Target::EnemyShip, P = Target::Port;
  const Menu N = Menu::None, ORD = Menu::Order, GEN = Menu::General;
  const Case cases[] = {
      // Idle: a ship opens its menu (the full one for an own ship with orders left); a hex
      // does nothing; the right button opens the general menu anywhere.
      {M0, S, L, {M0, 'A', N, ""}},
      {M0, O, L, {M8, 'T', ORD, ""}},
      {M0, E, L, {M8, 'T', ORD, ""}},
      {M0, P, L, {M0, 'A', N, ""}},
      {M0, S, R, {M0, 'A', GEN, ""}},
      {M0, O, R, {M0, 'A', GEN, ""}},
      {M0, E, R, {M0, 'A', GEN, ""}},
      {M0, P, R, {M0, 'A', GEN, ""}},
      // A ship selected: its menu again from any ship; the right button: the general menu.
      {M8, S, L, {M8, 'A', N, ""}},
      {M8, O, L, {M8, 'A', ORD, ""}},
      {M8, E, L, {M8, 'A', ORD, ""}},
      {M8, P, L, {M8, 'A', N, ""}},
      {M8, S, R, {M0, 'A', GEN, ""}},
      {M8, O, R, {M0, 'A', GEN, ""}},
      {M8, E, R, {M0, 'A', GEN, ""}},
      {M8, P, R, {M0, 'A', GEN, ""}},
      // Move: a marked hex asks; the port is never marked; the right button gives up the
      // order and opens a menu (of the ship pressed, or of the selected ship from a hex).
      {M5, S, L, {M5, 'A', N, "移動"}},
      {M5, O, L, {M5, 'A', N, ""}},
      {M5, E, L, {M5, 'A', N, ""}},
      {M5, P, L, {M5, 'A', N, ""}},
      {M5, S, R, {M8, 'A', ORD, ""}},
      {M5, O, R, {M8, 'T', ORD, ""}},
      {M5, E, R, {M8, 'T', ORD, ""}},
      {M5, P, R, {M8, 'A', ORD, ""}},
      // Fleet move: as the move, but the right button on a ship opens the general menu.
      {M15, S, L, {M15, 'A', N, "第"}},
      {M15, O, L, {M15, 'A', N, ""}},
      {M15, E, L, {M15, 'A', N, ""}},
      {M15, P, L, {M15, 'A', N, ""}},
      {M15, S, R, {M8, 'A', ORD, ""}},
      {M15, O, R, {M0, 'A', GEN, ""}},
      {M15, E, R, {M0, 'A', GEN, ""}},
      {M15, P, R, {M8, 'A', ORD, ""}},
      // Main guns: every marked hex and ship is asked about; an own ship first as such.
      {M10, S, L, {M10, 'A', N, "攻撃(主砲)"}},
      {M10, O, L, {M10, 'A', N, "攻撃"}},
      {M10, E, L, {M10, 'A', N, "攻撃(主砲)"}},
      {M10, P, L, {M10, 'A', N, "攻撃(主砲)"}},
      {M10, S, R, {M8, 'A', ORD, ""}},
      {M10, O, R, {M8, 'T', ORD, ""}},
      {M10, E, R, {M8, 'T', ORD, ""}},
      {M10, P, R, {M8, 'A', ORD, ""}},
      // Torpedoes: aimed at ships only.
      {M11, S, L, {M11, 'A', N, ""}},
      {M11, O, L, {M11, 'A', N, "攻撃"}},
      {M11, E, L, {M11, 'A', N, "攻撃(魚雷)"}},
      {M11, P, L, {M11, 'A', N, ""}},
      {M11, S, R, {M8, 'A', ORD, ""}},
      {M11, O, R, {M8, 'T', ORD, ""}},
      {M11, E, R, {M8, 'T', ORD, ""}},
      {M11, P, R, {M8, 'A', ORD, ""}},
      // Secondary guns.
      {M12, S, L, {M12, 'A', N, "攻撃(副砲)"}},
      {M12, O, L, {M12, 'A', N, "攻撃"}},
      {M12, E, L, {M12, 'A', N, "攻撃(副砲)"}},
      {M12, P, L, {M12, 'A', N, "攻撃(副砲)"}},
      {M12, S, R, {M8, 'A', ORD, ""}},
      {M12, O, R, {M8, 'T', ORD, ""}},
      {M12, E, R, {M8, 'T', ORD, ""}},
      {M12, P, R, {M8, 'A', ORD, ""}},
      // Fleet led fire: the fleet's question for a hex or an enemy ship.
      {M16, S, L, {M16, 'A', N, "第"}},
      {M16, O, L, {M16, 'A', N, "攻撃"}},
      {M16, E, L, {M16, 'A', N, "第"}},
      {M16, P, L, {M16, 'A', N, "第"}},
      {M16, S, R, {M8, 'A', ORD, ""}},
      {M16, O, R, {M8, 'T', ORD, ""}},
      {M16, E, R, {M8, 'T', ORD, ""}},
      {M16, P, R, {M8, 'A', ORD, ""}},
  };

  for (double scale : {1.0, 2.0}) {
    window->setDisplayScale(scale);
    QTest::qWait(20);
    for (const Case& c : cases) {
      enterMode(c.mode);
      ASSERT_EQ(gs->uiMode, c.mode) << "the mode was not entered";
      answers.clear();
      const int pressed = c.target == Target::OwnShip ? own : c.target == Target::EnemyShip ? enemy : -1;
      testing_ui::pressAt(window, globalPoint(c.target), c.button);
      const std::string what = "mode " + std::to_string(c.mode) + ", " + targetName(c.target) + ", " +
                               (c.button == Qt::LeftButton ? "left" : "right") + " button, scale " +
                               std::to_string(scale);
      EXPECT_EQ(gs->uiMode, c.expected.mode) << what;
      EXPECT_EQ(gs->selUnit, c.expected.selected == 'T' ? pressed : a) << what;
      EXPECT_STREQ(menuName(menuShown()), menuName(c.expected.menu)) << what;
      if (*c.expected.question == '\0')
        EXPECT_TRUE(answers.title().isEmpty()) << what << ": asked " << answers.title().toStdString();
      else
        EXPECT_TRUE(answers.title().startsWith(QString::fromUtf8(c.expected.question)))
            << what << ": asked " << answers.title().toStdString();
    }
  }
}

}  // namespace
}  // namespace volcane
