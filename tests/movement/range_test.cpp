// Movement ranges and paths: the marks a ship may click and the steps to a marked hex.
#include <gtest/gtest.h>

#include "movement_fixture.h"

using namespace volcane;
using namespace volcane::movetest;

namespace {

// Fixture for markMoveRange and tracePath on ship 0; its checks compare marks with breadth-first
// shortest steps and retrace a path to each marked hex.
class RangeTest : public MovementTest {
 protected:
  static constexpr int SHIP = 0;

  // Blocks are rebuilt before every range, so ships and land placed since the last call are taken
  // into account.
  int range(int p, int mode = 0) {
    buildMoveBlocks(gs(), mode);
    return markMoveRange(gs(), SHIP, p);
  }

  // Marks are never on land or the ship's hex, never below the shortest way there and
  // never above p; returns how many hexes within p steps were left unmarked.
  int checkMarksAgainstShortest(int p) {
    const int sc = gs().up[0][SHIP], sr = gs().up[1][SHIP];
    // shortestSteps treats every ship's hex as closed, so the comparison is only sharp on maps
    // whose one ship is the ranged one.
    const HexTable shortest = shortestSteps(sc, sr);
    int unmarked = 0;
    for (int r = 0; r < MAP_ROWS; ++r) {
      for (int c = 0; c < MAP_COLS; ++c) {
        const int m = mark(c, r), d = shortest[r][c];
        // An unmarked hex that the plain search reaches in 1 to p steps is counted rather than
        // failed, so each caller decides how many it tolerates.
        if (m == 0) {
          if (d >= 1 && d <= p) ++unmarked;
          continue;
        }
        EXPECT_NE(gs().hexmap[r][c][0], 7) << c << "," << r << " land marked";
        EXPECT_GE(d, 1) << c << "," << r << " marked but unreachable";
        EXPECT_GE(m, d) << c << "," << r;
        EXPECT_LE(m, p) << c << "," << r;
      }
    }
    EXPECT_EQ(mark(sc, sr), 0);
    return unmarked;
  }

