// Fleet slots, flagship succession and withdrawal, the order stack, station points and the
// change of control.
#include "map/hex_geometry.h"
#include "orders/order_clicks.h"
#include "orders/order_menu.h"
#include "units/fleets.h"
#include "orders_fixture.h"

namespace volcane::testing_orders {
namespace {

// Side 0 as a fleet of four (slots 0..3: A flagship, B, C, D) and a second fleet (slot 4).
class FleetTest : public OrdersTest {
 public:
  static constexpr int A = 0, B = 1, C = 2, D = 3, E = 4;
  void SetUp() override {
    OrdersTest::SetUp();
    gs().unitCount = {5, 2};
    addShip(D, 0, 20, 20, "ディー2 駆逐艦");
    addShip(E, 0, 30, 30, "イー 駆逐艦");
    slot(0, 1, 0, A, 4);
    slot(1, 1, 1, B);
    slot(2, 1, 1, C);
    slot(3, 1, 1, D);
    slot(4, 2, 0, E, 1);
    gs().fp[14][0] = 40;
    gs().fp[15][0] = 40;
    gs().fp[16][0] = 400;
    gs().fp[17][0] = 400;
  }
  int flagship() const { return state->fp[3][0] - 1; }
};

TEST_F(FleetTest, SlotProcedures) {
  EXPECT_EQ(slotUnit(gs(), 2), C);
  EXPECT_EQ(slotUnit(gs(), 40), -1);
  EXPECT_EQ(fleetCount(gs(), 0), 2);
  EXPECT_EQ(fleetCount(gs(), 1), 1);
  EXPECT_EQ(fleetSize(gs(), 1), 4);
  EXPECT_EQ(fleetOfUnit(gs(), D), 1);
  EXPECT_EQ(fleetOfUnit(gs(), E), 2);
  EXPECT_EQ(fleetOfUnit(gs(), EMS), 0);  // not on the phase side
  EXPECT_EQ(fleetOfUnit(gs(), -1), 0);   // would match an empty slot
  EXPECT_EQ(slotOfUnit(gs(), ODER), 52);
  EXPECT_EQ(slotOfUnit(gs(), 30), 0);
  EXPECT_FALSE(unitHasSlot(gs(), 30));
  EXPECT_TRUE(unitHasSlot(gs(), A));
  setUp(12, C, 1);
  EXPECT_EQ(fleetAfloat(gs(), 1), 3);
  EXPECT_EQ(flagshipSlot(gs(), 2), 4);
  EXPECT_EQ(flagshipSlot(gs(), 9), 0);
  gs().fp[2][4] = 255;  // a fleet headed only by a displaced slot
  EXPECT_EQ(flagshipSlot(gs(), 2), 4);
}

TEST_F(FleetTest, SuccessionPicksTheFirstAbleMember) {
  struct Case {
    const char* name;
    std::function<void(FleetTest&)> setup;
    int result, newFlagship, displacedSlot;
  } cases[] = {
      {"fit flagship stays", [](FleetTest&) {}, NO, A, -1},
      {"sunk flagship", [](FleetTest& t) { t.setUp(12, A, 1); }, YES, B, 1},
      {"out of action, first member too",
       [](FleetTest& t) { t.setUp(10, A, 50); t.setUp(10, B, 60); }, YES, C, -1},
      {"no main shells", [](FleetTest& t) { t.setUp(18, A, 0); }, YES, B, -1},
      {"every member out of action: the first afloat",
       [](FleetTest& t) {
         t.setUp(12, A, 1);
         t.setUp(12, B, 1);
         t.setUp(10, C, 50);
         t.setUp(10, D, 50);
       },
       YES, C, 2},
      {"nothing afloat keeps the sunk flagship",
       [](FleetTest& t) {
         for (int u : {A, B, C, D}) t.setUp(12, u, 1);
       },
       NO, A, -1},
  };
  for (const Case& c : cases) {
    SetUp();
    gs().fp[28][0] = 3;
    c.setup(*this);
    EXPECT_EQ(succeedFlagship(gs(), 1), c.result) << c.name;
    EXPECT_EQ(flagship(), c.newFlagship) << c.name;
    for (int s = 1; s < 4; ++s)
      EXPECT_EQ(gs().fp[2][s] == 255, s == c.displacedSlot) << c.name << " slot " << s;
    EXPECT_EQ(gs().fp[28][0], c.displacedSlot >= 0 ? 2 : 3) << c.name;
    if (c.result == YES) {
      EXPECT_EQ(gs().fp[3][slotOfUnit(gs(), A)], A + 1);  // the old one took the other's slot
    }
  }
}

TEST_F(FleetTest, WithdrawalOnlyForAWeakenedFleetWithoutAFitFlagship) {
  struct Case {
    const char* name;
    std::function<void(FleetTest&)> setup;
    int order;
  } cases[] = {
      {"fit flagship: no test", [](FleetTest& t) { t.gs().fp[16][0] = 10; }, 3},
      {"half durability is enough", [](FleetTest& t) { t.setUp(18, A, 0); t.gs().fp[16][0] = 200; }, 3},
      {"below half durability",
       [](FleetTest& t) { t.setUp(18, A, 0); t.gs().fp[16][0] = 199; }, ORDER_REFIT},
      {"below half firepower", [](FleetTest& t) { t.setUp(18, A, 0); t.gs().fp[14][0] = 19; }, ORDER_REFIT},
      {"totals of 0 are skipped",
       [](FleetTest& t) {
         t.setUp(18, A, 0);
         for (int p : {14, 15, 16, 17}) t.gs().fp[p][0] = 0;
       },
       3},
      {"class 5 stays", [](FleetTest& t) { t.setUp(18, A, 0); t.gs().fp[14][0] = 0; t.gs().fp[4][0] = 5; }, 3},
  };
  for (const Case& c : cases) {
    SetUp();
    gs().fp[6][0] = 3;
    gs().fp[7][0] = 1;
    c.setup(*this);
    succeedFlagship(gs(), 1);
    EXPECT_EQ(gs().fp[6][0], c.order) << c.name;
    if (c.order == ORDER_REFIT) {
      EXPECT_EQ(gs().fp[7][0], 3) << c.name;
      EXPECT_EQ(gs().fp[31][0], 1) << c.name;  // the order before it is on the stack
      EXPECT_EQ(gs().fp[32][0], 1) << c.name;
    }
  }
}

TEST_F(FleetTest, AnotherComputerFleetTakesOverTheMission) {
  gs().fp[4][0] = 2;
  gs().fp[5][0] = 1;
  gs().fp[6][0] = 2;
  gs().fp[7][0] = 4;
  gs().fp[8][0] = 17;
  gs().fp[9][0] = 18;
  gs().fp[21][0] = 5;
  gs().fp[0][4] = 1;  // fleet 2: computer, same class, no order
  gs().fp[4][4] = 2;
  withdrawFleet(gs(), 1);
  EXPECT_EQ(gs().fp[6][0], ORDER_REFIT);
  EXPECT_EQ(gs().fp[7][0], 2);
  EXPECT_EQ(gs().fp[32][0], 4);
  EXPECT_EQ(gs().fp[5][4], 1);
  EXPECT_EQ(gs().fp[8][4], 17);
  EXPECT_EQ(gs().fp[9][4], 18);
  EXPECT_EQ(gs().fp[21][4], 5);
  EXPECT_EQ(gs().fp[6][4], 0);

  // Already refitting: nothing again.
  gs().fp[8][0] = 1;
  withdrawFleet(gs(), 1);
  EXPECT_EQ(gs().fp[31][0], 1);
  EXPECT_EQ(gs().fp[8][4], 17);
}

TEST_F(FleetTest, OrderStackKeepsItsNewestEntriesWithinTheSavedParameters) {
  gs().fp[40][7] = 99;  // another slot's data is untouched
  for (int k = 1; k <= 25; ++k) {
    gs().fp[6][0] = static_cast<i16>(k + 100);
    pushFleetOrder(gs(), 0);
  }
  // 24 orders were pushed below the current one (the first push had no previous order);
  // the stack holds the newest 18 of them in parameters 32..49, the oldest six are gone.
  EXPECT_EQ(gs().fp[31][0], 18);
  EXPECT_EQ(gs().fp.size(), static_cast<std::size_t>(FLEET_PARAMS));
  EXPECT_EQ(gs().fp[32][0], 107);
  EXPECT_EQ(gs().fp[49][0], 124);
  EXPECT_EQ(gs().fp[40][7], 99);
  EXPECT_EQ(gs().fp[7][0], 125);
  gs().fp[6][0] = 0;
  for (int k = 125; k >= 107; --k) {
    popFleetOrder(gs(), 0);
    EXPECT_EQ(gs().fp[6][0], k);
  }
  EXPECT_EQ(gs().fp[7][0], 0);
  EXPECT_EQ(gs().fp[31][0], 0);
  popFleetOrder(gs(), 0);  // empty: stays empty
  EXPECT_EQ(gs().fp[6][0], 0);
  EXPECT_EQ(gs().fp[31][0], 0);

  // A depth beyond the room (damaged data) is taken as a full stack.
  gs().fp[31][0] = 300;
  gs().fp[49][0] = 3;
  popFleetOrder(gs(), 0);
  EXPECT_EQ(gs().fp[7][0], 3);
  EXPECT_EQ(gs().fp[31][0], 17);
  pushFleetOrder(gs(), 500);  // a slot off the table does nothing
}

TEST_F(FleetTest, StationPoint) {
  // One hex ahead is the neighbour in the heading's direction, on rows of both parities.
  for (int h = 0; h < 6; ++h) {
    for (int row : {20, 21}) {
      int col = 20, r = row;
      stepHex(col, r, h);
      EXPECT_EQ(stationPoint(gs(), 1, 20, row, 1, 0, h), (HexPoint{col, r})) << h << " " << row;
    }
  }
  EXPECT_EQ(stationPoint(gs(), 1, 20, 20, 0, 0, 3), (HexPoint{20, 20}));
  EXPECT_EQ(stationPoint(gs(), 1, 20, 20, -2, 0, 2), (HexPoint{18, 20}));  // astern
  EXPECT_EQ(stationPoint(gs(), 1, 20, 20, 0, 1, 2), (HexPoint{19, 19}));   // to the left
  EXPECT_EQ(stationPoint(gs(), 1, 20, 21, 0, 1, 2), (HexPoint{21, 20}));
  // Limited to 100 before turning, then to the map.
  EXPECT_EQ(stationPoint(gs(), 1, 40, 20, 500, 0, 2), (HexPoint{MAX_COL, 20}));
  EXPECT_EQ(stationPoint(gs(), 1, 40, 40, 0, -300, 2), (HexPoint{40, MAX_ROW}));
  EXPECT_EQ(stationPoint(gs(), 1, 3, 3, -100, 0, 2), (HexPoint{0, 3}));
  EXPECT_EQ(gs().fp[8][1], 0);
  EXPECT_EQ(gs().fp[9][1], 3);
}

TEST_F(FleetTest, ControlChangeTouchesOnlyTheFleet) {
  gs().selUnit = A;
  gs().uiMode = UI_UNIT_SELECTED;
  orderFleetControl(gs(), host, true);
  for (int s : {0, 1, 2, 3}) {
    EXPECT_EQ(gs().fp[0][s], 1) << s;
    EXPECT_EQ(gs().up[26][slotUnit(gs(), s)], 1) << s;
    EXPECT_EQ(gs().up[27][slotUnit(gs(), s)], 1) << s;
  }
  EXPECT_EQ(gs().fp[0][4], 0);
  EXPECT_EQ(gs().up[26][E], 0);
  EXPECT_EQ(gs().uiMode, UI_IDLE);
  EXPECT_FALSE(gs().screen.orderMenus.order.popup1move.enabled);  // the reduced menu
  EXPECT_EQ(host.popups.size(), 1u);

  orderFleetControl(gs(), host, false);
  EXPECT_EQ(gs().fp[0][3], 0);
  EXPECT_EQ(gs().up[26][D], 0);

  // A ship in no slot changes nothing (slot 0 is another fleet's).
  gs().fp[3][4] = 0;
  gs().selUnit = E;
  orderFleetControl(gs(), host, true);
  EXPECT_EQ(gs().fp[0][0], 0);
}

TEST_F(FleetTest, SuccessionForEveryFleetOfThePhaseSide) {
  setUp(12, A, 1);
  setUp(12, E, 1);
  succeedFlagships(gs());
  EXPECT_EQ(flagship(), B);
  EXPECT_EQ(gs().fp[3][4], E + 1);  // alone: nobody to take over
}

}  // namespace
}  // namespace volcane::testing_orders

