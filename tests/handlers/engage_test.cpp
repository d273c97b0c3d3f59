// The engage order and the single-ship manoeuvres it uses: approaching a target to weapon
// range, closing on the best target in sight and seeking the most telling contact.
#include <gtest/gtest.h>

#include <string>

#include "handlers_fixture.h"

using namespace volcane;
using namespace volcane::handlertest;

namespace {

constexpr int SHIP = 0;
constexpr int ENEMY = 60, ENEMY2 = 61;

// A computer ship at (10, 20) heading east and a seen enemy ten hexes east of it, listed as
// the only ship in sight.
class ApproachTest : public HandlersTest {
 protected:
  void SetUp() override {
    HandlersTest::SetUp();
    ship(SHIP, 10, 20);
    seenEnemy(ENEMY, 20, 20);
    shipsInView({{20, 20}});
  }
};

TEST_F(ApproachTest, TheShipStopsAtItsWeaponsRangeOrGoesAllTheWayWhenTheTargetIsNear) {
  struct Case {
    const char* what;
    int weapon, ap, mainRange, secondaryRange, endCol;
  };
  for (const Case c : {Case{"guns, too far for any hex at range", 0, 5, 3, 0, 15},
                       Case{"guns, the last hex at range 3", 0, 8, 3, 0, 17},
                       Case{"torpedoes stop two hexes off", 1, 9, 3, 0, 18},
                       Case{"secondary guns at range 4", 2, 8, 3, 4, 16},
                       Case{"the target within this move: to the end of the path", 0, 12, 3, 0, 19}}) {
    SCOPED_TRACE(c.what);
    SetUp();
    gs().torpedoRange = 4;  // the torpedo stop is two hexes whatever the range
    gs().up[21][SHIP] = static_cast<i16>(c.ap);
    gs().up[5][SHIP] = static_cast<i16>(c.mainRange);
    gs().up[33][SHIP] = static_cast<i16>(c.secondaryRange);
    approachTarget(gs(), host, SHIP, 0, c.weapon);
    EXPECT_TRUE(at(SHIP, c.endCol, 20)) << "at " << gs().up[0][SHIP] << "," << gs().up[1][SHIP];
    EXPECT_EQ(gs().up[53][SHIP], 1) << "marked as having closed on a target";
    expectOccupancyConsistent(c.what);
  }
}

TEST_F(ApproachTest, AWalledInTargetIsApproachedThroughTheFirstReachableHexAroundIt) {
  for (int dir = 0; dir < 6; ++dir) {
    const auto [c, r] = walk(20, 20, dir, 1);
    land(c, r);
  }
  approachTarget(gs(), host, SHIP, 0, 0);
  EXPECT_EQ(distance(SHIP, 20, 20), 2) << "within this move: on the hex chosen around the target";
  EXPECT_EQ(gs().up[53][SHIP], 1);
  expectOccupancyConsistent("after the approach");
}

TEST_F(ApproachTest, NoTargetEntryNoMove) {
  struct Case {
    const char* what;
    int entry;
  };
  for (const Case c : {Case{"entry past the list", 1}, Case{"negative entry", -1}, Case{"off-map hex", 0},
                       Case{"hex cost 0", 0}}) {
    SCOPED_TRACE(c.what);
    SetUp();
    const std::string what = c.what;
    if (what == "off-map hex") shipsInView({{70, 20}});
    if (what == "hex cost 0") gs().up[23][SHIP] = 0;
    approachTarget(gs(), host, SHIP, c.entry, 0);
    EXPECT_TRUE(at(SHIP, 10, 20));
    EXPECT_EQ(gs().up[21][SHIP], 12);
  }
}

TEST_F(ApproachTest, AnOwnShipOnTheEndHexStopsTheMoveShortOrIsMovedAside) {
  // Guns at range 3 with AP for 8 hexes: the move would end on (17, 20).
  gs().up[21][SHIP] = 8;
  ship(5, 17, 20, 0);  // cannot pay a hex: the move stops before it
  approachTarget(gs(), host, SHIP, 0, 0);
  EXPECT_TRUE(at(SHIP, 16, 20));
  EXPECT_TRUE(at(5, 17, 20));
  expectOccupancyConsistent("short of the blocker");

  SetUp();
  gs().up[21][SHIP] = 8;
  ship(5, 17, 20, 6);  // can move: it makes room
  approachTarget(gs(), host, SHIP, 0, 0);
  EXPECT_FALSE(at(5, 17, 20));
  EXPECT_EQ(distance(SHIP, 20, 20), 3);
  expectOccupancyConsistent("after the blocker made room");
}

// ---- Closing in and seeking --------------------------------------------------------------

class CloseInTest : public HandlersTest {
 protected:
  void SetUp() override {
    HandlersTest::SetUp();
    ship(SHIP, 20, 20, 12, 3);  // AP 12, an attack costs 4: 8 hexes to close in
  }
};

TEST_F(CloseInTest, ATorpedoCarrierRunsInToTwoHexesOfTheNearestSeenEnemy) {
  ship(SHIP, 20, 20, 12, 6);
  gs().up[15][SHIP] = 4;
  gs().up[19][SHIP] = 4;
  gs().up[17][SHIP] = 20;
  gs().torpedoRange = 5;      // 8 hexes to close in + 5: enemies nearer than 14 hexes
  seenEnemy(ENEMY, 34, 20);   // 14 hexes: too far for a torpedo run
  seenEnemy(ENEMY2, 20, 7);   // 13 hexes: more than the AP reach, so it stops 2 short
  closeIn(gs(), host, SHIP);
  EXPECT_EQ(distance(SHIP, 20, 7), 2);
  EXPECT_EQ(gs().up[53][SHIP], 1);
}

TEST_F(CloseInTest, AGunshipGoesForTheSturdiestShipInRangeOrElseTheFirstInSight) {
  seenEnemy(ENEMY, 20, 14);   // above, listed first
  seenEnemy(ENEMY2, 20, 26);  // below, sturdier
  gs().up[7][ENEMY2] = 300;

  closeIn(gs(), host, SHIP);  // neither within range 3: the first listed, reached this move
  EXPECT_EQ(distance(SHIP, 20, 14), 1);

  SetUp();
  ship(SHIP, 20, 20, 12, 6);
  seenEnemy(ENEMY, 20, 14);
  seenEnemy(ENEMY2, 20, 26);
  gs().up[7][ENEMY2] = 300;
  closeIn(gs(), host, SHIP);  // both within range 6: the sturdier
  EXPECT_GT(gs().up[1][SHIP], 20);
}

TEST_F(CloseInTest, AShipThatCannotFightOrSeesNothingStays) {
  struct Case {
    const char* what;
    int param, value;
  };
  for (const Case c : {Case{"nothing in sight", 0, 0}, Case{"crippled", 10, 50}, Case{"finished", 16, 1},
                       Case{"AP only for the attack", 21, 4}, Case{"no shells", 18, 0},
                       Case{"hex cost 0", 23, 0}}) {
    SCOPED_TRACE(c.what);
    SetUp();
    if (c.param != 0) {
      gs().up[c.param][SHIP] = static_cast<i16>(c.value);
      seenEnemy(ENEMY, 20, 14);
    }
    closeIn(gs(), host, SHIP);
    seekContact(gs(), host, SHIP);
    EXPECT_TRUE(at(SHIP, 20, 20));
    EXPECT_EQ(gs().up[53][SHIP], 0);
  }
}

TEST_F(CloseInTest, SeekingHeadsForTheMostTellingContact) {
  // Only a reported contact on the side's view, beyond this move: the ship goes to gun
  // range of it.
  gs().up[21][SHIP] = 8;
  gs().hexmap[10][20][0] = 6;
  seekContact(gs(), host, SHIP);
  EXPECT_EQ(distance(SHIP, 20, 10), 3);
  EXPECT_EQ(gs().contactLists[4][0][0], 20);
  EXPECT_EQ(gs().contactLists[4][1][0], 10);

  // A ship in sight comes before a contact on the view.
  SetUp();
  gs().hexmap[14][20][0] = 6;
  seenEnemy(ENEMY, 20, 27);
  seekContact(gs(), host, SHIP);
  EXPECT_GT(gs().up[1][SHIP], 20);
}

// ---- The engage order ------------------------------------------------------------------------

// Fleet 1 of side 0, flagship and member side by side, and a seen enemy within their guns.
class EngageTest : public HandlersTest {
 protected:
  void SetUp() override {
    HandlersTest::SetUp();
    ship(SHIP, 20, 20, 12, 4);
    ship(1, 18, 20, 12, 4);
    fleet(SHIP, {SHIP, 1});
    orders(SHIP, 1, 4, ORDER_ENGAGE);
    seenEnemy(ENEMY, 22, 18);
    gs().up[7][ENEMY] = 2000;  // survives the whole exchange
  }
};

TEST_F(EngageTest, EveryMemberThatCanFireFightsTheEnemyInSight) {
  EXPECT_EQ(runFleetOrder(gs(), host, SHIP), -1);
  EXPECT_LT(gs().up[21][SHIP], 12);
  EXPECT_LT(gs().up[21][1], 12);
  EXPECT_LT(gs().up[18][SHIP], 10) << "shells fired";
  EXPECT_LT(gs().up[18][1], 10);
  EXPECT_EQ(fp(6, SHIP), ORDER_ENGAGE);
  expectOccupancyConsistent("after the engagement");
}

TEST_F(EngageTest, AMemberInSmokeOrUnableToFireIsPassedOver) {
  struct Case {
    const char* what;
    int param, value;
  };
  for (const Case c : {Case{"in smoke", -1, 0}, Case{"crippled", 10, 50}, Case{"no ammunition", 18, 0},
                       Case{"sunk", 12, 1}}) {
    SCOPED_TRACE(c.what);
    SetUp();
    if (c.param < 0) {
      gs().smokemap[20][18] = 4;
    } else {
      gs().up[c.param][1] = static_cast<i16>(c.value);
      if (c.param == 12) gs().umap[20][18] = 0;
    }
    EXPECT_EQ(orderEngage(gs(), host, SHIP), -1);
    EXPECT_EQ(gs().up[21][1], 12);
    EXPECT_TRUE(at(1, 18, 20));
    EXPECT_LT(gs().up[21][SHIP], 12) << "the flagship still fights";
  }
}

TEST_F(EngageTest, AFleetWipedOutDoesNothing) {
  setFp(28, SHIP, 2);
  EXPECT_EQ(orderEngage(gs(), host, SHIP), -1);
  EXPECT_EQ(gs().up[21][SHIP], 12);
  EXPECT_EQ(gs().up[21][1], 12);
}

}  // namespace