  // tracePath to every marked hex gives single steps over open sea that end on it.
  void checkPathsToEveryMark() {
    const int sc = gs().up[0][SHIP], sr = gs().up[1][SHIP];
    // The whole state is saved once and markLayer restored before each trace, so every path starts
    // from the same marks.
    const gameState saved = gs();
    for (int r = 0; r < MAP_ROWS; ++r) {
      for (int c = 0; c < MAP_COLS; ++c) {
        const int m = saved.markLayer[r][c];
        if (m == 0) continue;
        gs().markLayer = saved.markLayer;
        const int n = tracePath(gs(), sc, sr, c, r, 2);
        const std::string what = "path to " + std::to_string(c) + "," + std::to_string(r);
        ASSERT_GE(n, 2) << what;
        // The path may be shorter than the mark but never longer: n points make n - 1 steps.
        EXPECT_LE(n - 1, m) << what;
        EXPECT_EQ(gs().pathCol[n - 1], c) << what;
        EXPECT_EQ(gs().pathRow[n - 1], r) << what;
        expectWalkablePath(n, what);
      }
    }
  }
};

// On open sea each mark equals hexDistance, and the ship's hex, at distance 0, stays 0.
TEST_F(RangeTest, OnOpenSeaEveryHexWithinPIsMarkedWithItsDistance) {
  struct Case {
    int col, row, p;
  } cases[] = {{25, 26, 1}, {25, 26, 2}, {25, 27, 3}, {25, 27, 6}, {10, 9, 4}, {0, 0, 5},
               {51, 53, 4}, {0, 27, 3}, {51, 1, 7}, {30, 30, 40}, {1, 52, 9}};
  for (const Case& k : cases) {
    // Cleared because addShip leaves the previous case's ship in umap.
    gs().umap = {};
    addShip(SHIP, k.col, k.row);
    ASSERT_EQ(range(k.p), YES);
    for (int r = 0; r < MAP_ROWS; ++r) {
      for (int c = 0; c < MAP_COLS; ++c) {
        const int d = hexDistance(k.col, k.row, c, r);
        ASSERT_EQ(mark(c, r), d <= k.p ? d : 0)
            << "ship at " << k.col << "," << k.row << " p " << k.p << ", hex " << c << "," << r;
      }
    }
  }
}

// Costs of 0 and -2 pay for nothing, 2 AP cannot pay a cost of 3 and 0 AP cannot pay 1; each case
// must return NO and clear the whole layer, the stale mark at (5, 5) included.
TEST_F(RangeTest, AShipThatCannotPayAMoveGetsNoRange) {
  struct Case {
    int ap, cost;
  } cases[] = {{12, 0}, {12, -2}, {2, 3}, {0, 1}};
  for (const Case& k : cases) {
    addShip(SHIP, 20, 20, k.ap, k.cost);
    gs().markLayer[5][5] = 3;  // left over from an earlier range
    EXPECT_EQ(range(4), NO) << k.ap << "/" << k.cost;
    for (const auto& line : gs().markLayer)
      for (i16 v : line) ASSERT_EQ(v, 0);
  }
}

// Row 20 is land except column 25; from (27, 24) the hole is 4 moves away and the hex past it 5,
// while (35, 19), behind the wall, is beyond 10.
TEST_F(RangeTest, ARangeReachesPastAWallThroughItsHole) {
  for (int c = 0; c < MAP_COLS; ++c)
    if (c != 25) land(c, 20);
  addShip(SHIP, 27, 24);
  ASSERT_EQ(range(10), YES);
  checkMarksAgainstShortest(10);
  EXPECT_EQ(mark(25, 20), 4);         // the hole
  EXPECT_EQ(mark(25, 19), 5);         // just beyond it
  EXPECT_GT(mark(24, 17), 0);         // and further on
  EXPECT_EQ(mark(35, 19), 0);         // too far round
  checkPathsToEveryMark();
}

TEST_F(RangeTest, SingleLandHexesAreSteeredAround) {
  // Scattered single hexes of land, none next to the ship.
  for (int r = 0; r < MAP_ROWS; ++r)
    for (int c = 0; c < MAP_COLS; ++c)
      if ((c * 7 + r * 13) % 11 == 0 && hexDistance(c, r, 26, 26) > 1) land(c, r);
  addShip(SHIP, 26, 26);
  ASSERT_EQ(range(6), YES);
  const int unmarked = checkMarksAgainstShortest(6);
  // Up to nine reachable hexes may stay unmarked around the scattered land, but every mark given
  // is still checked.
  EXPECT_LT(unmarked, 10);
  checkPathsToEveryMark();
}

TEST_F(RangeTest, KnownEnemiesBlockTheirHexesUnseenOnesDoNot) {
  addShip(SHIP, 20, 20);
  addShip(51, 22, 20);          // exposed
  gs().up[13][51] = 1;
  addShip(52, 18, 20);          // in contact
  gs().up[37][52] = 1;
  addShip(53, 20, 22);          // unseen: the range runs through it
  addShip(1, 22, 22);           // an own ship next to an unseen enemy is closed
  addShip(54, 23, 22);
  ASSERT_EQ(range(4), YES);
  EXPECT_EQ(mark(22, 20), 0);
  EXPECT_EQ(mark(18, 20), 0);
  // The unseen enemy's hex gets its plain distance 2 and the hex past it 3, so the range runs
  // through it.
  EXPECT_EQ(mark(20, 22), 2);
  EXPECT_EQ(mark(20, 23), 3);
  // The own ship at (22, 22) stands beside enemy 54 and is blocked outright, not left passable.
  EXPECT_EQ(mark(22, 22), 0);
  EXPECT_EQ(gs().blockedLayer[22][22], 1);
  EXPECT_EQ(gs().passLayer[22][22], 0);
  EXPECT_EQ(mark(21, 20), 1);
  // The exposed enemy at (22, 20) cannot be crossed, so the hex behind it costs at least 4 rather
  // than its distance 3.
  EXPECT_GE(mark(23, 20), 4);   // round the exposed enemy
}

// With one move the own ship's hex can be neither ended on nor crossed, so (22, 20) stays
// unmarked; with two it is crossed at 1 and (22, 20) reached at 2.
TEST_F(RangeTest, AnOwnShipCanBePassedButNotEndedOnWithOneMove) {
  addShip(SHIP, 20, 20);
  addShip(1, 21, 20);
  ASSERT_EQ(range(1), YES);
  EXPECT_EQ(mark(21, 20), 0);
  EXPECT_EQ(mark(19, 20), 1);
  EXPECT_EQ(mark(22, 20), 0);

  ASSERT_EQ(range(2), YES);
  EXPECT_EQ(mark(21, 20), 1);
  EXPECT_EQ(mark(22, 20), 2);
  EXPECT_EQ(gs().passLayer[20][21], 1);

  // Mode 1 (before a move) blocks every own ship.
  buildMoveBlocks(gs(), 1);
  EXPECT_EQ(gs().blockedLayer[20][21], 1);
  EXPECT_EQ(gs().blockedLayer[20][20], 1);
}

// The own ship two hexes off is marked as a target, yet moveSelectedTo ends one hex short of it
// and charges one move of the 2 AP.
TEST_F(RangeTest, AnOwnShipAtTheRangesEdgeIsMarkedAndTheMoveStopsShortOfIt) {
  addShip(SHIP, 20, 20, 2);
  addShip(1, 20, 22);
  ASSERT_EQ(range(2), YES);
  EXPECT_EQ(mark(20, 22), 2);
  gs().selUnit = SHIP;
  moveSelectedTo(gs(), host, 20, 22);
  EXPECT_EQ(hexDistance(gs().up[0][SHIP], gs().up[1][SHIP], 20, 22), 1);
  EXPECT_EQ(gs().up[21][SHIP], 1);
  expectOccupancyConsistent("after the move");
}

// ---- Paths -----------------------------------------------------------------------------------

class PathTest : public RangeTest {};

// Within a range of 20, a path has exactly hexDistance + 1 points for every tried value of h.
TEST_F(PathTest, OnOpenSeaAPathIsAShortestWalkToTheTarget) {
  struct Case {
    int sc, sr, tc, tr, h;
  } cases[] = {{20, 20, 25, 28, 2}, {20, 20, 25, 28, 5}, {21, 21, 14, 12, 0}, {21, 21, 14, 12, 3},
               {20, 21, 20, 29, 1}, {20, 21, 21, 13, 4}, {20, 20, 30, 22, 2}, {20, 20, 11, 19, 5},
               {5, 5, 0, 0, 3},     {45, 48, 51, 53, 0}};
  for (const Case& k : cases) {
    gs().umap = {};
    addShip(SHIP, k.sc, k.sr);
    range(20);
    const int d = hexDistance(k.sc, k.sr, k.tc, k.tr);
    const int n = tracePath(gs(), k.sc, k.sr, k.tc, k.tr, k.h);
    const std::string what = std::to_string(k.tc) + "," + std::to_string(k.tr) + " h" +
                             std::to_string(k.h);
    EXPECT_EQ(n, d + 1) << what;
    EXPECT_EQ(gs().pathCol[n - 1], k.tc) << what;
    EXPECT_EQ(gs().pathRow[n - 1], k.tr) << what;
    expectWalkablePath(n, what);
  }
}

// Both row parities are tried, since the columns of diagonal neighbours shift with rowParity.
TEST_F(PathTest, ANeighbourIsOneStepInItsDirection) {
  for (int row : {20, 21}) {
    gs().umap = {};
    addShip(SHIP, 20, row);
    range(3);
    for (int dir = 0; dir < 6; ++dir) {
      int c = 20, r = row;
      stepHex(c, r, dir);
      EXPECT_EQ(tracePath(gs(), 20, row, c, r, 2), 2) << dir;
      EXPECT_EQ(gs().pathDir[1], dir);
      EXPECT_EQ(gs().pathCol[1], c);
      EXPECT_EQ(gs().pathRow[1], r);
      // The point after the last holds 255, ending the path.
      EXPECT_EQ(gs().pathCol[2], 255);
    }
  }
}

// Both targets lie seven columns from (20, 21), so each path has 8 points, all kept on row 21
// whatever h is.
TEST_F(PathTest, ATargetOnTheShipsRowIsReachedAlongTheRow) {
  addShip(SHIP, 20, 21);
  range(8);
  for (int tc : {13, 27}) {
    for (int h = 0; h < 6; ++h) {
      const int n = tracePath(gs(), 20, 21, tc, 21, h);
      ASSERT_EQ(n, 8);
      for (int k = 0; k < n; ++k) EXPECT_EQ(gs().pathRow[k], 21) << tc << " h" << h << " k" << k;
    }
  }
}

// tracePath returns 0 points for each target it refuses.
TEST_F(PathTest, AnUnmarkedOrFarTargetGivesNoPath) {
  addShip(SHIP, 20, 20);
  range(3);
  EXPECT_EQ(tracePath(gs(), 20, 20, 30, 30, 2), 0);  // beyond the range
  EXPECT_EQ(tracePath(gs(), 20, 20, 20, 20, 2), 0);  // the ship's own hex
  EXPECT_EQ(tracePath(gs(), 20, 20, 60, 20, 2), 0);  // off the map
  gs().markLayer[30][30] = 119;                      // more than the path lists hold
  EXPECT_EQ(tracePath(gs(), 20, 20, 30, 30, 2), 0);
}

}  // namespace
