// The computer's fleet orders that move a fleet: keeping station, moving and transiting to
// a point, patrolling, evading, refitting, and the dispatch by order.
#include <gtest/gtest.h>

#include <string>

#include "handlers_fixture.h"
#include "units/fleets.h"

using namespace volcane;
using namespace volcane::handlertest;

namespace {

// FLAG and MEMBER serve as both unit slots and fleet slots: fleet() writes the i-th ship into
// fleet slot FLAG + i and stores unit + 1 in field 3, so fleet slot 0 names unit 0 and fleet slot
// 1 names unit 1.
constexpr int FLAG = 0, MEMBER = 1;
constexpr int ENEMY = 60;

// Fleet 1 of side 0: flagship at (10, 20) heading east, one member two hexes astern.
class FleetOrderTest : public HandlersTest {
 protected:
  // The member starts at (8, 20), two hexes astern of the flagship, which matches the offset of -2
  // that fleet() writes into field 25 for the second ship.
  void SetUp() override {
    HandlersTest::SetUp();
    ship(FLAG, 10, 20);
    ship(MEMBER, 8, 20);
    fleet(FLAG, {FLAG, MEMBER});
  }
};

// ---- Moving to a point ---------------------------------------------------------------------

TEST_F(FleetOrderTest, ArrivalPopsTheMoveAndTheMissionChoosesTheNextOrder) {
  // Each case pairs a mission number with the order that follows arrival: missions 1 and 2 keep
  // station, 3 patrols, and 4 and 7 engage.
  struct Case {
    int mission, next;
  };
  for (const Case c : {Case{1, ORDER_STATION}, Case{2, ORDER_STATION}, Case{3, ORDER_PATROL},
                       Case{4, ORDER_ENGAGE}, Case{7, ORDER_ENGAGE}}) {
    SCOPED_TRACE("mission " + std::to_string(c.mission));
    // SetUp runs again for each case so that no case inherits the positions or fleet fields left
    // by the one before.
    SetUp();
    orders(FLAG, 1, c.mission, ORDER_MOVE, 15, 20);
    setFp(7, FLAG, ORDER_PATROL);  // what the fleet did before it was sent

    // With AP 12 and hex cost 1, the five hexes to (15, 20) fit in one run. The run still returns
    // -1 and leaves the order at MOVE; arrival is only recognised by the next run.
    EXPECT_EQ(runFleetOrder(gs(), host, FLAG), -1);  // on its way
    EXPECT_TRUE(at(FLAG, 15, 20));
    EXPECT_EQ(fp(6, FLAG), ORDER_MOVE);
    // The member ends at (13, 20), which is the point less its two-hex station offset along the
    // row.
    EXPECT_EQ(distance(MEMBER, 13, 20), 0) << "the member follows to its station astern";

    // The second run finds the flagship on the point and returns 0. It replaces the move with the
    // mission's order and clears field 7.
    EXPECT_EQ(runFleetOrder(gs(), host, FLAG), 0);  // arrived
    EXPECT_EQ(fp(6, FLAG), c.next);
    EXPECT_EQ(fp(7, FLAG), 0) << "the order before the move was popped";
    expectOccupancyConsistent("after the move");
  }
}

// moveSteps reports 5 here, yet the flagship ends four hexes on at (14, 20), as the comment on
// speed 6 less 2 lost gives.
TEST_F(FleetOrderTest, AFarPointTakesAsManyHexesAsSpeedAndActionPointsAllow) {
  orders(FLAG, 1, 1, ORDER_MOVE, 40, 20);
  gs().up[8][FLAG] = 6;
  gs().up[11][FLAG] = 2;  // speed 6 less 2 lost: four hexes
  EXPECT_EQ(moveSteps(gs(), FLAG), 5);
  EXPECT_EQ(orderMove(gs(), host, FLAG), -1);
  EXPECT_TRUE(at(FLAG, 14, 20));

  // With AP 2 and hex cost 1, the next run is limited to two hexes, from (14, 20) to (16, 20),
  // below the four that speed would allow.
  gs().up[21][FLAG] = 2;  // AP for two hexes
  EXPECT_EQ(orderMove(gs(), host, FLAG), -1);
  EXPECT_TRUE(at(FLAG, 16, 20));
}

// For mission 5 the stop distance is the main gun range in field 5 plus 2, so 3 + 2 = 5. At five
// hexes the order turns to ENGAGE without a step and returns 0; at six the whole move is made and
// MOVE stays.
TEST_F(FleetOrderTest, AHunterStopsOnceThePointIsWithinGunRangePlusTwo) {
  gs().up[5][FLAG] = 3;
  orders(FLAG, 1, 5, ORDER_MOVE, 15, 20);  // five hexes off: within 3 + 2
  EXPECT_EQ(orderMove(gs(), host, FLAG), 0);
  EXPECT_TRUE(at(FLAG, 10, 20)) << "no move";
  EXPECT_EQ(fp(6, FLAG), ORDER_ENGAGE);

  orders(FLAG, 1, 5, ORDER_MOVE, 16, 20);  // six hexes off: it moves
  EXPECT_EQ(orderMove(gs(), host, FLAG), -1);
  EXPECT_TRUE(at(FLAG, 16, 20));
  EXPECT_EQ(fp(6, FLAG), ORDER_MOVE);
}

// An unseen enemy a few hexes off the flagship's course: the flagship sights it on the way
// and stops there.
class ContactTest : public FleetOrderTest {
 protected:
  // The enemy at (15, 18) sits two rows off the flagship's course along row 20, and the flagship's
  // field 20 is set to 2. The enemy is added with 0 AP and without the exposure flag.
  void SetUp() override {
    FleetOrderTest::SetUp();
    gs().up[20][FLAG] = 2;
    addShip(ENEMY, 15, 18, 0, 1, 0);
  }
};

// Class 7 is the scouting group. A fighting fleet under MOVE returns 0 and switches to ENGAGE at
// the sighting. Transit and scouts return -1 and keep their order.
TEST_F(ContactTest, ContactOnTheMoveEngagesUnlessInTransitOrAScout) {
  struct Case {
    const char* what;
    int fleetClass, order, result, orderAfter;
  };
  for (const Case c : {Case{"fighting fleet moving", 1, ORDER_MOVE, 0, ORDER_ENGAGE},
                       Case{"fighting fleet in transit", 1, ORDER_TRANSIT, -1, ORDER_TRANSIT},
                       Case{"scouting group moving", 7, ORDER_MOVE, -1, ORDER_MOVE}}) {
    SCOPED_TRACE(c.what);
    SetUp();
    orders(FLAG, c.fleetClass, 1, c.order, 30, 20);
    EXPECT_EQ(runFleetOrder(gs(), host, FLAG), c.result);
    // The flagship must stop strictly between columns 10 and 19, well short of its point at column
    // 30.
    EXPECT_GT(gs().up[0][FLAG], 10);
    EXPECT_LT(gs().up[0][FLAG], 19) << "stopped at the sighting";
    EXPECT_EQ(fp(6, FLAG), c.orderAfter);
    if (c.order == ORDER_TRANSIT) {
      // In transit the fleet keeps going in its next run.
      const int col = gs().up[0][FLAG];
      EXPECT_EQ(runFleetOrder(gs(), host, FLAG), -1);
      EXPECT_GT(gs().up[0][FLAG], col);
    }
    // A scout's members stay at their start because the run ends before the fleet closes up.
    if (c.fleetClass >= 7) {
      EXPECT_TRUE(at(MEMBER, 8, 20)) << "a scout ends its turn before the members follow";
    }
  }
}

// The loop does not call SetUp between cases, so it relies on each refused move changing nothing.
// The cases are: (0, 0) as an unset point, column 60 past the map, a negative row, and a hex whose
// six neighbours are land.
TEST_F(FleetOrderTest, AnUnreachableEmptyOrOffMapPointLeavesTheFlagshipWhereItIs) {
  // A point walled in by land.
  for (int dir = 0; dir < 6; ++dir) {
    const auto [c, r] = walk(30, 20, dir, 1);
    land(c, r);
  }
  struct Case {
    const char* what;
    int col, row;
  };
  for (const Case c : {Case{"walled in", 30, 20}, Case{"never set", 0, 0}, Case{"off the map", 60, 20},
                       Case{"negative row", 12, -3}}) {
    SCOPED_TRACE(c.what);
    orders(FLAG, 1, 1, ORDER_MOVE, c.col, c.row);
    EXPECT_EQ(orderMove(gs(), host, FLAG), -1);
    EXPECT_TRUE(at(FLAG, 10, 20));
    EXPECT_EQ(fp(6, FLAG), ORDER_MOVE);
  }
  expectOccupancyConsistent("after the refused moves");
}

// Cases: sunk (field 12), finished (field 16), AP 0 (field 21), hex cost 0 (field 23), and hex
// cost 13 against the default AP of 12. Each returns -1 and keeps MOVE.
TEST_F(FleetOrderTest, AFlagshipThatCannotMoveOnlyHasTheMembersCloseUp) {
  struct Case {
    const char* what;
    int param, value;
  };
  for (const Case c : {Case{"sunk", 12, 1}, Case{"finished", 16, 1}, Case{"no AP", 21, 0},
                       Case{"hex cost 0", 23, 0}, Case{"AP below the hex cost", 23, 13}}) {
    SCOPED_TRACE(c.what);
    SetUp();
    gs().up[c.param][FLAG] = static_cast<i16>(c.value);
    // umap is indexed row then column and holds unit + 1. A sunk ship's hex is emptied so that
    // occupancy matches its state.
    if (c.param == 12) gs().umap[20][10] = 0;
    orders(FLAG, 1, 1, ORDER_MOVE, 20, 20);
    EXPECT_EQ(orderMove(gs(), host, FLAG), -1);
    EXPECT_TRUE(at(FLAG, 10, 20));
    EXPECT_EQ(fp(6, FLAG), ORDER_MOVE);
  }
}

// The flagship is relocated by hand in three steps: clear its old umap entry, set column 14, and
// mark (14, 20). Keeping field 0 and umap in step is what expectOccupancyConsistent checks.
TEST_F(FleetOrderTest, AnOwnShipThatCannotMakeRoomIsAskedOnceAndTheMoveStopsShortOfIt) {
  // The flagship next to the point; on the point an own ship with AP for one hex, hemmed in
  // by land and the flagship, so that it cannot get away.
  gs().umap[20][10] = 0;
  gs().up[0][FLAG] = 14;
  gs().umap[20][14] = FLAG + 1;
  ship(5, 15, 20, 1);
  // Directions 0 to 4 are turned to land. The remaining neighbour of (15, 20) is the flagship's
  // hex, so ship 5, with AP for one hex, has nowhere to go.
  for (const int dir : {0, 1, 2, 3, 4}) {
    const auto [c, r] = walk(15, 20, dir, 1);
    land(c, r);
  }
  orders(FLAG, 1, 1, ORDER_MOVE, 15, 20);
  EXPECT_EQ(orderMove(gs(), host, FLAG), -1);
  EXPECT_TRUE(at(5, 15, 20));
  EXPECT_TRUE(at(FLAG, 14, 20)) << "the move stops short of the blocker";
  // The flagship's AP is untouched at 12, so no hex was paid for the refused step.
  EXPECT_EQ(gs().up[21][FLAG], 12);
  expectOccupancyConsistent("after the blocked move");
}

// With the default AP of 12 the ship on the point is able to move aside, and the flagship takes
// the point.
TEST_F(FleetOrderTest, AnOwnShipOnThePointIsMovedAsideOnce) {
  ship(5, 15, 20);
  orders(FLAG, 1, 1, ORDER_MOVE, 15, 20);
  EXPECT_EQ(orderMove(gs(), host, FLAG), -1);
  EXPECT_TRUE(at(FLAG, 15, 20)) << gs().up[0][FLAG] << "," << gs().up[1][FLAG];
  EXPECT_FALSE(at(5, 15, 20)) << gs().up[0][5] << "," << gs().up[1][5];
  expectOccupancyConsistent("after the blocker made room");
}

// ---- Keeping station -------------------------------------------------------------------------

TEST_F(FleetOrderTest, AFleetAwayFromHomeIsSentBackAndOneAtHomeStays) {
  // Fields 23 and 24 hold the home point (14, 20). From mission 5 the first run returns 0, resets
  // the mission to 1, saves STATION in field 7 and sets a MOVE to home.
  setFp(23, FLAG, 14);
  setFp(24, FLAG, 20);
  orders(FLAG, 1, 5, ORDER_STATION);
  EXPECT_EQ(runFleetOrder(gs(), host, FLAG), 0);
  EXPECT_EQ(fp(5, FLAG), 1) << "a hunter that returns home keeps station again";
  EXPECT_EQ(fp(6, FLAG), ORDER_MOVE);
  EXPECT_EQ(fp(7, FLAG), ORDER_STATION);
  EXPECT_EQ(fp(8, FLAG), 14);
  EXPECT_EQ(fp(9, FLAG), 20);

  // The runs go: move four hexes home (-1), arrive and pop back to STATION (0), then keep station
  // in place (-1) while the member closes to (12, 20).
  EXPECT_EQ(runFleetOrder(gs(), host, FLAG), -1);
  EXPECT_TRUE(at(FLAG, 14, 20));
  EXPECT_EQ(runFleetOrder(gs(), host, FLAG), 0);  // arrived: back to station keeping
  EXPECT_EQ(fp(6, FLAG), ORDER_STATION);

  EXPECT_EQ(runFleetOrder(gs(), host, FLAG), -1);
  EXPECT_EQ(fp(6, FLAG), ORDER_STATION);
  EXPECT_TRUE(at(FLAG, 14, 20));
  EXPECT_EQ(distance(MEMBER, 12, 20), 0);
}

// A home of (0, 0), a negative column or row 80 makes orderStation return -1 without switching to
// MOVE or moving.
TEST_F(FleetOrderTest, AHomeOffTheMapOrNeverSetSendsTheFleetNowhere) {
  for (const auto& [c, r] : {std::pair{0, 0}, std::pair{-5, 20}, std::pair{10, 80}}) {
    orders(FLAG, 1, 1, ORDER_STATION);
    setFp(23, FLAG, c);
    setFp(24, FLAG, r);
    EXPECT_EQ(orderStation(gs(), host, FLAG), -1);
    EXPECT_EQ(fp(6, FLAG), ORDER_STATION);
    EXPECT_TRUE(at(FLAG, 10, 20));
  }
}

// ---- Patrol ----------------------------------------------------------------------------------

TEST_F(FleetOrderTest, APatrolSailsToItsPointAndThenTurnsForTheOther) {
  // Fields 8 and 9 hold the patrol's current point and fields 10 and 11 the other end. AP 4
  // reaches (14, 20) exactly; on arrival the run returns 0 and swaps the ends, so field 8 becomes
  // 6 and field 10 becomes 14.
  orders(FLAG, 1, 3, ORDER_PATROL, 14, 20);
  setFp(10, FLAG, 6);
  setFp(11, FLAG, 20);
  gs().up[21][FLAG] = 4;
  EXPECT_EQ(orderPatrol(gs(), host, FLAG), 0) << "arrived";
  EXPECT_TRUE(at(FLAG, 14, 20));
  EXPECT_EQ(fp(8, FLAG), 6);
  EXPECT_EQ(fp(10, FLAG), 14);
  EXPECT_EQ(fp(6, FLAG), ORDER_PATROL);

  // A flagship already on its first point turns for the other before it moves.
  orders(FLAG, 1, 3, ORDER_PATROL, 14, 20);
  // Already standing on (14, 20), the flagship swaps ends first and heads for (18, 20). AP 2 takes
  // it to (16, 20), and the run returns -1.
  setFp(10, FLAG, 18);
  setFp(11, FLAG, 20);
  gs().up[21][FLAG] = 2;
  gs().up[16][FLAG] = 0;  // its first move had spent its AP and finished it
  EXPECT_EQ(orderPatrol(gs(), host, FLAG), -1);
  EXPECT_TRUE(at(FLAG, 16, 20));
  EXPECT_EQ(fp(8, FLAG), 18);
}

// Meeting the enemy on patrol returns 0, switches to EVADE and saves PATROL in field 7 for later.
TEST_F(ContactTest, APatrolThatMeetsTheEnemyTurnsAway) {
  orders(FLAG, 1, 3, ORDER_PATROL, 30, 20);
  setFp(10, FLAG, 5);
  setFp(11, FLAG, 20);
  EXPECT_EQ(orderPatrol(gs(), host, FLAG), 0);
  EXPECT_EQ(fp(6, FLAG), ORDER_EVADE);
  EXPECT_EQ(fp(7, FLAG), ORDER_PATROL);
}

// ---- Evading ---------------------------------------------------------------------------------

TEST_F(FleetOrderTest, EvadingSteersAwayFromTheStrongestEnemyInSight) {
  // dir is the expected escape direction. The flagship, with AP 3, must end three steps along it
  // and have field 29 set to it. The enemy with firepower 30 is the one evaded, not the one with
  // 10.
  struct Case {
    const char* what;
    int col, row, dir;
  };
  // The flagship stands at (20, 20), an even row.
  for (const Case c : {Case{"below, to the right", 24, 24, 0}, Case{"below, same column", 20, 22, 0},
                       Case{"below, to the left", 16, 24, 1}, Case{"above, to the right", 24, 16, 4},
                       Case{"same row, to the right", 24, 20, 4}, Case{"above, to the left", 16, 16, 3}}) {
    SCOPED_TRACE(c.what);
    SetUp();
    // The same three-step relocation as above moves the flagship to (20, 20), keeping umap
    // consistent.
    gs().umap[20][10] = 0;
    gs().up[0][FLAG] = 20;
    gs().umap[20][20] = FLAG + 1;
    gs().up[21][FLAG] = 3;
    seenEnemy(ENEMY, c.col, c.row, 30);
    seenEnemy(ENEMY + 1, 30, 30, 10);  // weaker, ignored
    shipsInView({{c.col, c.row}, {30, 30}});
    setFp(7, FLAG, ORDER_PATROL);
    orders(FLAG, 1, 1, ORDER_EVADE);
    EXPECT_EQ(orderEvade(gs(), host, FLAG), 0);
    const auto [ec, er] = walk(20, 20, c.dir, 3);
    EXPECT_TRUE(at(FLAG, ec, er)) << "at " << gs().up[0][FLAG] << "," << gs().up[1][FLAG];
    EXPECT_EQ(gs().up[29][FLAG], c.dir);
    // After the evasion, field 6 takes back the order saved in field 7.
    EXPECT_EQ(fp(6, FLAG), ORDER_PATROL) << "the order before the evasion returns";
  }
}

// With mission 7, the flagship moves two hexes (AP 2) in direction 3, which the test checks
// against an enemy placed at (14, 24).
TEST_F(FleetOrderTest, AConvoyFleesToTheLowerRightWhateverIsAfterIt) {
  gs().up[4][FLAG] = 5;  // the strength the convoy reads
  seenEnemy(ENEMY, 14, 24, 30);  // really lower right of it
  shipsInView({{14, 24}});
  gs().up[21][FLAG] = 2;
  orders(FLAG, 1, 7, ORDER_EVADE);
  EXPECT_EQ(orderEvade(gs(), host, FLAG), 0);
  const auto [c, r] = walk(10, 20, 3, 2);
  EXPECT_TRUE(at(FLAG, c, r));
}

// An enemy at (12, 16) sends the flagship in direction 4, up to five hexes with AP 5. Each case
// cuts this differently, and the expected order after depends on whether any step was taken.
TEST_F(FleetOrderTest, EvadingStopsBeforeTheEdgeLandOrAnEnemyAndNeverDividesByAZeroCost) {
  seenEnemy(ENEMY, 12, 16, 30);  // above, to the right: the flagship turns down-left (4)
  struct Case {
    const char* what;
    int steps;  // hexes the flagship gets down-left from (10, 20)
  };
  // stopAt gives the hex reached after the given number of steps in direction 4 from the start,
  // which is used both to place obstacles and to check the result.
  const auto stopAt = [&](int steps) { return walk(10, 20, 4, steps); };
  for (const Case c : {Case{"open sea", 5}, Case{"land ahead", 2}, Case{"an enemy ahead", 3},
                       Case{"own ship ahead is passed", 5}, Case{"map edge", 2},
                       Case{"hex cost 0", 0}}) {
    SCOPED_TRACE(c.what);
    SetUp();
    seenEnemy(ENEMY, 12, 16, 30);
    shipsInView({{12, 16}});
    gs().up[21][FLAG] = 5;
    const std::string what = c.what;
    if (what == "land ahead") {
      const auto [lc, lr] = stopAt(3);
      land(lc, lr);
    } else if (what == "an enemy ahead") {
      const auto [ec, er] = stopAt(4);
      addShip(ENEMY + 1, ec, er, 0, 1, 0);
    } else if (what == "own ship ahead is passed") {
      // The own ship has 0 AP, so it cannot make room; the case expects the flagship to pass it
      // and still make all five steps.
      const auto [oc, or_] = stopAt(2);
      ship(5, oc, or_, 0);
    } else if (what == "map edge") {
      // For the map-edge case both the flagship and the enemy are moved by hand, to (1, 50) and
      // (3, 47), each with its old umap entry cleared first.
      gs().umap[20][10] = 0;
      gs().up[0][FLAG] = 1;
      gs().up[1][FLAG] = 50;
      gs().umap[50][1] = FLAG + 1;
      gs().umap[16][12] = 0;
      gs().up[0][ENEMY] = 3;
      gs().up[1][ENEMY] = 47;
      gs().umap[47][3] = ENEMY + 1;
      shipsInView({{3, 47}});
    } else if (what == "hex cost 0") {
      gs().up[23][FLAG] = 0;
    }
    orders(FLAG, 1, 1, ORDER_EVADE);
    setFp(7, FLAG, ORDER_MOVE);
    EXPECT_EQ(orderEvade(gs(), host, FLAG), 0);
    if (what == "map edge") {

      EXPECT_TRUE(at(FLAG, 0, 52)) << "the next hex down-left lies past the left edge";
    } else {
      const auto [ec, er] = stopAt(c.steps);
      EXPECT_TRUE(at(FLAG, ec, er)) << "at " << gs().up[0][FLAG] << "," << gs().up[1][FLAG];
    }
    // An evasion that could not take a step keeps its order for the next run.
    EXPECT_EQ(fp(6, FLAG), c.steps == 0 ? ORDER_EVADE : ORDER_MOVE);
    // Occupancy is checked after every case because the cases move ships past land, enemies, own
    // ships and the edge.
    expectOccupancyConsistent(c.what);
  }
}

// No enemy, an enemy with firepower 0, and one with damage 60 all count as nothing to evade. The
// run returns 0 without moving and restores PATROL from field 7.
TEST_F(FleetOrderTest, NothingToEvadeReturnsToThePreviousOrder) {
  struct Case {
    const char* what;
    int firepower, damage;
  };
  for (const Case c : {Case{"no enemy in sight", -1, 0}, Case{"an unarmed enemy", 0, 0},
                       Case{"a crippled enemy", 30, 60}}) {
    SCOPED_TRACE(c.what);
    SetUp();
    if (c.firepower >= 0) {
      seenEnemy(ENEMY, 14, 16, c.firepower);
      gs().up[10][ENEMY] = static_cast<i16>(c.damage);
      shipsInView({{14, 16}});
    }
    orders(FLAG, 1, 1, ORDER_EVADE);
    setFp(7, FLAG, ORDER_PATROL);
    EXPECT_EQ(orderEvade(gs(), host, FLAG), 0);
    EXPECT_TRUE(at(FLAG, 10, 20));
    EXPECT_EQ(fp(6, FLAG), ORDER_PATROL);
  }
}

// ---- Refit, spread and the dispatch ---------------------------------------------------------

TEST_F(FleetOrderTest, RefitEndsWhenTheFleetIsRepairedAndItsComputerShipsAreFull) {
  // Fleet fields 16 and 17 are set equal at 200, and 190 keeps the refit going. A member short of
  // shells (9) or with field 19 below field 15 (3 against 4) also keeps it, while members of a
  // user's fleet (field 0 = 0) or sunk members are not counted.
  struct Case {
    const char* what;
    bool pops;
  };
  for (const Case c : {Case{"repaired and full", true}, Case{"hull still damaged", false},
                       Case{"member short of shells", false}, Case{"member short of torpedoes", false},
                       Case{"a user's member short of shells", true}, Case{"a sunk member empty", true}}) {
    SCOPED_TRACE(c.what);
    SetUp();
    orders(FLAG, 1, 1, ORDER_REFIT);
    setFp(7, FLAG, ORDER_PATROL);
    setFp(16, FLAG, 200);
    setFp(17, FLAG, 200);
    gs().up[15][MEMBER] = 4;
    gs().up[19][MEMBER] = 4;
    const std::string what = c.what;
    if (what == "hull still damaged") setFp(16, FLAG, 190);
    if (what == "member short of shells") gs().up[18][MEMBER] = 9;
    if (what == "member short of torpedoes") gs().up[19][MEMBER] = 3;
    if (what == "a user's member short of shells") {
      gs().up[18][MEMBER] = 0;
      setFp(0, MEMBER, 0);
    }
    if (what == "a sunk member empty") {
      gs().up[18][MEMBER] = 0;
      gs().up[12][MEMBER] = 1;
    }
    EXPECT_EQ(runFleetOrder(gs(), host, FLAG), -1);
    EXPECT_EQ(fp(6, FLAG), c.pops ? ORDER_PATROL : ORDER_REFIT);
  }
}

// Orders 4, 8 and 10, and the values -1 and 300, have no handler: the run returns -1, nothing
// moves and field 6 is unchanged. Fleet slots -1, 102 and 5000 also return -1.
TEST_F(FleetOrderTest, OrdersWithoutAHandlerDoNothing) {
  for (const int order : {4, 8, 10, -1, 300}) {
    SCOPED_TRACE(order);
    orders(FLAG, 1, 1, order, 20, 20);
    EXPECT_EQ(runFleetOrder(gs(), host, FLAG), -1);
    EXPECT_TRUE(at(FLAG, 10, 20));
    EXPECT_TRUE(at(MEMBER, 8, 20));
    EXPECT_EQ(fp(6, FLAG), order);
  }
  for (const int slot : {-1, 102, 5000}) EXPECT_EQ(runFleetOrder(gs(), host, slot), -1);
}

// Field 29 set to 1 triples the offsets, so the member's station goes from -2 to -6, placing it at
// column 10 - 6 = 4.
TEST_F(FleetOrderTest, SpreadingWidensTheScoutsFormationPhaseByPhase) {
  orders(FLAG, 7, 1, ORDER_SPREAD);
  setFp(29, FLAG, 1);  // offsets times three: the member's station is six hexes astern
  EXPECT_EQ(runFleetOrder(gs(), host, FLAG), -1);
  EXPECT_TRUE(at(MEMBER, 4, 20));
}

// A fleet whose member count runs past the side's slots: only the slots it really has are
// read.
TEST_F(FleetOrderTest, AMemberCountPastTheSidesSlotsIsCut) {
  // Both sides are filled to UNITS_PER_SIDE and fleet slot 101 belongs to the phase side 1. It
  // claims 40 members starting at unit 101, more than the side's remaining slots hold.
  gs().unitCount = {UNITS_PER_SIDE, UNITS_PER_SIDE};
  ship(101, 30, 30);
  setFp(0, 101, 1);
  setFp(2, 101, 0);
  setFp(3, 101, 102);
  setFp(13, 101, 40);
  orders(101, 1, 1, ORDER_REFIT);
  setFp(16, 101, 5);
  setFp(17, 101, 5);
  gs().phaseSide = 1;
  // Refit with field 16 equal to field 17 pops to the empty field 7, leaving 0. Engage and spread
  // then return -1 over the same truncated member list.
  EXPECT_EQ(orderRefit(gs(), host, 101), -1);
  EXPECT_EQ(fp(6, 101), 0);
  setFp(6, 101, ORDER_ENGAGE);
  EXPECT_EQ(orderEngage(gs(), host, 101), -1);
  setFp(6, 101, ORDER_SPREAD);
  EXPECT_EQ(orderSpread(gs(), host, 101), -1);
}

}  // namespace
