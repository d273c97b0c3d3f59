// Moving a ship step by step: AP, cuts, stops, sighting, reaction fire, smoke and the
// occupancy of the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "combat/move_execution.h"
#include "state/event_records.h"
#include "movement_fixture.h"

using namespace volcane;
using namespace volcane::movetest;

namespace {

// Ship index used as the mover in most tests; addShip puts it on side 0, which the fixture gives
// to the user.
constexpr int MOVER = 0;
constexpr int FRIEND = 1;
// Used as an opposing ship: addShip derives its side as 51 / UNITS_PER_SIDE, and the tests treat
// it as the enemy.
constexpr int ENEMY = 51;
// Direction index for stepHex; the expectations show each step in it adding one to the column on
// the same row, e.g. two steps from (20, 20) end on (22, 20).
constexpr int EAST = 2;

class MoveTest : public MovementTest {
 protected:
  // Runs executeMove on the path of n points that setPath or straightPath has just written, for
  // ship u.
  void move(int n, int u = MOVER) { executeMove(gs(), host, n, u); }

  // Counts only the first comMsgCount lines, since the vector may hold more entries than are live;
  // every reaction-fire message checked below contains this substring.
  int reactionMessages() const {
    return static_cast<int>(std::count_if(
        holder->comMsgLines.begin(), holder->comMsgLines.begin() + holder->comMsgCount,
        [](const std::string& line) { return line.find("敵の臨射") != std::string::npos; }));
  }
  // Looks for an exact match among the live message lines, so the expected text must include its
  // leading spaces.
  bool messageLogged(const std::string& line) const {
    return std::find(holder->comMsgLines.begin(), holder->comMsgLines.begin() + holder->comMsgCount,
                     line) != holder->comMsgLines.begin() + holder->comMsgCount;
  }
};

// AP 7 at cost 3 pays for 7 / 3 = 2 steps, so a 4-step path ends on (22, 20) with 7 - 2 * 3 = 1 AP
// left; up[30] shows the 2 steps, up[29] the last heading and the second event the arrival.
TEST_F(MoveTest, APathLongerThanTheAPAllowIsCut) {
  addShip(MOVER, 20, 20, 7, 3);
  move(straightPath(MOVER, EAST, 4));
  EXPECT_TRUE(at(MOVER, 22, 20));
  EXPECT_EQ(gs().up[21][MOVER], 1);
  EXPECT_EQ(gs().up[30][MOVER], 2);
  EXPECT_EQ(gs().up[29][MOVER], EAST);
  EXPECT_EQ(gs().up[16][MOVER], 0);
  ASSERT_EQ(gs().eventLog.size(), 2u);
  EXPECT_EQ(gs().eventLog[1], (EventRecord{1, MOVER, 22, 20}));
  EXPECT_EQ(gs().answer, 0);
  expectOccupancyConsistent("after the move");
}

// A point three columns from its predecessor is not a neighbour; the move stops on the last hex
// before it, paying one step of the 12 AP.
TEST_F(MoveTest, ThePathIsCutBeforeAJumpWithABeep) {
  addShip(MOVER, 20, 20);
  move(setPath({{20, 20}, {21, 20}, {22, 20}, {25, 20}, {26, 20}}));
  EXPECT_EQ(host.beeps, 1);
  EXPECT_TRUE(at(MOVER, 21, 20));
  EXPECT_EQ(gs().up[21][MOVER], 11);

  addShip(MOVER + 2, 30, 30);  // a jump at the first step: nothing moves
  move(setPath({{30, 30}, {32, 30}, {33, 30}}), MOVER + 2);
  EXPECT_EQ(host.beeps, 2);
  EXPECT_TRUE(at(MOVER + 2, 30, 30));
  // AP stays 12: nothing is paid when the very first step is already a jump.
  EXPECT_EQ(gs().up[21][MOVER + 2], 12);
}

// fp[18] receives the heading; putting 6 into fp[3][3] is what lets the second move write its
// heading 3 into fp[18][3], while the first move leaves the 4 placed by hand in fp[18][0].
TEST_F(MoveTest, OnlyAShipInAFleetSlotRecordsItsHeadingThere) {
  addShip(5, 20, 20);
  gs().fp[18][0] = 4;
  move(straightPath(5, EAST, 2), 5);  // in no slot: slot 0 is not its to write
  EXPECT_EQ(gs().fp[18][0], 4);
  gs().fp[3][3] = 6;
  move(straightPath(5, 3, 1), 5);
  EXPECT_EQ(gs().fp[18][3], 3);
  EXPECT_EQ(gs().fp[18][0], 4);
}

// The path's end (23, 20) and the hex before it (22, 20) both hold ships, so the move backs off to
// (21, 20) and pays only one step (12 - 1 = 11).
TEST_F(MoveTest, AShipNeverEndsOnAnOccupiedHex) {
  addShip(MOVER, 20, 20);
  addShip(FRIEND, 23, 20);
  addShip(FRIEND + 1, 22, 20);
  move(straightPath(MOVER, EAST, 3));
  EXPECT_TRUE(at(MOVER, 21, 20));
  EXPECT_EQ(gs().up[21][MOVER], 11);
  expectOccupancyConsistent("after the move");
}

// The own ship is crossed, not displaced, and umap must agree with both positions afterwards.
TEST_F(MoveTest, AShipPassesThroughAnOwnShipAndLeavesItInPlace) {
  addShip(MOVER, 20, 20);
  addShip(FRIEND, 22, 20);
  move(straightPath(MOVER, EAST, 4));
  EXPECT_TRUE(at(MOVER, 24, 20));
  EXPECT_TRUE(at(FRIEND, 22, 20));
  expectOccupancyConsistent("after the move");
}

// The enemy has neither up[13] nor up[37] set, yet the mover still stops on (22, 20), the hex
// before it.
TEST_F(MoveTest, APathEndsBeforeTheFirstEnemyOnItSeenOrNot) {
  addShip(MOVER, 20, 20);
  addShip(ENEMY, 23, 20);
  move(straightPath(MOVER, EAST, 5));
  EXPECT_TRUE(at(MOVER, 22, 20));
  expectOccupancyConsistent("after the move");
}

// With up[51] set, each entered hex 21 to 23 gets smoke 4, the starting hex none, and the flag
// itself stays set.
TEST_F(MoveTest, ASmokeLayingShipLeavesSmokeOnEveryHexItEnters) {
  addShip(MOVER, 20, 20);
  gs().up[51][MOVER] = 1;
  move(straightPath(MOVER, EAST, 3));
  EXPECT_EQ(gs().smokemap[20][20], 0);
  for (int c = 21; c <= 23; ++c) EXPECT_EQ(gs().smokemap[20][c], 4) << c;
  EXPECT_EQ(gs().up[51][MOVER], 1);
}

// Three refusals in turn: up[16] set, a path of one point (the ship's own hex only), and a move
// cost of 0.
TEST_F(MoveTest, ASunkFinishedOrPathlessShipDoesNotMove) {
  addShip(MOVER, 20, 20);
  gs().up[16][MOVER] = 1;
  move(straightPath(MOVER, EAST, 3));
  EXPECT_TRUE(at(MOVER, 20, 20));
  gs().up[16][MOVER] = 0;
  move(1);
  EXPECT_TRUE(at(MOVER, 20, 20));
  addShip(FRIEND, 30, 30, 12, 0);  // a move cost of 0 pays for nothing
  move(straightPath(FRIEND, EAST, 3), FRIEND);
  EXPECT_TRUE(at(FRIEND, 30, 30));
  expectOccupancyConsistent("after the moves");
}

// An enemy at (13, 19) comes to the front edge of a search range of 2 on the second step of
// a move east from (10, 20); it has nothing to fire with.
class SightingTest : public MoveTest {
 protected:
  void SetUp() override {
    MoveTest::SetUp();
    addShip(MOVER, 10, 20, 12, 1, 2);
    addShip(ENEMY, 13, 19);
  }
};

// Answering no stops the move at the sighting hex: two steps paid (AP 10), answer set to 1, the
// enemy flagged in up[37] and the first layer of its hex changed to 6.
TEST_F(SightingTest, TheUserStopsTheMoveAtTheSightedEnemy) {
  host.choiceAnswers = {false};  // "中 断"
  move(straightPath(MOVER, EAST, 5));
  ASSERT_EQ(host.choices.size(), 1u);
  EXPECT_EQ(host.choices[0].text, "敵艦です。移動を続行しますか？");
  EXPECT_EQ(host.choices[0].caption, "選択");
  EXPECT_TRUE(at(MOVER, 12, 20));
  EXPECT_EQ(gs().up[21][MOVER], 10);
  EXPECT_EQ(gs().answer, 1);
  EXPECT_EQ(gs().up[37][ENEMY], 1);
  EXPECT_EQ(gs().hexmap[19][13][0], 6);
  expectOccupancyConsistent("after the move");
}

// Answering yes lets the mover take all five steps to (15, 20); the single question shows an enemy
// once sighted is not asked about again in the same move.
TEST_F(SightingTest, TheUserGoesOnAndIsAskedOnlyOnce) {
  host.choiceAnswers = {true};  // "継 続"
  move(straightPath(MOVER, EAST, 5));
  EXPECT_EQ(host.choices.size(), 1u);
  EXPECT_TRUE(at(MOVER, 15, 20));
  EXPECT_EQ(gs().answer, 1);
}

// The path ends on the sighting step, so there is nothing left to stop and nothing is asked, but
// answer still records the sighting.
TEST_F(SightingTest, NothingIsAskedOnTheLastStep) {
  move(straightPath(MOVER, EAST, 2));
  EXPECT_TRUE(host.choices.empty());
  EXPECT_TRUE(at(MOVER, 12, 20));
  EXPECT_EQ(gs().answer, 1);
}

// up[26] = 1 makes the mover a computer ship, which is never asked: at damage 0 it stops at the
// sighting hex (12, 20), at damage 50 it goes on to (15, 20).
TEST_F(SightingTest, AComputerShipStopsUnlessItIsOutOfAction) {
  struct Case {
    int damage, col;
  } cases[] = {{0, 12}, {50, 15}};
  for (const Case& k : cases) {
    addShip(MOVER, 10, 20, 12, 1, 2);
    // Clears both possible end hexes, since the previous case's ship still stands on one of them
    // in umap and addShip does not clear it.
    gs().umap[20][12] = gs().umap[20][15] = 0;
    gs().up[26][MOVER] = 1;
    gs().up[10][MOVER] = static_cast<i16>(k.damage);
    move(straightPath(MOVER, EAST, 5));
    EXPECT_TRUE(host.choices.empty());
    EXPECT_TRUE(at(MOVER, k.col, 20)) << "damage " << k.damage;
    EXPECT_EQ(gs().answer, 1);
  }
}

// ---- Reaction fire ---------------------------------------------------------------------------

TEST_F(MoveTest, AnUnseenMoverDrawsNoReactionFire) {
  // The mover starts with neither up[13] nor up[37] and must end so; the enemy, with AP 12 and
  // range 6, must keep its AP and its 10 shells.
  addShip(MOVER, 20, 20);
  addShip(ENEMY, 22, 23, 12, 1, 1);
  arm(ENEMY, 6);
  move(straightPath(MOVER, EAST, 4));
  EXPECT_TRUE(at(MOVER, 24, 20));
  EXPECT_EQ(reactionMessages(), 0);
  EXPECT_EQ(gs().up[21][ENEMY], 12);
  EXPECT_EQ(gs().up[18][ENEMY], 10);
  EXPECT_EQ(gs().up[13][MOVER] + gs().up[37][MOVER], 0);
}

TEST_F(MoveTest, AKnownMoverDrawsOneShotFromAnEnemyWithAPForOne) {
  addShip(MOVER, 20, 20);
  gs().up[13][MOVER] = 2;           // fired upon earlier in the phase
  addShip(ENEMY, 22, 23, 4);        // AP for one shot
  arm(ENEMY, 5);
  addShip(ENEMY + 1, 40, 40, 0);    // finished: no AP left
  arm(ENEMY + 1, 30);
  gs().up[16][ENEMY + 1] = 1;
  host.choiceAnswers = {true};      // "継 続"
  // Taken before the move so that the check below counts exactly the two revisions the move makes
  // to the traces.
  const auto traces = gs().screen.fireTraces.revision;
  move(straightPath(MOVER, EAST, 4));

  EXPECT_EQ(reactionMessages(), 1);
  // The shell's arc stood on the map while the move went on and goes with the move's end.
  EXPECT_EQ(gs().screen.fireTraces.revision, traces + 2);
  EXPECT_TRUE(gs().screen.fireTraces.pieces.empty());
  EXPECT_TRUE(messageLogged(" 艦0 の移動  敵の臨射(主砲)"));
  // The shot takes all 4 AP and one shell (10 to 9) and sets up[16]; the second enemy, with no AP
  // and up[16] already set, keeps its 10 shells.
  EXPECT_EQ(gs().up[21][ENEMY], 0);
  EXPECT_EQ(gs().up[18][ENEMY], 9);
  EXPECT_EQ(gs().up[16][ENEMY], 1);
  EXPECT_EQ(gs().up[18][ENEMY + 1], 10);
  ASSERT_EQ(host.choices.size(), 1u);  // the fire stops the move: the user goes on
  EXPECT_TRUE(at(MOVER, 24, 20));
  EXPECT_EQ(gs().answer, 0);           // nothing stopped the last step
  // The shot was fired at the hex of the first step and reached the mover there.
  const auto& log = gs().eventLog;
  EXPECT_NE(std::find(log.begin(), log.end(), EventRecord{EVENT_MAIN_ATTACK, ENEMY, 21, 20}), log.end());
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const EventRecord& e) {
    return e.kind == EVENT_REACHED && e.a == MOVER;
  }));
  expectOccupancyConsistent("after the move");
}

