#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "map/hex_geometry.h"
#include "state/game_state.h"

using namespace volcane;

namespace {

std::unique_ptr<gameState> fresh() {
  auto gs = std::make_unique<gameState>();
  allocateGameState(*gs);
  return gs;
}

using Hex = std::pair<int, int>;  // (col, row)

// ---- Distance -------------------------------------------------------------------------------

struct DistanceCase {
  int c1, r1, c2, r2, expected;
};

TEST(HexDistance, Table) {
  const DistanceCase cases[] = {
      {7, 9, 7, 9, 0},      // a hex to itself
      {0, 4, 7, 4, 7},      // along a row: the column difference
      {12, 5, 3, 5, 9},
      {0, 0, 0, 2, 2},
      {0, 1, 1, 2, 1},      // an odd row's lower right neighbour
      {5, 4, 4, 3, 1},      // an even row's upper left neighbour
      {5, 3, 5, 2, 1},      // an odd row's upper left neighbour
      {5, 4, 5, 3, 1},      // an even row's upper right neighbour
      {5, 4, 7, 3, 3},
      {10, 10, 10, 20, 10},
      {10, 10, 15, 20, 10}, // diagonal drift absorbs the column difference
      {10, 10, 16, 20, 11},
      {0, 0, 51, 53, 78},   // opposite corners of the map
      {51, 0, 0, 53, 77},
      // Off the map, negative rows included: the row parity stays 0/1 there.
      {2, -2, 1, -1, 1},    // an even (negative) row's lower left neighbour
      {0, -3, 1, -1, 2},
      {0, -1, 0, 0, 1},
      {-5, 10, 60, 10, 65},
      {-1, -1, 0, 0, 1},
      {3, -7, 3, 6, 13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.c1 << "," << c.r1 << ")-(" << c.c2 << "," << c.r2 << ")");
    EXPECT_EQ(hexDistance(c.c1, c.r1, c.c2, c.r2), c.expected);
    EXPECT_EQ(hexDistance(c.c2, c.r2, c.c1, c.r1), c.expected);
  }
}

// The distance is the length of the shortest path of neighbour steps, found by a breadth-
// first search over the map and a margin around it (shortest paths between hexes near the
// map never need to leave that margin).
TEST(HexDistance, EqualsShortestNeighbourPath) {
  constexpr int PAD = 4;
  constexpr int ROWS = MAP_ROWS + 2 * PAD, COLS = MAP_COLS + 2 * PAD;
  const Hex centres[] = {{0, 0}, {51, 53}, {25, 26}, {13, 7}, {-2, -2}, {53, 55}, {40, 1}};
  for (auto [cc, cr] : centres) {
    std::vector<int> dist(ROWS * COLS, -1);
    std::deque<Hex> queue;
    auto at = [&](int c, int r) -> int& { return dist[(r + PAD) * COLS + (c + PAD)]; };
    at(cc, cr) = 0;
    queue.push_back({cc, cr});
    while (!queue.empty()) {
      auto [c, r] = queue.front();
      queue.pop_front();
      for (int dir = 0; dir < 6; ++dir) {
        int nc = c, nr = r;
        stepHex(nc, nr, dir);
        if (nc < -PAD || nc >= MAP_COLS + PAD || nr < -PAD || nr >= MAP_ROWS + PAD) continue;
        if (at(nc, nr) >= 0) continue;
        at(nc, nr) = at(c, r) + 1;
        queue.push_back({nc, nr});
      }
    }
    for (int r = -2; r < MAP_ROWS + 2; ++r) {
      for (int c = -2; c < MAP_COLS + 2; ++c) {
        ASSERT_EQ(hexDistance(cc, cr, c, r), at(c, r))
            << "from (" << cc << "," << cr << ") to (" << c << "," << r << ")";
      }
    }
  }
}

// ---- Neighbours and ring two ------------------------------------------------------------------

TEST(Neighbours, ByDirectionOnEvenAndOddRowsAndOffTheEdge) {
  struct Case {
    int col, row;
    Hex expected[6];
  };
  const Case cases[] = {
      {5, 4, {{4, 3}, {5, 3}, {6, 4}, {5, 5}, {4, 5}, {4, 4}}},
      {5, 3, {{5, 2}, {6, 2}, {6, 3}, {6, 4}, {5, 4}, {4, 3}}},
      // Map edges give off-map entries; the callers skip them.
      {0, 0, {{-1, -1}, {0, -1}, {1, 0}, {0, 1}, {-1, 1}, {-1, 0}}},
      {51, 53, {{51, 52}, {52, 52}, {52, 53}, {52, 54}, {51, 54}, {50, 53}}},
      {0, -1, {{0, -2}, {1, -2}, {1, -1}, {1, 0}, {0, 0}, {-1, -1}}},
  };
  auto gs = fresh();
  for (const auto& c : cases) {
    fillNeighbours(*gs, c.col, c.row);
    for (int dir = 0; dir < 6; ++dir) {
      EXPECT_EQ((Hex{gs->neighbourTable[dir].col, gs->neighbourTable[dir].row}), c.expected[dir])
          << "(" << c.col << "," << c.row << ") direction " << dir;
    }
  }
}

TEST(SecondRing, OrderAndTogetherWithRingOneEveryHexWithinTwo) {
  auto gs = fresh();
  fillSecondRing(*gs, 5, 4);
  const Hex even[12] = {{4, 2}, {5, 2}, {6, 2}, {6, 3}, {7, 4}, {6, 5},
                        {6, 6}, {5, 6}, {4, 6}, {3, 5}, {3, 4}, {3, 3}};
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ((Hex{gs->neighbourTable[6 + i].col, gs->neighbourTable[6 + i].row}), even[i]) << i;
  }
  fillSecondRing(*gs, 5, 3);
  const Hex odd[12] = {{4, 1}, {5, 1}, {6, 1}, {7, 2}, {7, 3}, {7, 4},
                       {6, 5}, {5, 5}, {4, 5}, {4, 4}, {3, 3}, {4, 2}};
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ((Hex{gs->neighbourTable[6 + i].col, gs->neighbourTable[6 + i].row}), odd[i]) << i;
  }

  // Rings one and two are exactly the hexes at distances 1 and 2, on either row parity and
  // above the map.
  for (Hex centre : {Hex{20, 30}, Hex{20, 31}, Hex{0, -1}}) {
    fillNeighbours(*gs, centre.first, centre.second);
    fillSecondRing(*gs, centre.first, centre.second);
    std::set<Hex> listed;
    for (int i = 0; i < NEIGHBOUR_ENTRIES; ++i) {
      const Hex h{gs->neighbourTable[i].col, gs->neighbourTable[i].row};
      EXPECT_EQ(hexDistance(centre.first, centre.second, h.first, h.second), i < 6 ? 1 : 2) << i;
      listed.insert(h);
    }
    EXPECT_EQ(listed.size(), 18u);
  }
}

