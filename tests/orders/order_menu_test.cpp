// The order menu: which items a ship is offered, full and reduced, and the general menu's
// next-ship and next-fleet commands.
#include <functional>

#include "orders/order_menu.h"
#include "orders_fixture.h"

namespace volcane::testing_orders {
namespace {

using Item = ShellMenuItem OrderMenu::*;

struct MenuCase {
  const char* name;
  std::function<void(OrdersTest&)> setup;
  Item item;
  bool enabled;
};

class FullMenuTest : public OrdersTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(FullMenuTest, ItemFollowsTheRules) {
  const MenuCase& c = GetParam();
  c.setup(*this);
  gs().uiMode = UI_UNIT_SELECTED;
  openOrderMenu(gs(), host, SPEY);
  EXPECT_EQ((gs().screen.orderMenus.order.*c.item).enabled, c.enabled) << c.name;
}

void nothing(OrdersTest&) {}

const MenuCase FULL_MENU_CASES[] = {
    {"fit ship moves", nothing, &OrderMenu::popup1move, true},
    {"AP below the move cost", [](OrdersTest& t) { t.setUp(21, SPEY, 1); }, &OrderMenu::popup1move, false},
    {"AP exactly one move", [](OrdersTest& t) { t.setUp(21, SPEY, 2); }, &OrderMenu::popup1move, true},
    {"move cost 0 never moves", [](OrdersTest& t) { t.setUp(23, SPEY, 0); }, &OrderMenu::popup1move, false},
    {"ship in a port hex", [](OrdersTest& t) { t.moveShip(SPEY, 2, 10); }, &OrderMenu::popup1move, false},
    {"fit ship fires", nothing, &OrderMenu::popup1fire, true},
    {"main guns", nothing, &OrderMenu::popupfire_main, true},
    {"no main shells", [](OrdersTest& t) { t.setUp(18, SPEY, 0); }, &OrderMenu::popupfire_main, false},
    {"secondary guns", nothing, &OrderMenu::popupfire_sub, true},
    {"no secondary shells", [](OrdersTest& t) { t.setUp(36, SPEY, 0); }, &OrderMenu::popupfire_sub, false},
    {"torpedoes", nothing, &OrderMenu::popupfire_fish, true},
    {"no torpedo tubes", [](OrdersTest& t) { t.setUp(17, SPEY, 0); }, &OrderMenu::popupfire_fish, false},
    {"in smoke", [](OrdersTest& t) { t.gs().smokemap[4][5] = 2; }, &OrderMenu::popup1fire, false},
    {"out of action", [](OrdersTest& t) { t.setUp(10, SPEY, 50); }, &OrderMenu::popup1fire, false},
    {"AP below the attack cost", [](OrdersTest& t) { t.setUp(21, SPEY, 2); }, &OrderMenu::popup1fire, false},
    {"attack cost 0 never fires", [](OrdersTest& t) { t.setUp(22, SPEY, 0); }, &OrderMenu::popup1fire, false},
    {"no ammunition at all",
     [](OrdersTest& t) { t.setUp(18, SPEY, 0); t.setUp(19, SPEY, 0); t.setUp(36, SPEY, 0); },
     &OrderMenu::popup1fire, false},
    {"scuttle at sea", nothing, &OrderMenu::popup_sunk, true},
    {"no scuttling in port", [](OrdersTest& t) { t.moveShip(SPEY, 2, 10); }, &OrderMenu::popup_sunk, false},
    {"smoke at half damage", [](OrdersTest& t) { t.setUp(10, SPEY, 50); }, &OrderMenu::popup_smoke, true},
    {"no smoke one below half", [](OrdersTest& t) { t.setUp(10, SPEY, 49); }, &OrderMenu::popup_smoke, false},
    {"no smoke in fog", [](OrdersTest& t) { t.setUp(10, SPEY, 50); t.gs().weather = 2; }, &OrderMenu::popup_smoke, false},
    {"no smoke while laying it", [](OrdersTest& t) { t.setUp(10, SPEY, 50); t.setUp(51, SPEY, 1); }, &OrderMenu::popup_smoke, false},
    {"repair at sea", [](OrdersTest& t) { t.setUp(41, SPEY, 3); }, &OrderMenu::popup_repair, true},
    {"repair at sea used up", [](OrdersTest& t) { t.setUp(41, SPEY, 3); t.setUp(38, SPEY, 1); }, &OrderMenu::popup_repair, false},
    {"no repair at sea", nothing, &OrderMenu::popup_repair, false},
    {"repair in port with damage",
     [](OrdersTest& t) { t.moveShip(SPEY, 2, 10); t.setUp(10, SPEY, 5); }, &OrderMenu::popup_repair, true},
    {"no repair in port without damage", [](OrdersTest& t) { t.moveShip(SPEY, 2, 10); }, &OrderMenu::popup_repair, false},
    {"nothing to supply in port", [](OrdersTest& t) { t.moveShip(SPEY, 2, 10); }, &OrderMenu::popup_suply, false},
    {"shells to supply in port",
     [](OrdersTest& t) { t.moveShip(SPEY, 2, 10); t.setUp(18, SPEY, 19); }, &OrderMenu::popup_suply, true},
    {"materials below half the durability in port",
     [](OrdersTest& t) { t.moveShip(SPEY, 2, 10); t.setUp(42, SPEY, 49); t.setUp(7, SPEY, 99); },
     &OrderMenu::popup_suply, true},
    {"no supply at sea", [](OrdersTest& t) { t.setUp(18, SPEY, 1); }, &OrderMenu::popup_suply, false},
    {"flagship with a member", nothing, &OrderMenu::popupfleet_move, true},
    {"flagship with a member, led fire", nothing, &OrderMenu::popupfleet_fire, true},
    {"flagship able only to fire",
     [](OrdersTest& t) { t.setUp(21, SPEY, 3); t.setUp(23, SPEY, 4); }, &OrderMenu::popupfleet_move, true},
    {"flagship neither moving nor firing main guns",
     [](OrdersTest& t) { t.setUp(23, SPEY, 20); t.setUp(18, SPEY, 0); }, &OrderMenu::popupfleet_fire, false},
    {"flagship alone", [](OrdersTest& t) { t.gs().fp[13][0] = 1; }, &OrderMenu::popupfleet_move, false},
    {"information", nothing, &OrderMenu::popup_info, true},
    {"battle record", nothing, &OrderMenu::popup_record, true},
    {"control change", nothing, &OrderMenu::popupfleet_sousa, true},
};

INSTANTIATE_TEST_SUITE_P(Items, FullMenuTest, ::testing::ValuesIn(FULL_MENU_CASES));

TEST_F(OrdersTest, MemberGetsNoFleetMenuAndShipInNoSlotNoneEither) {
  const OrderMenu& m = gs().screen.orderMenus.order;
  gs().uiMode = UI_UNIT_SELECTED;
  openOrderMenu(gs(), host, TAY);
  EXPECT_FALSE(m.popup_fleet.visible);
  EXPECT_FALSE(m.popup_fleet.enabled);
  EXPECT_FALSE(m.popupfleet_move.visible);
  EXPECT_TRUE(m.popup1move.enabled);

  // A ship in no slot: slot 0 (SPEY's, a flagship) must not lend it the fleet menu.
  gs().fp[3][2] = 0;
  gs().uiMode = UI_UNIT_SELECTED;
  openOrderMenu(gs(), host, DEE);
  EXPECT_FALSE(m.popup_fleet.visible);
}

TEST_F(OrdersTest, ReducedMenuForEnemyFinishedAndComputerShips) {
  struct Case {
    int unit;
    std::function<void()> setup;
    bool fleetShown, phaseItems;
  } cases[] = {
      {EMS, [] {}, false, false},                       // enemy flagship of a computer side
      {SPEY, [&] { setUp(16, SPEY, 1); }, true, true},  // finished
      {SPEY, [&] { setUp(26, SPEY, 1); }, true, true},  // handed to the computer
  };
  for (const Case& c : cases) {
    SetUp();
    c.setup();
    gs().uiMode = UI_UNIT_SELECTED;
    openOrderMenu(gs(), host, c.unit);
    const OrderMenu& m = gs().screen.orderMenus.order;
    EXPECT_FALSE(m.popup1move.enabled) << c.unit;
    EXPECT_FALSE(m.popup1fire.enabled);
    EXPECT_FALSE(m.popup_sunk.enabled);
    EXPECT_FALSE(m.popup_smoke.enabled);
    EXPECT_TRUE(m.popup_info.enabled);
    EXPECT_FALSE(m.popupfleet_move.enabled);
    EXPECT_EQ(m.popup_fleet.visible, c.fleetShown) << c.unit;
    EXPECT_EQ(m.popup_record.enabled, c.phaseItems) << c.unit;
    EXPECT_EQ(m.popupfleet_sousa.enabled, c.phaseItems) << c.unit;
  }
  // In any mode but 8 even a fit own ship gets the reduced menu.
  SetUp();
  gs().uiMode = UI_IDLE;
  openOrderMenu(gs(), host, SPEY);
  EXPECT_FALSE(gs().screen.orderMenus.order.popup1move.enabled);
  EXPECT_EQ(gs().selUnit, SPEY);
}

TEST_F(OrdersTest, AShipNoLongerAfloatGetsNoMenuAndTheModeReturnsToIdle) {
  // Sunk by reaction fire on its own move, or by return fire: every way that opens the
  // selected ship's menu again (the end of the effects, a message, the pointer over the map)
  // finds it gone.
  for (const int mode : {UI_UNIT_SELECTED, UI_IDLE}) {
    SetUp();
    setUp(12, SPEY, 1);
    gs().selUnit = SPEY;
    gs().uiMode = static_cast<i16>(mode);
    reopenOrderMenu(gs(), host);
    EXPECT_TRUE(host.popups.empty()) << mode;
    EXPECT_EQ(gs().uiMode, UI_IDLE) << mode;
  }
}

TEST_F(OrdersTest, MenuPopsUpBesideTheShip) {
  gs().uiMode = UI_UNIT_SELECTED;
  openOrderMenu(gs(), host, SPEY);  // (5, 4), even row
  openOrderMenu(gs(), host, TAY);   // (6, 6)... moved to an odd row first
  moveShip(DEE, 7, 9);
  openOrderMenu(gs(), host, DEE);
  ASSERT_EQ(host.popups.size(), 3u);
  EXPECT_EQ(host.popups[0].id, PopupMenuId::mnupopup1);
  EXPECT_EQ(host.popups[0].xTwips, 5 * 420 + 570);
  EXPECT_EQ(host.popups[0].yTwips, 4 * 360 + 555);
  EXPECT_EQ(host.popups[2].xTwips, 7 * 420 + 210 + 570);
  EXPECT_EQ(host.popups[2].yTwips, 9 * 360 + 555);

  // A ship out of view is brought into view first; the menu stands beside it there.
  moveShip(DEE, 40, 30);
  openOrderMenu(gs(), host, DEE);
  EXPECT_TRUE(hexInView(gs(), 40, 30));
  EXPECT_EQ(host.popups.back().xTwips, (40 - gs().viewCol) * 420 + 570);
  EXPECT_EQ(host.popups.back().yTwips, (30 - gs().viewRow) * 360 + 555);
}

TEST_F(OrdersTest, FireSubMenuSetsTheWeaponsOfTheSelectedShip) {
  gs().selUnit = SPEY;
  setUp(18, SPEY, 0);
  setUp(19, SPEY, 0);
  fireMenuOpened(gs());
  const OrderMenu& m = gs().screen.orderMenus.order;
  EXPECT_FALSE(m.popupfire_main.enabled);
  EXPECT_TRUE(m.popupfire_sub.enabled);
  EXPECT_FALSE(m.popupfire_fish.enabled);
}

TEST_F(OrdersTest, NextShipCyclesThroughShipsWithOrders) {
  setUp(16, TAY, 1);  // finished
  gs().selUnit = SPEY;
  selectNextShip(gs(), host);
  EXPECT_EQ(gs().selUnit, DEE);
  EXPECT_EQ(gs().uiMode, UI_UNIT_SELECTED);
  selectNextShip(gs(), host);
  EXPECT_EQ(gs().selUnit, SPEY);  // wraps round
  gs().selUnit = EMS;             // not a phase-side unit: the search starts at slot 0
  selectNextShip(gs(), host);
  EXPECT_EQ(gs().selUnit, DEE);

  // Exactly one eligible ship, already selected: selected again.
  setUp(16, SPEY, 1);
  selectNextShip(gs(), host);
  EXPECT_EQ(gs().selUnit, DEE);
  EXPECT_EQ(host.popups.size(), 4u);

  // None eligible: nothing at all.
  setUp(26, DEE, 1);
  gs().uiMode = UI_IDLE;
  selectNextShip(gs(), host);
  EXPECT_EQ(gs().uiMode, UI_IDLE);
  EXPECT_EQ(host.popups.size(), 4u);
}

TEST_F(OrdersTest, NextFleetPicksFleetsOfTheAskedControl) {
  gs().selUnit = SPEY;
  selectNextFleet(gs(), host, 0);
  EXPECT_EQ(gs().selUnit, DEE);  // fleet 2
  selectNextFleet(gs(), host, 0);
  EXPECT_EQ(gs().selUnit, SPEY);  // back to fleet 1

  setUp(12, SPEY, 1);  // fleet 1 with its flagship sunk still has TAY afloat
  setUp(12, DEE, 1);   // fleet 2 has nothing afloat
  selectNextFleet(gs(), host, 0);
  EXPECT_EQ(gs().selUnit, SPEY);

  // No computer fleet on side 0: the selection is left at the side's first unit.
  gs().selUnit = EMS;
  gs().uiMode = UI_IDLE;
  const std::size_t popups = host.popups.size();
  selectNextFleet(gs(), host, 1);
  EXPECT_EQ(gs().selUnit, 0);
  EXPECT_EQ(gs().uiMode, UI_IDLE);
  EXPECT_EQ(host.popups.size(), popups);

  gs().fp[0][2] = 1;  // fleet 2 handed to the computer
  setUp(12, DEE, 0);
  selectNextFleet(gs(), host, 1);
  EXPECT_EQ(gs().selUnit, DEE);
}

TEST_F(OrdersTest, UnitAtHexShownFollowsTheViewingSide) {
  EXPECT_EQ(unitAtHexShown(gs(), 5, 4), YES);   // own
  EXPECT_EQ(unitAtHexShown(gs(), 8, 4), YES);   // enemy in contact
  EXPECT_EQ(unitAtHexShown(gs(), 3, 6), NO);    // enemy unseen
  EXPECT_EQ(unitAtHexShown(gs(), 9, 9), NO);    // empty
  EXPECT_EQ(unitAtHexShown(gs(), -1, 9), NO);   // off the map
  gs().searchOn = NO;
  EXPECT_EQ(unitAtHexShown(gs(), 3, 6), YES);
  setUp(12, ODER, 1);
  EXPECT_EQ(unitAtHexShown(gs(), 3, 6), NO);    // sunk
}

TEST_F(OrdersTest, MarksAreDrawnErasedAndKept) {
  redrawMap(gs());
  gameState& g = gs();
  g.uiMode = UI_MOVE_TARGET;
  g.markLayer[4][6] = 1;                 // open sea
  g.markLayer[2][6] = 2;                 // with a water column
  g.watermap[2][6] = 1;
  g.markLayer[3][6] = 1;                 // with smoke
  g.smokemap[3][6] = 1;
  g.markLayer[5][6] = 1;                 // in the own watch zone
  g.defmap[5][6] = 1;
  g.markLayer[10][1] = 1;                // land: never drawn
  g.markLayer[4][5] = 1;                 // the ship's own hex: shown ship, not drawn for a move
  g.markLayer[6][3] = 1;                 // unseen enemy: drawn
  g.hexmap[7][6][0] = 4;                 // suspected
  g.markLayer[7][6] = 1;
  showMarks(g, 0);
  EXPECT_EQ(cell(6, 4).picture, 105);
  EXPECT_EQ(cell(6, 2).picture, 115);
  EXPECT_EQ(cell(6, 3).picture, 112);
  EXPECT_EQ(cell(6, 5).picture, 38);
  EXPECT_EQ(cell(1, 10).picture, 7);
  EXPECT_EQ(cell(5, 4).picture, 2);
  EXPECT_EQ(cell(3, 6).picture, 105);
  EXPECT_EQ(cell(6, 7).picture, 107);
  EXPECT_TRUE(g.screen.map.unitIcons[SPEY].visible);

  showMarks(g, 3);  // erased, marks kept
  EXPECT_EQ(cell(6, 4).picture, 2);
  EXPECT_EQ(cell(6, 2).picture, PIC_SPLASH);
  EXPECT_EQ(cell(6, 3).picture, PIC_SMOKE);
  EXPECT_EQ(g.markLayer[4][6], 1);

  showMarks(g, 2);
  EXPECT_EQ(cell(6, 4).picture, 105);
  g.uiMode = UI_TARGET_MAIN;  // a fire order draws the zone like any sea, and ship hexes too
  showMarks(g, 0);
  EXPECT_EQ(cell(6, 5).picture, 105);
  EXPECT_EQ(cell(5, 4).picture, 105);

  showMarks(g, 1);  // erased and cleared
  EXPECT_EQ(cell(6, 4).picture, 2);
  EXPECT_EQ(g.markLayer[4][6], 0);
  EXPECT_EQ(g.markLayer[10][1], 1);  // land is no candidate: its mark stays
}

TEST_F(OrdersTest, ShortNamesCarryTheirOwnBlank) {
  EXPECT_EQ(shortNameText(gs(), SPEY), " スペイ ");
  gs().unitName[TAY] = "名無し";
  EXPECT_EQ(shortNameText(gs(), TAY), " ");
}

}  // namespace
}  // namespace volcane::testing_orders

namespace volcane::testing_orders {
namespace {

TEST_F(OrdersTest, MarksFollowTheViewWhenItScrolls) {
  redrawMap(gs());
  gs().uiMode = UI_MOVE_TARGET;
  gs().markLayer[12][20] = 3;  // outside the first view
  gs().rangeOverlayShown = YES;
  showMarks(gs(), 0);
  gs().scrollReqX = 1;
  gs().scrollReqY = 1;
  scrollView(gs());
  EXPECT_EQ(cell(20, 12).picture, 105);
  redrawMap(gs());
  EXPECT_EQ(cell(20, 12).picture, 105);
}

}  // namespace
}  // namespace volcane::testing_orders