namespace volcane::testing_orders {
namespace {

TEST_F(OrdersTest, FleetMoveTakesTheMembersToTheirStations) {
  // SPEY leads TAY, whose station is one hex astern; the enemy is far away.
  moveShip(EMS, 40, 40);
  moveShip(ODER, 42, 40);
  moveShip(TAY, 4, 4);
  gs().fp[25][1] = -1;
  gs().fp[26][1] = 0;
  setUp(29, SPEY, 2);
  setUp(29, TAY, 2);
  setUp(8, TAY, 6);  // speed
  gs().selUnit = SPEY;
  gs().uiMode = UI_UNIT_SELECTED;
  orderFleetMove(gs(), host);
  ASSERT_EQ(gs().uiMode, UI_FLEET_MOVE);
  ASSERT_GT(gs().markLayer[4][8], 0);
  hover(8, 4);
  cellMouseDown(gs(), host, 0, MOUSE_LEFT);

  EXPECT_EQ(host.choices.back().caption, "第 1艦隊の艦隊機動");
  EXPECT_EQ(gs().uiMode, UI_UNIT_SELECTED);
  EXPECT_EQ(gs().selUnit, SPEY);
  EXPECT_EQ(gs().messageBusy, 0);
  EXPECT_EQ(gs().rangeOverlayShown, NO);
  EXPECT_EQ(gs().up[0][SPEY], 8);
  EXPECT_EQ(gs().up[1][SPEY], 4);
  const HexPoint station = stationPoint(gs(), 1, 8, 4, -1, 0, gs().up[29][SPEY]);
  EXPECT_EQ(gs().up[0][TAY], station.col);
  EXPECT_EQ(gs().up[1][TAY], station.row);
  for (int u : {SPEY, TAY, DEE}) EXPECT_EQ(gs().umap[gs().up[1][u]][gs().up[0][u]], u + 1);
}

}  // namespace
}  // namespace volcane::testing_orders

