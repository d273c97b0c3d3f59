// Supply and repair of one ship, in an own port and at sea: amounts, limits, speed loss, the
// end of the ship's orders, the records and the messages with their exact texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../movement/movement_fixture.h"
#include "logistics/supply_repair.h"
#include "orders/order_menu.h"
#include "state/event_records.h"

using namespace volcane;
using namespace volcane::movetest;

namespace {

constexpr int SHIP = 0;
constexpr int PORT_COL = 20, PORT_ROW = 20;
const std::string CAPTION = "艦0  ";  // the short name "艦0 " and one blank

class SupplyRepairTest : public MovementTest {
 protected:
  void SetUp() override {
    MovementTest::SetUp();
    gameState& g = gs();
    land(PORT_COL, PORT_ROW);
    g.portCount = {1, 0};
    g.portX[0][0] = PORT_COL;
    g.portY[0][0] = PORT_ROW;
  }

  // A ship of durability `durability` and speed 9 with `damage`, in port or at sea.
  void place(bool inPort, int durability, int damage) {
    if (inPort) {
      addShip(SHIP, PORT_COL, PORT_ROW);
    } else {
      addShip(SHIP, 30, 30);
    }
    gameState& g = gs();
    g.up[7][SHIP] = static_cast<i16>(durability);
    g.up[8][SHIP] = 9;
    g.up[10][SHIP] = static_cast<i16>(damage);
  }

  int up(int param) const { return holder->up[param][SHIP]; }
  void set(int param, int value) { holder->up[param][SHIP] = static_cast<i16>(value); }