// ---- Hexagon rows -----------------------------------------------------------------------------

std::vector<int> counts(const gameState& gs, int filled) {
  std::vector<int> out;
  for (int k = 0; k <= 2 * filled; ++k) out.push_back(gs.rangeRows[k][4]);
  return out;
}

TEST(RangeRows, RowCountsAndShape) {
  auto gs = fresh();
  ASSERT_EQ(fillRangeRows(*gs, 10, 10, 0), 0);
  EXPECT_EQ((std::vector<i16>(gs->rangeRows[0].begin(), gs->rangeRows[0].end())),
            (std::vector<i16>{10, 10, 10, 10, 1}));

  ASSERT_EQ(fillRangeRows(*gs, 10, 10, 1), 1);
  EXPECT_EQ(counts(*gs, 1), (std::vector<int>{2, 3, 2}));
  ASSERT_EQ(fillRangeRows(*gs, 10, 11, 2), 2);
  EXPECT_EQ(counts(*gs, 2), (std::vector<int>{3, 4, 5, 4, 3}));

  ASSERT_EQ(fillRangeRows(*gs, 25, 26, MAX_RANGE_RADIUS), MAX_RANGE_RADIUS);
  int total = 0;
  for (int k = 0; k <= 2 * MAX_RANGE_RADIUS; ++k) {
    const auto& line = gs->rangeRows[k];
    EXPECT_EQ(line[1], 26 - MAX_RANGE_RADIUS + k);
    EXPECT_EQ(line[3], line[1]);
    EXPECT_EQ(line[2], line[0] + line[4] - 1) << "row " << k;
    total += line[4];
  }
  EXPECT_EQ(total, 3 * MAX_RANGE_RADIUS * (MAX_RANGE_RADIUS + 1) + 1);

  // The corners: the centre row's ends, and the top and bottom edges' ends.
  const auto& nt = gs->neighbourTable;
  EXPECT_EQ(nt[2], (HexEntry{25 + MAX_RANGE_RADIUS, 26}));
  EXPECT_EQ(nt[5], (HexEntry{25 - MAX_RANGE_RADIUS, 26}));
  EXPECT_EQ(nt[0].row, 26 - MAX_RANGE_RADIUS);
  EXPECT_EQ(nt[0].col, gs->rangeRows[0][0]);
  EXPECT_EQ(nt[1].col, gs->rangeRows[0][2]);
  EXPECT_EQ(nt[4].row, 26 + MAX_RANGE_RADIUS);
  EXPECT_EQ(nt[4].col, gs->rangeRows[2 * MAX_RANGE_RADIUS][0]);
  EXPECT_EQ(nt[3].col, gs->rangeRows[2 * MAX_RANGE_RADIUS][2]);
  for (int dir = 0; dir < 6; ++dir) {
    EXPECT_EQ(hexDistance(25, 26, nt[dir].col, nt[dir].row), MAX_RANGE_RADIUS) << dir;
  }
}

