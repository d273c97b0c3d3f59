// Port routing on an open sea with hand-placed ports: which ships need a port, the booking
// schedule, ships sent and making room, the service in port, and stepping aside.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../movement/movement_fixture.h"
#include "computer/port_routing.h"

using namespace volcane;
using namespace volcane::movetest;

namespace {

constexpr int NEAR = 0, FAR = 1, THIRD = 2;
constexpr int ENEMY = 51;
constexpr int NEVER = 255;

class PortRoutingTest : public MovementTest {
 protected:
  void SetUp() override {
    MovementTest::SetUp();
    gs().turnNo = 3;
    gs().autoSupply = {YES, YES};
  }

  // Port k of side 0 at (col, row), on a hex of port terrain.
  void port(int k, int col, int row) {
    land(col, row);
    gs().portX[k][0] = static_cast<i16>(col);
    gs().portY[k][0] = static_cast<i16>(row);
    if (gs().portCount[0] <= k) gs().portCount[0] = static_cast<i16>(k + 1);
  }

  // A ship of side 0 in a fleet slot of its own, speed 8, 12 AP, durability 20, with damage.
  void ship(int u, int col, int row, int damage) {
    addShip(u, col, row);
    gameState& g = gs();
    g.up[7][u] = 20;
    g.up[10][u] = static_cast<i16>(damage);
    g.fp[1][u] = static_cast<i16>(u + 1);
    g.fp[2][u] = 0;
    g.fp[3][u] = static_cast<i16>(u + 1);
    g.fp[13][u] = 1;
  }

  int booked(int turn, int k) const { return holder->portSchedule[turn][k] - 1; }
  std::vector<int> schedule(int k, int from, int to) const {
    std::vector<int> out;
    for (int t = from; t <= to; ++t) out.push_back(booked(t, k));
    return out;
  }