  std::vector<std::string> messages() const {
    return {holder->comMsgLines.begin(), holder->comMsgLines.begin() + holder->comMsgCount};
  }
  static std::string line(const std::string& text) { return CAPTION + "  " + text; }
};

TEST_F(SupplyRepairTest, PortRepairTakesFivePointsAndEndsTheOrders) {
  place(true, 40, 7);
  set(41, 7);
  repairShip(gs(), host, SHIP);
  EXPECT_EQ(up(10), 2);
  EXPECT_EQ(up(41), 2);  // never more left to repair at sea than the damage
  EXPECT_EQ(up(21), 0);
  EXPECT_EQ(up(16), 1);
  EXPECT_EQ(up(38), 0);
  ASSERT_FALSE(gs().eventLog.empty());
  EXPECT_EQ(gs().eventLog.back(), (EventRecord{EVENT_PORT_REPAIR, SHIP, PORT_COL, PORT_ROW}));

  repairShip(gs(), host, SHIP);  // finished: nothing at all
  EXPECT_EQ(up(10), 2);

  set(16, 0);  // the next phase
  set(21, 12);
  repairShip(gs(), host, SHIP);
  EXPECT_EQ(up(10), 0);
  EXPECT_EQ(up(41), 0);
  EXPECT_EQ(messages(), (std::vector<std::string>{line("修理しました ( 5)"), line("修理しました ( 2)")}));
}

TEST_F(SupplyRepairTest, EmergencyRepairAtSeaIsLimitedAndMadeOncePerPhase) {
  place(false, 40, 6);
  set(41, 2);
  set(42, 10);
  repairShip(gs(), host, SHIP);
  EXPECT_EQ(up(10), 4);
  EXPECT_EQ(up(41), 0);
  EXPECT_EQ(up(42), 8);
  EXPECT_EQ(up(38), 1);
  EXPECT_EQ(up(21), 12);  // costs no AP and the ship goes on
  EXPECT_EQ(up(16), 0);
  EXPECT_EQ(gs().eventLog.back(), (EventRecord{EVENT_EMERGENCY_REPAIR, SHIP, 30, 30}));

  set(41, 4);  // repairable damage again, but the phase's repair is made
  repairShip(gs(), host, SHIP);
  EXPECT_EQ(up(10), 4);
  EXPECT_EQ(messages(), (std::vector<std::string>{line("応急修理しました ( 2)")}));

  // Without materials or repairable damage no repair is possible, and nothing is said.
  for (auto [repairable, materials] : {std::pair{0, 5}, std::pair{5, 0}}) {
    set(38, 0);
    set(41, repairable);
    set(42, materials);
    repairShip(gs(), host, SHIP);
    EXPECT_EQ(up(10), 4);
    EXPECT_EQ(up(38), 0);
  }
  EXPECT_EQ(messages().size(), 1u);
}

TEST_F(SupplyRepairTest, ACrippledShipRepairedFitAgainIsAnnouncedToItsUser) {
  struct Case {
    bool inPort;
    int controller;
    int damageAfter, lossAfter;
    bool announced;
  } cases[] = {
      {true, YES, 5, 0, true},   // port: 5 points, damage a quarter, no loss
      {true, NO, 5, 0, false},   // the computer's side is not told
      {false, YES, 7, 3, true},  // at sea at most 3: 7 left, above a third, a third lost
  };
  for (const Case& c : cases) {
    SetUp();
    place(c.inPort, 20, 10);
    set(11, 3);
    set(41, 10);
    set(42, 10);
    gs().controller[0] = static_cast<i16>(c.controller);
    repairShip(gs(), host, SHIP);
    EXPECT_EQ(up(10), c.damageAfter) << c.inPort;
    EXPECT_EQ(up(11), c.lossAfter) << c.inPort;
    std::vector<std::string> expected{
        line(c.inPort ? "修理しました ( 5)" : "応急修理しました ( 3)")};
    if (c.announced) expected.push_back(CAPTION + "  " + " " + CAPTION + " は戦闘可能になりました ");
    EXPECT_EQ(messages(), expected) << c.inPort << c.controller;
  }
}

TEST_F(SupplyRepairTest, SpeedLossFollowsTheDamageLeft) {
  struct Case {
    int durability, damage, lossBefore, lossAfter;
  } cases[] = {
      {20, 19, 6, 6},  // 14 left: above two thirds, (9 \ 3) x 2
      {20, 15, 6, 3},  // 10 left: above a third
      {21, 12, 5, 5},  // 7 left: exactly a third keeps the loss
      {21, 11, 5, 0},  // 6 left: below a third
  };
  for (const Case& c : cases) {
    SetUp();
    place(true, c.durability, c.damage);
    set(11, c.lossBefore);
    repairShip(gs(), host, SHIP);
    EXPECT_EQ(up(11), c.lossAfter) << c.durability << "/" << c.damage;
  }
}

TEST_F(SupplyRepairTest, SupplyInPortFillsEverythingAndEndsTheOrders) {
  place(true, 31, 0);
  set(14, 40), set(18, 3);
  set(15, 8), set(19, 8);
  set(35, 20), set(36, 20);
  set(42, 30);  // more materials than a supply leaves
  supplyShip(gs(), host, SHIP);
  EXPECT_EQ(up(18), 40);
  EXPECT_EQ(up(19), 8);
  EXPECT_EQ(up(36), 20);
  EXPECT_EQ(up(42), 16);
  EXPECT_EQ(up(21), 0);
  EXPECT_EQ(up(16), 1);
  EXPECT_EQ(gs().eventLog.back(), (EventRecord{EVENT_SUPPLY, SHIP, PORT_COL, PORT_ROW}));
  EXPECT_EQ(messages(), (std::vector<std::string>{line("補給しました")}));
}

TEST_F(SupplyRepairTest, SupplyRefusals) {
  // Full of ammunition and torpedoes, only materials short: nothing is needed.
  place(true, 31, 0);
  set(14, 40), set(18, 40);
  set(42, 2);
  supplyShip(gs(), host, SHIP);
  EXPECT_EQ(up(42), 2);
  EXPECT_EQ(up(21), 12);
  EXPECT_EQ(messages(), (std::vector<std::string>{line("補給要求品はありません")}));

  // At sea.
  SetUp();
  place(false, 31, 0);
  set(14, 40), set(18, 3);
  supplyShip(gs(), host, SHIP);
  EXPECT_EQ(up(18), 3);
  EXPECT_EQ(messages(), (std::vector<std::string>{line("ここでは補給出来ません")}));

  // A port of the other side is no port for this ship.
  SetUp();
  gs().portCount = {0, 1};
  gs().portX[0][1] = PORT_COL;
  gs().portY[0][1] = PORT_ROW;
  place(true, 31, 0);
  set(14, 40), set(18, 3);
  supplyShip(gs(), host, SHIP);
  EXPECT_EQ(up(18), 3);

  // Finished or sunk: not a word.
  for (int param : {16, 12}) {
    SetUp();
    place(true, 31, 0);
    set(14, 40), set(18, 3);
    set(param, 1);
    supplyShip(gs(), host, SHIP);
    EXPECT_EQ(up(18), 3);
    EXPECT_TRUE(messages().empty()) << param;
  }
}

TEST_F(SupplyRepairTest, TheOrderMenuItemsActOnTheSelectedShip) {
  place(true, 40, 7);
  set(14, 40), set(18, 3);
  gs().selUnit = SHIP;
  orderRepair(gs(), host);
  EXPECT_EQ(up(10), 2);
  set(16, 0), set(21, 12);
  orderSupply(gs(), host);
  EXPECT_EQ(up(18), 40);
}

}  // namespace