TEST_F(MoveTest, ReactionFireTakesTheWeaponTheRangeAllows) {
  // The enemy stands two hexes from the mover's first step; torpedoes reach 3 hexes.
  struct Case {
    int mainRange, mainShells, torpedoPower, torpedoes, secondary;
    const char* text;  // nullptr: no fire
  } cases[] = {
      {5, 5, 0, 0, 0, "敵の臨射(主砲)"},
      {5, 0, 0, 0, 4, "敵の臨射(副砲)"},
      {5, 0, 20, 2, 0, "敵の臨射(魚雷)"},
      {5, 5, 20, 2, 0, "敵の臨射(魚雷)"},  // stronger torpedoes within their range
      {1, 0, 20, 2, 4, nullptr},            // beyond main-gun range nothing fires
  };
  // SetUp is run again for each case so that ships, AP and messages of the last case do not carry
  // over.
  for (const Case& k : cases) {
    SetUp();
    gs().torpedoRange = 3;
    addShip(MOVER, 20, 20);
    gs().up[13][MOVER] = 2;
    // AP 4 pays for the one shot: the enemy is expected to end with 0 AP when it fires and 4 when
    // it does not.
    addShip(ENEMY, 21, 22, 4);
    arm(ENEMY, k.mainRange, k.mainShells);
    gs().up[17][ENEMY] = static_cast<i16>(k.torpedoPower);
    // up[15] and up[19] both carry the torpedo count and up[17] their power; up[33] is 3 in every
    // case, while up[34] to up[36] are non-zero only when the case has a secondary gun.
    gs().up[15][ENEMY] = gs().up[19][ENEMY] = static_cast<i16>(k.torpedoes);
    gs().up[33][ENEMY] = 3;
    gs().up[34][ENEMY] = static_cast<i16>(k.secondary);
    gs().up[35][ENEMY] = gs().up[36][ENEMY] = static_cast<i16>(k.secondary ? 10 : 0);
    move(straightPath(MOVER, EAST, 1));
    const std::string what = k.text ? k.text : "no fire";
    if (k.text) {
      EXPECT_TRUE(messageLogged(std::string(" 艦0 の移動  ") + k.text)) << what;
    }
    EXPECT_EQ(reactionMessages(), k.text ? 1 : 0) << what;
    EXPECT_EQ(gs().up[21][ENEMY], k.text ? 0 : 4) << what;
  }
}