namespace volcane::testing_orders {
namespace {

TEST_F(OrdersTest, WithdrawalInSide1sPhaseLeavesSide0sSlotsAlone) {
  // Side 1's fleets are numbered 1 and 5: "fleet 2" has no flagship slot, which the slot
  // procedures answer with slot 0, a slot of side 0 that looks free for the mission.
  gs().phaseSide = 1;
  gs().fp[2][52] = 0;
  gs().fp[1][52] = 5;
  gs().fp[8][51] = 33;
  gs().fp[0][0] = 1;
  withdrawFleet(gs(), 1);
  EXPECT_EQ(gs().fp[6][51], ORDER_REFIT);
  EXPECT_EQ(gs().fp[8][0], 0);
  EXPECT_EQ(gs().fp[6][0], 0);
}

}  // namespace
}  // namespace volcane::testing_orders

namespace volcane::testing_orders {
namespace {

TEST_F(OrdersTest, SuccessionOfAFleetSide1LacksLeavesSide0Alone) {
  gs().phaseSide = 1;
  gs().fp[1][51] = gs().fp[1][52] = 2;  // side 1 has only fleet 2; side 0's slot 0 is fleet 1
  setUp(12, SPEY, 1);
  EXPECT_EQ(succeedFlagship(gs(), 1), NO);
  EXPECT_EQ(gs().fp[3][0], SPEY + 1);
  EXPECT_EQ(gs().fp[3][1], TAY + 1);
}

}  // namespace
}  // namespace volcane::testing_orders
