// Fire orders: the marks of a weapon, single and continuous fire at a ship, fire at a hex
// and a fleet's led fire.
#include "combat_fixture.h"
#include "map/hex_geometry.h"

using namespace volcane;
using namespace volcane::combattest;

namespace {

class FireOrderTest : public CombatTest {
 protected:
  int marks() const {
    int n = 0;
    for (const auto& line : state->markLayer)
      for (i16 m : line) n += m;
    return n;
  }
  // Fleet 1 of side 0: 大和 (flagship), 武蔵 and 長門 in slots 0, 1, 2.
  void fleet() {
    addShip(A2, 5, 8, "武蔵 戦艦");
    addShip(A3, 30, 30, "長門 戦艦");  // far out of range
    for (int s = 0; s < 3; ++s) {
      gs().fp[1][s] = 1;
      gs().fp[2][s] = static_cast<i16>(s == 0 ? 0 : 1);
      gs().fp[3][s] = static_cast<i16>(s + 1);
    }
    gs().fp[13][0] = 3;
  }
  void hardenTarget() { up(6, T) = 5000; up(7, T) = 10000; }
};

TEST_F(FireOrderTest, MarksByWeaponRange) {
  struct Case {
    const char* what;
    int w, mainRange, secondaryRange, torpedoRange;
    int marks;
    i16 result;
  } cases[] = {
      {"torpedoes, default range 1: the six neighbours", WEAPON_TORPEDO, 10, 0, 1, 6, YES},
      {"secondary guns, range 2: 19 hexes less its own", WEAPON_SECONDARY, 10, 2, 1, 18, YES},
      {"main guns, range 0", WEAPON_MAIN, 0, 0, 1, 0, NO},
      {"secondary guns without range", WEAPON_SECONDARY, 10, 0, 1, 0, NO},
      {"weapon code 3", 3, 10, 10, 1, 0, NO},
  };
  for (const Case& c : cases) {
    SetUp();
    moveShip(T, 20, 20);
    up(5, A) = static_cast<i16>(c.mainRange);
    up(33, A) = static_cast<i16>(c.secondaryRange);
    gs().torpedoRange = static_cast<i16>(c.torpedoRange);
    gs().markLayer[0][0] = 1;  // an old mark: cleared or left alone with the order refused
    EXPECT_EQ(markFireTargets(gs(), A, c.w), c.result) << c.what;
    if (c.result == YES) {
      EXPECT_EQ(marks(), c.marks) << c.what;
      EXPECT_EQ(gs().markLayer[6][5], 0) << c.what;
    }
  }
}

TEST_F(FireOrderTest, MarksLeaveOwnShipsOutAndTakeEnemiesSeenOrNot) {
  addShip(A2, 6, 6, "武蔵 戦艦");
  moveShip(T, 4, 6);
  ASSERT_EQ(markFireTargets(gs(), A, WEAPON_TORPEDO), YES);
  EXPECT_EQ(marks(), 5);
  EXPECT_EQ(gs().markLayer[6][6], 0);
  EXPECT_EQ(gs().markLayer[6][4], 1);
  // Main guns of range 10 near the corner: only hexes on the map, all within 10.
  moveShip(A, 0, 0);
  ASSERT_EQ(markFireTargets(gs(), A, WEAPON_MAIN), YES);
  for (int row = 0; row < MAP_ROWS; ++row)
    for (int col = 0; col < MAP_COLS; ++col)
      if (gs().markLayer[row][col]) {
        EXPECT_LE(hexDistance(0, 0, col, row), 10);
      }
}

TEST_F(FireOrderTest, NothingToAimAtIsNoOrder) {
  // Torpedoes with every neighbour holding an own ship: no mark, so the order is refused.
  const int around[6][2] = {{4, 5}, {5, 5}, {6, 6}, {5, 7}, {4, 7}, {4, 6}};
  int u = 1;
  moveShip(T, 20, 20);
  for (const auto& hex : around) addShip(u++, hex[0], hex[1], "僚艦 駆逐艦");
  EXPECT_EQ(markFireTargets(gs(), A, WEAPON_TORPEDO), NO);
}

TEST_F(FireOrderTest, ContinuousFireFiresAtMostTheShotsItsAPAllows) {
  // 10 AP at 3 a shot: three extra shots offered, the loop may run four times, fires three.
  hardenTarget();
  up(21, A) = 10;
  fireAtShip(gs(), host, A, T, WEAPON_MAIN, 10 / 3);
  settle();
  EXPECT_EQ(count(EVENT_MAIN_ATTACK, A), 3);
  EXPECT_EQ(up(21, A), 1);
  EXPECT_EQ(up(18, A), 17);
  EXPECT_EQ(gs().firect[gs().phaseNo()], 3);
  EXPECT_TRUE(gs().screen.fireTraces.pieces.empty());
  EXPECT_TRUE(gs().uiMode == UI_UNIT_SELECTED || gs().uiMode == UI_WAIT_EFFECTS);
}

TEST_F(FireOrderTest, ContinuousFireEndsWhenTheWeaponIsSpentOrTheTargetSinks) {
  struct Case {
    const char* what;
    int w, shells, durability, shots;
  } cases[] = {
      {"one shell left", WEAPON_MAIN, 1, 10000, 1},
      {"two secondary shells left", WEAPON_SECONDARY, 2, 10000, 2},
      {"the first shot sinks the target", WEAPON_MAIN, 20, 1, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    up(6, T) = c.durability > 1 ? 5000 : 0;
    up(7, T) = static_cast<i16>(c.durability);
    up(25, T) = 0;  // never evades at this range: E = draw x 37
    up(33, A) = 3; up(34, A) = 30; up(35, A) = 10;
    up(36, A) = static_cast<i16>(c.w == WEAPON_SECONDARY ? c.shells : 0);
    if (c.w == WEAPON_MAIN) up(18, A) = static_cast<i16>(c.shells);
    up(21, A) = 30;
    up(13, A) = 3;   // seen: every shot draws return fire,
    up(6, A) = 5000;  // which does the firer no harm
    fireAtShip(gs(), host, A, T, c.w, 10);
    settle();
    const int kind = c.w == WEAPON_MAIN ? EVENT_MAIN_ATTACK : EVENT_SECONDARY_ATTACK;
    EXPECT_EQ(count(kind, A), c.shots) << c.what;
    // No record, no return fire for shots that were never fired.
    EXPECT_EQ(gs().firect[gs().phaseNo()], c.shots) << c.what;
    EXPECT_LE(count(EVENT_MAIN_ATTACK, T), c.shots) << c.what;
  }
}

TEST_F(FireOrderTest, FireOrdersRefuseBadTargets) {
  const auto upBefore = gs().up;
  up(12, T) = 1;
  fireAtShip(gs(), host, A, T, WEAPON_MAIN, 0);  // sunk
  up(12, T) = 0;
  fireAtShip(gs(), host, T, A, WEAPON_MAIN, 0);  // not the phase side's ship
  fireAtShip(gs(), host, A, A, WEAPON_MAIN, 0);
  fireAtHex(gs(), host, A, 60, 6, WEAPON_MAIN);  // off the map
  fireAtHex(gs(), host, A, 7, 6, WEAPON_TORPEDO);  // torpedoes are not fired at a hex
  up(22, A) = 0;  // attack cost 0: the ship cannot fire (no division by it anywhere)
  fireAtShip(gs(), host, A, T, WEAPON_MAIN, 5);
  fireAtHex(gs(), host, A, 7, 6, WEAPON_MAIN);
  up(22, A) = 3;
  EXPECT_EQ(gs().up, upBefore);
  EXPECT_TRUE(gs().eventLog.empty());
}

TEST_F(FireOrderTest, FireAtAHexHitsTheShipOnIt) {
  hardenTarget();
  gs().selUnit = A;
  fireAtHex(gs(), host, A, 7, 6, WEAPON_MAIN);
  EXPECT_EQ(gs().uiMode, UI_WAIT_EFFECTS);
  settle();
  EXPECT_EQ(count(EVENT_MAIN_ATTACK, A), 1);
  EXPECT_EQ(count(EVENT_REACHED, T), 1);
  EXPECT_EQ(gs().selUnit, A);
}

TEST_F(FireOrderTest, LedFireCountsTheFlagshipAndAbleMembersAndDrawsOneReturnFire) {
  fleet();
  hardenTarget();
  up(13, A) = 3; up(13, A2) = 3;
  host.choiceAnswers = {true};
  fleetLedFire(gs(), host, A, 7, 6, T);
  settle();
  ASSERT_EQ(host.choices.size(), 1u);
  EXPECT_EQ(host.choices[0].caption, "第 1艦隊の嚮導射撃");
  EXPECT_EQ(host.choices[0].text, " 大和  以下 2隻が攻撃出来ます ");
  EXPECT_EQ(count(EVENT_MAIN_ATTACK, A), 1);
  EXPECT_EQ(count(EVENT_MAIN_ATTACK, A2), 1);
  EXPECT_EQ(count(EVENT_MAIN_ATTACK, A3), 0);
  EXPECT_EQ(count(EVENT_MAIN_ATTACK, T), 1);  // one answer however many fire
}

TEST_F(FireOrderTest, LedFireLeavesOutMembersThatCannotFire) {
  fleet();
  hardenTarget();
  moveShip(A3, 5, 10);
  up(16, A3) = 1;  // finished
  gs().smokemap[8][5] = 2;  // 武蔵 in smoke
  host.choiceAnswers = {true};
  fleetLedFire(gs(), host, A, 7, 6, T);
  settle();
  EXPECT_EQ(host.choices[0].text, " 大和  以下 1隻が攻撃出来ます ");
  EXPECT_EQ(count(EVENT_MAIN_ATTACK), 1);
}

TEST_F(FireOrderTest, LedFireStopsWhenTheTargetHasSunk) {
  fleet();
  up(7, T) = 1; up(6, T) = 0; up(25, T) = 0;
  host.choiceAnswers = {true};
  fleetLedFire(gs(), host, A, 7, 6, T);
  settle();
  EXPECT_EQ(up(12, T), 1);
  EXPECT_EQ(count(EVENT_MAIN_ATTACK, A), 1);
  EXPECT_EQ(count(EVENT_MAIN_ATTACK, A2), 0);
}

TEST_F(FireOrderTest, LedFireAnsweredNoFiresNothingAndKeepsTheMarks) {
  fleet();
  markFireTargets(gs(), A, WEAPON_MAIN);
  host.choiceAnswers = {false};
  fleetLedFire(gs(), host, A, 7, 6, -1);
  EXPECT_TRUE(gs().eventLog.empty());
  EXPECT_EQ(gs().markLayer[6][7], 1);
  // At an unmarked hex nothing is asked at all.
  gs().markLayer[6][7] = 0;
  fleetLedFire(gs(), host, A, 7, 6, -1);
  EXPECT_EQ(host.choices.size(), 1u);
}

}  // namespace