// The mover passes (19, 20), (20, 20) and (21, 20) on its way to (22, 20); fire that falls on the
// hex shared with the own ship names both ships in the message and asks no question.
TEST_F(MoveTest, FireAtAHexSharedWithAnOwnShipNamesBothAndDoesNotStopTheMove) {
  addShip(MOVER, 18, 20);
  gs().up[13][MOVER] = 2;
  addShip(FRIEND, 20, 20);
  addShip(ENEMY, 21, 18, 4);   // two hexes from (20, 20), three from (19, 20)
  arm(ENEMY, 2);
  move(straightPath(MOVER, EAST, 4));
  EXPECT_TRUE(messageLogged(" 艦0 (艦1 )の移動  敵の臨射(主砲)"));
  EXPECT_TRUE(host.choices.empty());
  EXPECT_TRUE(at(MOVER, 22, 20));
  EXPECT_TRUE(at(FRIEND, 20, 20));
  expectOccupancyConsistent("after the move");
}

// ---- Many moves --------------------------------------------------------------------------------

TEST_F(MoveTest, ALongRandomSequenceOfMovesKeepsTheMapAndTheShipsInAgreement) {
  std::mt19937 rng(12345);
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  // About one hex in ten becomes land.
  for (int r = 0; r < MAP_ROWS; ++r)
    for (int c = 0; c < MAP_COLS; ++c)
      if (pick(0, 9) == 0) land(c, r);
  // Eight ships a side on free sea, armed, some exposed.
  for (int s = 0; s < SIDES; ++s) {
    for (int k = 0; k < 8; ++k) {
      const int u = s * UNITS_PER_SIDE + k;
      int c, r;
      do {
        c = pick(0, MAX_COL);
        r = pick(0, MAX_ROW);
      } while (gs().hexmap[r][c][0] == 7 || gs().umap[r][c] != 0);
      addShip(u, c, r, 12, pick(1, 3), pick(0, 3));
      arm(u, pick(1, 4));
      gs().up[26][u] = static_cast<i16>(pick(0, 1));
    }
  }
  gs().controller = {YES, YES};
  for (int turn = 0; turn < 300; ++turn) {
    const int side = turn % 2;
    gs().phaseSide = static_cast<i16>(side);
    gs().viewSide = static_cast<i16>(side);
    const int u = side * UNITS_PER_SIDE + pick(0, 7);
    // Ships with up[12] set are skipped, as the occupancy check also leaves them out.
    if (gs().up[12][u] != 0) continue;
    // Each turn restores 12 AP, clears up[16] and, one time in four, sets up[13] so the mover can
    // draw reaction fire; the other side's first eight ships get 0 to 8 AP.
    gs().up[21][u] = 12;
    gs().up[16][u] = 0;
    gs().up[13][u] = static_cast<i16>(pick(0, 3) == 0 ? 2 : 0);
    for (int e = 0; e < 8; ++e) gs().up[21][(1 - side) * UNITS_PER_SIDE + e] = static_cast<i16>(pick(0, 8));
    // Two random answers for whatever questions the move asks.
    host.choiceAnswers = {pick(0, 1) == 1, pick(0, 1) == 1};
    buildMoveBlocks(gs(), 0);
    // The range is the number of moves the AP pays for, e.g. 12 AP at cost 3 gives 4.
    const int p = gs().up[21][u] / gs().up[23][u];
    ASSERT_EQ(markMoveRange(gs(), u, p), YES);
    std::vector<std::pair<int, int>> marked;
    for (int r = 0; r < MAP_ROWS; ++r)
      for (int c = 0; c < MAP_COLS; ++c)
        if (mark(c, r) > 0) marked.push_back({c, r});
    // A ship hemmed in by land and ships may have no marked hex; the turn is then skipped.
    if (marked.empty()) continue;
    const auto target = marked[static_cast<std::size_t>(pick(0, static_cast<int>(marked.size()) - 1))];
    gs().selUnit = static_cast<i16>(u);
    moveSelectedTo(gs(), host, target.first, target.second);
    expectOccupancyConsistent("move " + std::to_string(turn));
    // An ASSERT inside the helper only leaves the helper, so the test stops here instead of piling
    // failures on a broken map.
    if (HasFatalFailure()) return;
  }
  // Every target was a marked hex, and the test expects no move to beep, as the jump above did.
  EXPECT_EQ(host.beeps, 0);
}

}  // namespace