  // One phase of side 0 as the computer's driver runs it: AP refilled, then the routing.
  int routePhase() {
    for (int u : {NEAR, FAR, THIRD}) {
      gs().up[16][u] = 0;
      gs().up[21][u] = 12;
      gs().up[38][u] = 0;
    }
    const int n = planPortVisits(gs());
    sendShipsToPort(gs(), host, n);
    return n;
  }
};

TEST_F(PortRoutingTest, ARangeEntersOnlyThePortsItIsGiven) {
  port(0, 12, 10);
  land(10, 12);
  ship(NEAR, 10, 10, 0);
  buildMoveBlocks(gs(), 1);
  markMoveRange(gs(), NEAR, 5);
  EXPECT_EQ(mark(12, 10), 0);  // the user's range never enters port terrain
  const HexEntry open[] = {{12, 10}};
  markMoveRange(gs(), NEAR, 5, open);
  EXPECT_EQ(mark(12, 10), 2);
  EXPECT_EQ(mark(10, 12), 0);
  EXPECT_EQ(mark(13, 10), 3);  // the open port can be passed, like open sea

  // Next to the ship, after the blocks of a move: one move into the port.
  buildMoveBlocks(gs(), 1);
  gs().up[0][NEAR] = 11;
  gs().umap[10][10] = 0;
  gs().umap[10][11] = NEAR + 1;
  markMoveRange(gs(), NEAR, 1, open);
  EXPECT_EQ(mark(12, 10), 1);

  // A ship standing in the port still closes it where own ships block.
  ship(FAR, 12, 10, 0);
  buildMoveBlocks(gs(), 1);
  markMoveRange(gs(), NEAR, 5, open);
  EXPECT_EQ(mark(12, 10), 0);
}

TEST_F(PortRoutingTest, CrippledShipsAreServedInTheOrderTheyArrive) {
  // The near ship arrives in this turn, the far one (12 hexes at speed 8) in the next: the
  // far one waits the near one's two turns whichever of them is planned first.
  for (bool nearFirst : {true, false}) {
    SetUp();
    port(0, 20, 20);
    const int nearShip = nearFirst ? NEAR : FAR, farShip = nearFirst ? FAR : NEAR;
    ship(nearShip, 17, 20, 10);
    ship(farShip, 32, 20, 10);
    ASSERT_EQ(planPortVisits(gs()), 2);
    EXPECT_EQ(schedule(0, 2, 8), (std::vector<int>{-1, nearShip, nearShip, farShip, farShip, -1, -1}))
        << nearFirst;
    EXPECT_EQ(gs().up[32][nearShip], 0);
    EXPECT_EQ(gs().up[32][farShip], 0);
    const int farRow = nearFirst ? 1 : 0;
    EXPECT_EQ(gs().portCandidates[farRow][0], farShip + 1);
  }
}

TEST_F(PortRoutingTest, EachShipBooksThePortThatServesItEarliest) {
  port(0, 20, 20);
  port(1, 26, 20);
  ship(NEAR, 17, 20, 10);   // 3 hexes from port 0, 9 from port 1: both in this turn
  ship(FAR, 23, 20, 10);    // 3 hexes from either; port 0 is taken in turns 3 and 4
  ship(THIRD, 16, 20, 16);  // damage 16: four turns in port
  ASSERT_EQ(planPortVisits(gs()), 3);
  EXPECT_EQ(gs().portCandidates[0][1], 3);
  EXPECT_EQ(gs().portCandidates[0][2], 4);  // 9 hexes at speed 8: next turn
  EXPECT_EQ(gs().portCandidates[1][1], 5);
  EXPECT_EQ(gs().portCandidates[1][2], 3);
  EXPECT_EQ(gs().up[32][NEAR], 0);
  EXPECT_EQ(gs().up[32][FAR], 1);
  EXPECT_EQ(schedule(0, 3, 9), (std::vector<int>{NEAR, NEAR, THIRD, THIRD, THIRD, THIRD, -1}));
  EXPECT_EQ(schedule(1, 3, 5), (std::vector<int>{FAR, FAR, -1}));
}

TEST_F(PortRoutingTest, AShipInPortKeepsItsPlace) {
  port(0, 2, 2);
  port(1, 30, 30);
  ship(NEAR, 30, 30, 10);  // in port 1, crippled: two turns of repair
  ship(FAR, 27, 30, 10);   // port 1 is near but booked for two turns; port 0 is farther
  ASSERT_EQ(planPortVisits(gs()), 2);
  EXPECT_EQ(gs().up[32][NEAR], 1);
  EXPECT_EQ(schedule(1, 3, 6), (std::vector<int>{NEAR, NEAR, FAR, FAR}));

  // Sent: the ship in port is repaired where it stands; the other one is repaired at sea as
  // far as it can be and waits, as no path ends on the occupied port.
  gs().up[41][FAR] = 1;
  gs().up[42][FAR] = 5;
  sendShipsToPort(gs(), host, 2);
  EXPECT_TRUE(at(NEAR, 30, 30));
  EXPECT_EQ(gs().up[10][NEAR], 5);
  EXPECT_EQ(gs().up[16][NEAR], 1);
  EXPECT_EQ(gs().up[10][FAR], 9);
  EXPECT_TRUE(at(FAR, 27, 30));
  EXPECT_EQ(gs().umap[30][30], NEAR + 1);
}

TEST_F(PortRoutingTest, WhichShipsNeedAPort) {
  port(0, 20, 20);
  struct Case {
    int damage, computer, capacity, shells;
    bool candidate;
  } cases[] = {
      {10, 0, 0, 0, true},     // crippled
      {9, 0, 0, 0, false},     // damaged, still fit
      {0, 1, 10, 1, true},     // the computer's ship nearly out of shells
      {0, 0, 10, 1, false},    // a user's ship is not sent for shells
      {0, 1, 10, 2, false},    // 20 percent is enough
      {0, 1, 0, 0, false},     // carries no main guns: never short of shells
  };
  for (const Case& c : cases) {
    SetUp();
    port(0, 20, 20);
    ship(NEAR, 10, 10, c.damage);
    gs().up[26][NEAR] = static_cast<i16>(c.computer);
    gs().up[14][NEAR] = static_cast<i16>(c.capacity);
    gs().up[18][NEAR] = static_cast<i16>(c.shells);
    EXPECT_EQ(planPortVisits(gs()), c.candidate ? 1 : 0)
        << c.damage << " " << c.computer << " " << c.capacity << " " << c.shells;
  }
}

TEST_F(PortRoutingTest, PortsThatCannotServeAreNeverBooked) {
  // An enemy on port 0 and port 1 off the map: the ship books port 2 although it is farther.
  port(0, 20, 20);
  port(2, 30, 20);
  gs().portCount[0] = 3;
  gs().portX[1][0] = 60;
  gs().portY[1][0] = 20;
  addShip(ENEMY, 20, 20);
  ship(NEAR, 17, 20, 10);
  ASSERT_EQ(planPortVisits(gs()), 1);
  EXPECT_EQ(gs().portCandidates[0][1], NEVER);
  EXPECT_EQ(gs().portCandidates[0][2], NEVER);
  EXPECT_EQ(gs().portCandidates[0][3], 4);
  EXPECT_EQ(gs().up[32][NEAR], 2);
  EXPECT_EQ(booked(3, 0), -1);

  // A ship that makes no way reaches no port: counted, given port 0, booked nowhere.
  gs().up[11][NEAR] = 8;
  gs().up[32][NEAR] = 7;
  ASSERT_EQ(planPortVisits(gs()), 1);
  EXPECT_EQ(gs().portCandidates[0][3], NEVER);
  EXPECT_EQ(gs().up[32][NEAR], 0);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(schedule(k, 0, 49), std::vector<int>(50, -1)) << k;
  sendShipsToPort(gs(), host, 1);
  EXPECT_TRUE(at(NEAR, 17, 20));

  // A side without ports plans nothing and leaves the last plan alone.
  gs().portSchedule[5][0] = 9;
  gs().portCount[0] = 0;
  EXPECT_EQ(planPortVisits(gs()), 0);
  EXPECT_EQ(gs().portSchedule[5][0], 9);
  sendShipsToPort(gs(), host, 1);
}

TEST_F(PortRoutingTest, ACrippledShipReachesItsPortAndIsRepairedThere) {
  port(0, 20, 20);
  land(19, 20);  // the port lies on a coast
  land(19, 19);
  land(19, 21);
  ship(NEAR, 40, 20, 14);
  int phases = 0;
  while (!at(NEAR, 20, 20) && phases < 6) {
    routePhase();
    ++phases;
  }
  ASSERT_TRUE(at(NEAR, 20, 20)) << "stopped at " << gs().up[0][NEAR] << "," << gs().up[1][NEAR];
  EXPECT_EQ(phases, 3);  // 20 hexes at 8 a phase
  EXPECT_EQ(gs().umap[20][20], NEAR + 1);
  EXPECT_EQ(gs().up[10][NEAR], 9);  // served on arrival

  routePhase();  // no longer crippled: only the service in port
  EXPECT_EQ(gs().up[10][NEAR], 4);
  EXPECT_TRUE(at(NEAR, 20, 20));
}

TEST_F(PortRoutingTest, AShipSentToPortLaysSmokeInClearWeather) {
  for (int weather : {1, 2}) {
    SetUp();
    gs().weather = static_cast<i16>(weather);
    port(0, 20, 20);
    ship(NEAR, 10, 20, 10);
    routePhase();
    EXPECT_TRUE(at(NEAR, 18, 20)) << weather;  // 8 hexes of the 10
    EXPECT_EQ(gs().up[51][NEAR], weather == 1 ? 1 : 0);
    EXPECT_EQ(gs().smokemap[20][12] > 0, weather == 1) << weather;
  }
}

TEST_F(PortRoutingTest, AShipDoneInPortMakesRoomOnlyWhenAShipNeedsThePort) {
  port(0, 20, 20);
  ship(NEAR, 20, 20, 0);   // repaired and supplied
  ship(FAR, 14, 20, 10);
  ship(THIRD, 30, 30, 3);
  gs().up[10][FAR] = 0;    // nobody needs a port yet
  EXPECT_EQ(routePhase(), 0);
  EXPECT_TRUE(at(NEAR, 20, 20));

  gs().up[10][FAR] = 10;
  EXPECT_EQ(routePhase(), 1);
  EXPECT_FALSE(at(NEAR, 20, 20));
  EXPECT_EQ(hexDistance(gs().up[0][NEAR], gs().up[1][NEAR], 20, 20), 1);
  EXPECT_TRUE(at(FAR, 20, 20));  // 6 hexes: in port in one move, and repaired there
  EXPECT_EQ(gs().up[10][FAR], 5);
}

TEST_F(PortRoutingTest, WithoutCandidatesOnlyTheShipsInPortAreServed) {
  port(0, 20, 20);
  port(1, 30, 20);
  port(2, 40, 20);
  ship(NEAR, 20, 20, 3);     // damaged: repaired
  ship(FAR, 30, 20, 0);      // short of shells: supplied
  gs().up[14][FAR] = 10;
  gs().up[18][FAR] = 5;
  ship(THIRD, 40, 20, 0);    // finished: left alone
  gs().up[14][THIRD] = 10;
  gs().up[16][THIRD] = 1;
  sendShipsToPort(gs(), host, planPortVisits(gs()));
  EXPECT_EQ(gs().up[10][NEAR], 0);
  EXPECT_EQ(gs().up[18][FAR], 10);
  EXPECT_EQ(gs().up[18][THIRD], 0);
  EXPECT_TRUE(at(FAR, 30, 20));
}

TEST_F(PortRoutingTest, ClearingAHexMovesTheBlockersFirst) {
  // A ship in a pocket of land whose only way out holds an own ship: with AP for one hex the
  // occupant has no free hex, so the ship in the way steps aside first, then the occupant.
  struct Case {
    int incoming;
    bool moved;
  } cases[] = {{THIRD, true}, {FAR, false}};
  for (const Case& c : cases) {
    SetUp();
    for (int dir = 0; dir < 5; ++dir) {
      int col = 20, row = 20;
      stepHex(col, row, dir);
      land(col, row);
    }
    int outCol = 20, outRow = 20;
    stepHex(outCol, outRow, 5);
    ship(NEAR, 20, 20, 0);
    gs().up[21][NEAR] = 1;
    ship(FAR, outCol, outRow, 0);
    clearPortHex(gs(), host, c.incoming, NEAR);
    EXPECT_EQ(at(NEAR, outCol, outRow), c.moved) << c.incoming;
    EXPECT_EQ(at(FAR, outCol, outRow), !c.moved) << c.incoming;
    EXPECT_EQ(gs().umap[20][20] == 0, c.moved) << c.incoming;
  }

  // A ship whose move cost is 0 cannot move, and nothing divides by its cost.
  SetUp();
  ship(NEAR, 20, 20, 0);
  gs().up[23][NEAR] = 0;
  clearPortHex(gs(), host, -1, NEAR);
  EXPECT_TRUE(at(NEAR, 20, 20));
}

}  // namespace