// The hexes the rows list are exactly the on-map hexes within the radius, each once.
TEST(RangeRows, ListExactlyTheHexesWithinTheRadius) {
  auto gs = fresh();
  const Hex centres[] = {{25, 26}, {25, 27}, {0, 0}, {51, 53}, {0, 53}, {51, 0}, {3, 1},
                         {48, 52}, {-3, -2}, {-2, -1}, {55, 57}, {10, 60}};
  const int radii[] = {0, 1, 2, 3, 5, 8, 13, 20, 34, 53};
  for (auto [cc, cr] : centres) {
    for (int r : radii) {
      std::vector<Hex> visited;
      const int filled = forEachHexWithin(*gs, cc, cr, r, [&](int c, int y) { visited.push_back({c, y}); });
      ASSERT_EQ(filled, r);
      std::vector<Hex> expected;
      for (int y = 0; y < MAP_ROWS; ++y) {
        for (int c = 0; c < MAP_COLS; ++c) {
          if (hexDistance(cc, cr, c, y) <= r) expected.push_back({c, y});
        }
      }
      // Visited top to bottom, left to right: the same order as the scan above.
      EXPECT_EQ(visited, expected) << "centre (" << cc << "," << cr << ") radius " << r;
    }
  }
}

TEST(RangeRows, RadiiThatDoNotFitStayInsideTheTables) {
  auto gs = fresh();
  // The table after rangeRows must never be written.
  for (auto& row : gs->lineHexes) row.fill(7);
  for (auto& row : gs->rangeRows) row.fill(-9);

  // A negative radius describes no hex and leaves the tables as they were.
  int visits = 0;
  EXPECT_EQ(forEachHexWithin(*gs, 10, 10, -1, [&](int, int) { ++visits; }), -1);
  EXPECT_EQ(visits, 0);
  EXPECT_EQ(gs->rangeRows[0][4], -9);

  // A radius past the table is lowered to the largest that fits.
  for (int r : {54, 60, 1000, 32767}) {
    EXPECT_EQ(fillRangeRows(*gs, 0, 0, r), MAX_RANGE_RADIUS);
  }
  std::set<Hex> reached;
  forEachHexWithin(*gs, 0, 0, 1000, [&](int c, int y) { reached.insert({c, y}); });
  int within53 = 0;
  for (int y = 0; y < MAP_ROWS; ++y)
    for (int c = 0; c < MAP_COLS; ++c) within53 += hexDistance(0, 0, c, y) <= MAX_RANGE_RADIUS;
  EXPECT_EQ(static_cast<int>(reached.size()), within53);

  // Centres at the ends of the 16-bit range: nothing on the map, nothing written astray.
  for (Hex centre : {Hex{32767, 32767}, Hex{-32768, -32768}, Hex{32767, -32768}, Hex{-32768, 20}}) {
    visits = 0;
    forEachHexWithin(*gs, centre.first, centre.second, MAX_RANGE_RADIUS, [&](int, int) { ++visits; });
    EXPECT_EQ(visits, 0);
  }
  for (const auto& row : gs->lineHexes) {
    ASSERT_TRUE(std::all_of(row.begin(), row.end(), [](i16 v) { return v == 7; }));
  }
}

}  // namespace
