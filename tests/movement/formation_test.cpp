// Formation: after the flagship has moved, the members take up their stations.
#include <gtest/gtest.h>

#include "combat/move_execution.h"
#include "computer/formation.h"
#include "movement_fixture.h"
#include "units/fleets.h"

using namespace volcane;
using namespace volcane::movetest;

namespace {

constexpr int LEADER = 0;

// Fleet 1 of side 0: the flagship in slot 0 at (20, 20) heading east, three members in line
// astern at (18, 20), (16, 20) and (14, 20), stationed 2, 4 and 6 hexes behind it.
class FormationTest : public MovementTest {
 protected:
  void SetUp() override {
    MovementTest::SetUp();
    const int cols[4] = {20, 18, 16, 14};
    for (int s = 0; s < 4; ++s) {
      addShip(s, cols[s], 20);
      gs().up[29][s] = 2;
      setFp(1, s, 1);
      setFp(2, s, s == 0 ? 0 : 1);
      setFp(3, s, s + 1);
      setFp(25, s, -2 * s);
    }
    setFp(13, 0, 4);
  }
  void setFp(int param, int slot, int v) { gs().fp[param][slot] = static_cast<i16>(v); }

  // The flagship steams `steps` hexes east.
  void moveLeader(int steps) {
    buildMoveBlocks(gs(), 0);
    markMoveRange(gs(), LEADER, steps);
    gs().selUnit = LEADER;
    moveSelectedTo(gs(), host, gs().up[0][LEADER] + steps, 20);
    ASSERT_EQ(gs().up[0][LEADER], 20 + steps);
  }

  // A member ends on its station, or next to it when another ship holds the station.
  void expectOnStation(int slot) {
    const int n = slot;
    gameState probe = gs();
    const HexPoint station = stationPoint(probe, slot, gs().up[0][LEADER], gs().up[1][LEADER],
                                          gs().fp[25][slot], gs().fp[26][slot], gs().up[29][LEADER]);
    const int held = gs().umap[station.row][station.col];
    const int allowed = (held != 0 && held != n + 1) ? 1 : 0;
    EXPECT_LE(hexDistance(gs().up[0][n], gs().up[1][n], station.col, station.row), allowed)
        << "member " << n << " at " << gs().up[0][n] << "," << gs().up[1][n] << ", station "
        << station.col << "," << station.row;
  }
};

TEST_F(FormationTest, MembersTakeUpTheirStationsAfterTheFlagshipMoved) {
  moveLeader(3);
  EXPECT_EQ(keepFormation(gs(), host, 0, 0), YES);
  keepFormation(gs(), host, 0, 0);
  for (int s = 1; s < 4; ++s) expectOnStation(s);
  EXPECT_EQ(gs().fp[18][0], 2);
  expectOccupancyConsistent("after the formation move");
}

TEST_F(FormationTest, AFleetOfOneShipOrAnAbsentMemberDoesNothing) {
  moveLeader(3);
  setFp(13, 0, 1);
  EXPECT_EQ(keepFormation(gs(), host, 0, 0), YES);
  EXPECT_TRUE(at(1, 18, 20));

  setFp(13, 0, 4);
  gs().up[53][1] = 1;   // closed on a target this phase
  gs().up[16][2] = 1;   // finished
  setFp(2, 3, 255);     // holds a sunk flagship
  keepFormation(gs(), host, 0, 0);
  EXPECT_TRUE(at(1, 18, 20));
  EXPECT_TRUE(at(2, 16, 20));
  EXPECT_TRUE(at(3, 14, 20));
}

TEST_F(FormationTest, ModeOneMovesOnlyTheFirstMember) {
  moveLeader(3);
  keepFormation(gs(), host, 0, 1);
  EXPECT_FALSE(at(1, 18, 20));
  EXPECT_TRUE(at(2, 16, 20));
}

TEST_F(FormationTest, AStopLeftFromAnEarlierQuestionDoesNotHoldTheMembers) {
  moveLeader(3);
  gs().computerBusy = YES;
  gs().up[16][1] = 1;   // the first member does not move
  gs().answer = 1;      // left over from before
  keepFormation(gs(), host, 0, 0);
  EXPECT_FALSE(at(2, 16, 20));
}

TEST_F(FormationTest, AfterContactOnlyTheComputersMembersWait) {
  for (const bool computer : {false, true}) {
    SetUp();
    moveLeader(3);
    // Every member is known to an enemy that fires at each of its steps.
    for (int s = 1; s < 4; ++s) gs().up[13][s] = 2;
    addShip(51, 17, 30, 40);
    arm(51, 20, 40);
    gs().up[22][51] = 1;
    gs().computerBusy = computer ? YES : NO;
    EXPECT_EQ(keepFormation(gs(), host, 0, 0), NO);
    EXPECT_FALSE(at(1, 18, 20));
    EXPECT_EQ(at(2, 16, 20), computer) << (computer ? "computer" : "user");
    EXPECT_EQ(at(3, 14, 20), computer);
  }
}

TEST_F(FormationTest, AComputerMemberFiresBeforeItMoves) {
  static int fired = 0;
  fired = 0;
  const FormationFire old =
      setFormationFire([](gameState&, Host&, int unit) { fired = fired * 10 + unit; });
  moveLeader(3);
  gs().up[26][2] = 1;
  gs().up[22][3] = 20;   // AP short of an attack
  gs().up[26][3] = 1;
  keepFormation(gs(), host, 0, 0);
  setFormationFire(old);
  EXPECT_EQ(fired, 2);
}

}  // namespace
