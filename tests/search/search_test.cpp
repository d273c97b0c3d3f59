#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "map/hex_geometry.h"
#include "map/map_drawing.h"
#include "map/search.h"
#include "map/viewport.h"
#include "state/game_state.h"

using namespace volcane;

namespace {

// Open sea for both sides (layer value 2), a land strip of fixed terrain 7 and a shoal of 3,
// a watch zone for each side, side 0 played by the user and viewed, a 16 x 14 view at the
// top-left corner.
class SearchTest : public ::testing::Test {
 protected:
  static constexpr int A0 = 0;    // side 0 ships
  static constexpr int A1 = 1;
  static constexpr int B0 = 51;   // side 1 ships
  static constexpr int B1 = 52;
  static constexpr int B2 = 53;

  void SetUp() override {
    state = std::make_unique<gameState>();
    allocateGameState(*state);
    gameState& g = *state;
    for (auto& line : g.hexmap)
      for (auto& hex : line) hex = {2, 2};
    for (int col = 0; col < 6; ++col) g.hexmap[20][col] = {7, 7};
    g.hexmap[21][0] = {3, 3};
    for (int col = 40; col < 44; ++col) g.defmap[40][col] = 1;  // side 0's zone
    for (int col = 0; col < 4; ++col) g.defmap[50][col] = 2;    // side 1's zone
    g.defmap[50][4] = 3;                                        // both
    g.controller = {YES, NO};
    g.userSide = 0;
    g.phaseSide = 0;
    g.viewCols = 16;
    g.viewRows = 14;
    g.unitCount = {2, 3};
    g.weather = 1;
  }

  void addShip(int u, int col, int row, int base, int searchClass = 2) {
    gameState& g = *state;
    g.up[0][u] = static_cast<i16>(col);
    g.up[1][u] = static_cast<i16>(row);
    g.up[2][u] = 20;
    g.up[3][u] = static_cast<i16>(u / UNITS_PER_SIDE);
    g.up[7][u] = 100;
    g.up[39][u] = static_cast<i16>(searchClass);
    g.up[40][u] = static_cast<i16>(base);
    if (onMap(col, row)) g.umap[row][col] = static_cast<i16>(u + 1);
  }

  gameState& gs() { return *state; }
  int layer(int side, int col, int row) const { return state->hexmap[row][col][side]; }
  const CellImage& cell(int col, int row) const {
    return state->screen.map.cells[(row - state->viewRow) * state->viewCols +
                                   (col - state->viewCol)];
  }
  int worldCode(int col, int row) const {
    return state->screen.map.worldMap.pixels[3 * row + 1][3 * col + rowParity(row) + 1];
  }

  std::unique_ptr<gameState> state;
};

TEST(SearchRange, RoundsHalvesToEvenAndNeverFallsToZero) {
  struct Case {
    int base, searchClass, clear, fog, storm;
  } cases[] = {
      {5, 0, 5, 2, 2},   // 2.5 -> 2, 1.67 -> 2
      {5, 1, 5, 5, 3},   // 3.33 -> 3
      {5, 2, 5, 5, 5},
      {5, 7, 5, 5, 5},   // any other class is never shortened
      {1, 0, 1, 1, 1},   // 0.5 -> 0 and 0.33 -> 0 are raised to 1
      {3, 0, 3, 2, 1},   // 1.5 -> 2
      {7, 0, 7, 4, 2},   // 3.5 -> 4, 2.33 -> 2
      {9, 0, 9, 4, 3},   // 4.5 -> 4
      {3, 1, 3, 3, 2},
      {4, 1, 4, 4, 3},   // 2.67 -> 3
      {0, 0, 1, 1, 1},
      {0, 2, 1, 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(searchRange(c.base, c.searchClass, 1), c.clear) << c.base << "/" << c.searchClass;
    EXPECT_EQ(searchRange(c.base, c.searchClass, 2), c.fog) << c.base << "/" << c.searchClass;
    EXPECT_EQ(searchRange(c.base, c.searchClass, 3), c.storm) << c.base << "/" << c.searchClass;
  }
  EXPECT_EQ(searchRange(6, 0, 0), 6);  // an unknown weather counts as clear
}

TEST_F(SearchTest, RunSearchSetsEveryShipsRangeForTheWeather) {
  addShip(A0, 30, 30, 5, 0);
  addShip(A1, 30, 31, 5, 1);
  addShip(B0, 10, 45, 5, 0);
  addShip(B1, 12, 45, 5, 1);
  addShip(B2, 14, 45, 5, 2);
  const int expected[3][5] = {{5, 5, 5, 5, 5}, {2, 5, 2, 5, 5}, {2, 3, 2, 3, 5}};
  for (int weather = 1; weather <= 3; ++weather) {
    gs().weather = static_cast<i16>(weather);
    runSearch(gs(), 0);
    const int units[5] = {A0, A1, B0, B1, B2};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(gs().up[20][units[i]], expected[weather - 1][i]);
  }
}

TEST_F(SearchTest, RunSearchMarksZoneAndRangesAndKeepsFixedTerrain) {
  addShip(A0, 10, 10, 2);
  gs().hexmap[5][5][1] = 4;  // side 1's layer is not touched by side 0's search
  runSearch(gs(), 0);
  for (int row = 0; row < MAP_ROWS; ++row) {
    for (int col = 0; col < MAP_COLS; ++col) {
      const int v = layer(0, col, row);
      if (row == 20 && col < 6) {
        EXPECT_EQ(v, 7);
      } else if (row == 21 && col == 0) {
        EXPECT_EQ(v, 3);
      } else if (hexDistance(10, 10, col, row) <= 2 || (row == 40 && col >= 40 && col < 44) ||
                 (row == 50 && col == 4)) {
        EXPECT_EQ(v, 2) << col << "," << row;
      } else {
        EXPECT_EQ(v, 1) << col << "," << row;
      }
    }
  }
  EXPECT_EQ(layer(1, 5, 5), 4);
  EXPECT_EQ(layer(1, 20, 20), 2);
}

TEST_F(SearchTest, RunSearchKeepsTheOldLayerInFiremapAndClearsFallOfShot) {
  gs().hexmap[7][8][0] = 6;
  gs().firemap[7][8][1] = 9;
  gs().watermap[3][3] = 1;
  gs().watermap[53][51] = 1;
  runSearch(gs(), 0);
  EXPECT_EQ(gs().firemap[7][8][0], 6);
  EXPECT_EQ(gs().firemap[0][0][0], 2);
  EXPECT_EQ(gs().firemap[20][0][0], 7);
  EXPECT_EQ(gs().firemap[7][8][1], 9);  // the other side's copy stays
  for (const auto& line : gs().watermap)
    for (i16 v : line) EXPECT_EQ(v, 0);
}

TEST_F(SearchTest, EnemiesInRangeAreContactAndOwnShipsInEnemyRangeAreMarkedForThem) {
  addShip(A0, 10, 10, 3);
  addShip(A1, 40, 10, 1);
  addShip(B0, 12, 10, 1);  // within A0's 3; A0 is outside B0's 1
  addShip(B1, 41, 10, 2);  // within A1's 1; A1 within B1's 2
  addShip(B2, 30, 30, 1);  // nobody's
  gs().up[37][B2] = 1;     // last search's flag is cleared
  runSearch(gs(), 0);
  EXPECT_EQ(gs().up[37][B0], 1);
  EXPECT_EQ(gs().up[37][B1], 1);
  EXPECT_EQ(gs().up[37][B2], 0);
  EXPECT_EQ(gs().up[37][A0], 0);
  EXPECT_EQ(gs().up[37][A1], 1);
  EXPECT_EQ(layer(0, 12, 10), 6);
  EXPECT_EQ(layer(1, 12, 10), 2);  // marked for the sides that look at B0: side 0 only
  EXPECT_EQ(layer(0, 41, 10), 6);
  EXPECT_EQ(layer(1, 40, 10), 6);  // side 1 sees A1
  EXPECT_EQ(layer(1, 10, 10), 2);  // but not A0
  EXPECT_EQ(layer(0, 30, 30), 1);
}

TEST_F(SearchTest, ExposedEnemiesAreContactWhereverTheyAreSunkShipsNeverCount) {
  addShip(A0, 10, 10, 1);
  addShip(B0, 30, 30, 1);
  gs().up[13][B0] = 2;
  addShip(B1, 11, 10, 1);  // sunk next to A0
  gs().up[12][B1] = 1;
  addShip(B2, 35, 35, 1);
  gs().up[13][B2] = 0;
  addShip(A1, 36, 35, 1);  // sunk own ship: does not search, is not found
  gs().up[12][A1] = 1;
  runSearch(gs(), 0);
  EXPECT_EQ(layer(0, 30, 30), 6);
  EXPECT_EQ(layer(1, 30, 30), 2);
  EXPECT_EQ(gs().up[37][B0], 0);  // exposure is not contact
  EXPECT_EQ(gs().up[37][B1], 0);
  EXPECT_EQ(layer(0, 11, 10), 2);
  EXPECT_EQ(layer(0, 35, 35), 1);
  EXPECT_EQ(gs().up[37][A1], 0);
}

TEST_F(SearchTest, MarkHexNeverWritesOffTheMapOrFixedTerrain) {
  for (int side = 0; side < SIDES; ++side) {
    markHex(gs(), side, 0, 20, 6);
    markHex(gs(), side, 0, 21, 6);
    markHexForOthers(gs(), side, 0, 20, 6);
    markHexForOthers(gs(), side, 0, 21, 6);
  }
  markHex(gs(), 0, -1, 0, 6);
  markHex(gs(), 0, MAP_COLS, 0, 6);
  markHex(gs(), 0, 0, MAP_ROWS, 6);
  markHex(gs(), 2, 1, 1, 6);
  markHex(gs(), -1, 1, 1, 6);
  markHexForOthers(gs(), 0, 0, -1, 6);
  EXPECT_EQ(layer(0, 0, 20), 7);
  EXPECT_EQ(layer(1, 0, 20), 7);
  EXPECT_EQ(layer(0, 0, 21), 3);
  EXPECT_EQ(layer(1, 0, 21), 3);
  EXPECT_EQ(layer(0, 1, 1), 2);
  EXPECT_EQ(layer(1, 1, 1), 2);
  // Only side 0's value counts as the terrain reference.
  gs().hexmap[5][5][1] = 7;
  markHex(gs(), 1, 5, 5, 6);
  EXPECT_EQ(layer(1, 5, 5), 6);
}

TEST_F(SearchTest, OneHexRepaintFollowsTheViewingSideSmokeAndShips) {
  computeViewSide(gs());
  ASSERT_EQ(gs().viewSide, 0);
  addShip(A0, 3, 3, 1);
  gs().smokemap[4][4] = 2;
  gs().smokemap[4][5] = 2;
  gs().watermap[6][6] = 1;

  markHex(gs(), 0, 2, 2, 6);      // viewing side, in view
  EXPECT_EQ(cell(2, 2).picture, 6);
  EXPECT_EQ(worldCode(2, 2), 6);
  markHex(gs(), 0, 3, 3, 2);      // own ship stands there: white on the world map
  EXPECT_EQ(cell(3, 3).picture, 2);
  EXPECT_EQ(worldCode(3, 3), WORLD_MAP_WHITE);
  markHex(gs(), 0, 4, 4, 2);      // smoke hides a searched hex
  EXPECT_EQ(cell(4, 4).picture, PIC_SMOKE);
  markHex(gs(), 0, 5, 4, 1);      // but not an unsearched one
  EXPECT_EQ(cell(5, 4).picture, 1);
  markHex(gs(), 0, 6, 6, 2);      // this path draws no fall-of-shot mark
  EXPECT_EQ(cell(6, 6).picture, 2);

  const CellImage before = cell(7, 7);
  markHex(gs(), 1, 7, 7, 6);      // not the viewing side: layer only
  EXPECT_EQ(layer(1, 7, 7), 6);
  EXPECT_EQ(cell(7, 7).picture, before.picture);

  markHexForOthers(gs(), 1, 8, 8, 6);  // a ship of side 1 seen by side 0: repainted
  EXPECT_EQ(layer(0, 8, 8), 6);
  EXPECT_EQ(layer(1, 8, 8), 2);
  EXPECT_EQ(cell(8, 8).picture, 6);
  EXPECT_EQ(worldCode(8, 8), 6);
  markHexForOthers(gs(), 0, 9, 9, 6);  // a ship of the viewing side: layer 1 only
  EXPECT_EQ(layer(1, 9, 9), 6);
  EXPECT_NE(cell(9, 9).picture, 6);

  markHex(gs(), 0, 30, 30, 6);    // outside the view: layer only
  EXPECT_EQ(layer(0, 30, 30), 6);
  EXPECT_NE(worldCode(30, 30), 6);

  gs().viewRow = 3;               // a cell is found from the current origin
  markHex(gs(), 0, 1, 5, 6);
  EXPECT_EQ(cell(1, 5).picture, 6);
  EXPECT_NE(std::find(gs().screen.map.changedCells.begin(), gs().screen.map.changedCells.end(),
                      2 * gs().viewCols + 1),
            gs().screen.map.changedCells.end());
}

TEST_F(SearchTest, WatchZonesReadTheirOwnBitOrAnyOtherLowBit) {
  gs().defmap[1][1] = 1;
  gs().defmap[1][2] = 2;
  gs().defmap[1][3] = 3;
  gs().defmap[1][4] = 0x100;  // above the low eight bits
  gs().defmap[1][5] = 0x80;
  EXPECT_TRUE(inOwnZone(gs(), 0, 1, 1));
  EXPECT_FALSE(inForeignZone(gs(), 0, 1, 1));
  EXPECT_TRUE(inForeignZone(gs(), 1, 1, 1));
  EXPECT_FALSE(inOwnZone(gs(), 0, 2, 1));
  EXPECT_TRUE(inForeignZone(gs(), 0, 2, 1));
  EXPECT_TRUE(inOwnZone(gs(), 0, 3, 1));
  EXPECT_TRUE(inForeignZone(gs(), 0, 3, 1));
  EXPECT_FALSE(inForeignZone(gs(), 0, 4, 1));
  EXPECT_TRUE(inForeignZone(gs(), 1, 5, 1));
  EXPECT_FALSE(inOwnZone(gs(), 0, -1, 1));
  EXPECT_FALSE(inForeignZone(gs(), 0, 1, MAP_ROWS));
  EXPECT_FALSE(inOwnZone(gs(), 9, 1, 1));
}

int rebuilds = 0;
void countRebuild(gameState&) { ++rebuilds; }

TEST_F(SearchTest, ReportsAddOneEntryPerShipAndUpdateItLater) {
  addShip(B0, 10, 10, 1);
  addShip(B1, 11, 10, 1);
  addShip(A0, 20, 20, 1);
  gs().turnNo = 3;
  gs().phaseSide = 1;
  gs().up[10][B1] = 7;
  reportUnit(gs(), NEWS_HIT_MAIN, 11, 10, B1);
  reportUnit(gs(), NEWS_IN_ZONE, 10, 10, B0);
  gs().up[10][B1] = 9;
  gs().phaseSide = 0;
  gs().turnNo = 4;
  reportUnit(gs(), NEWS_EXPOSED, 12, 11, B1);
  reportUnit(gs(), NEWS_SUNK, 20, 20, A0);

  auto news = [&](int field, int entry, int side) { return gs().unitNews[field][entry][side]; };
  EXPECT_EQ(news(0, 0, 0), B1 + 1);
  EXPECT_EQ(news(1, 0, 0), 8);    // phase of the later report
  EXPECT_EQ(news(2, 0, 0), 12);
  EXPECT_EQ(news(3, 0, 0), 11);
  EXPECT_EQ(news(4, 0, 0), 9);
  EXPECT_EQ(news(5, 0, 0), NEWS_EXPOSED);
  EXPECT_EQ(news(0, 1, 0), B0 + 1);
  EXPECT_EQ(news(1, 1, 0), 7);
  EXPECT_EQ(news(5, 1, 0), NEWS_IN_ZONE);
  EXPECT_EQ(news(0, 2, 0), 0);
  for (int f = 6; f < NEWS_FIELDS; ++f) EXPECT_EQ(news(f, 0, 0), 0);
  // Side 1's list has only the report about side 0's ship; a side never reports its own.
  EXPECT_EQ(news(0, 0, 1), A0 + 1);
  EXPECT_EQ(news(5, 0, 1), NEWS_SUNK);
  EXPECT_EQ(news(0, 1, 1), 0);
  EXPECT_EQ(findReport(gs(), 0, B0), 1);
  EXPECT_EQ(findReport(gs(), 0, B2), -1);
  EXPECT_EQ(findReport(gs(), 1, B0), -1);
}

TEST_F(SearchTest, ReportListStaysWithinItsShipsAndTables) {
  gs().unitCount = {2, 2};
  addShip(B0, 10, 10, 1);
  addShip(B1, 11, 10, 1);
  addShip(B2, 12, 10, 1);  // a third ship of a side that counts two
  reportUnit(gs(), NEWS_HIT_MAIN, 10, 10, B0);
  reportUnit(gs(), NEWS_HIT_MAIN, 11, 10, B1);
  reportUnit(gs(), NEWS_HIT_MAIN, 12, 10, B2);  // no room: nothing written
  EXPECT_EQ(gs().unitNews[0][2][0], 0);
  reportUnit(gs(), NEWS_HIT_TORPEDO, 13, 10, B0);
  EXPECT_EQ(gs().unitNews[5][0][0], NEWS_HIT_TORPEDO);
  EXPECT_EQ(gs().unitNews[0][1][0], B1 + 1);
  reportUnit(gs(), NEWS_HIT_MAIN, 1, 1, -1);
  reportUnit(gs(), NEWS_HIT_MAIN, 1, 1, UNIT_SLOTS);
  gs().unitCount = {400, 400};  // a damaged count stays within the 52 entries
  reportUnit(gs(), NEWS_HIT_MAIN, 12, 10, B2);
  EXPECT_EQ(gs().unitNews[0][2][0], B2 + 1);
}

TEST_F(SearchTest, ReportsRebuildTheOpenEnemyListOfThePhaseSide) {
  addShip(B0, 10, 10, 1);
  rebuilds = 0;
  const EnemyListRebuild previous = setEnemyListRebuild(&countRebuild);
  reportUnit(gs(), NEWS_HIT_MAIN, 10, 10, B0);
  EXPECT_EQ(rebuilds, 0);
  gs().openWindows[1] = ENEMY_LIST_OPEN_BIT;  // the other side's window does not count
  reportUnit(gs(), NEWS_HIT_MAIN, 10, 10, B0);
  EXPECT_EQ(rebuilds, 0);
  gs().openWindows[0] = ENEMY_LIST_OPEN_BIT | 32;
  reportUnit(gs(), NEWS_HIT_MAIN, 10, 10, B0);
  EXPECT_EQ(rebuilds, 1);
  setEnemyListRebuild(previous);
}

TEST_F(SearchTest, DamagedTablesNeverLeadOutsideTheirBounds) {
  gs().unitCount = {300, -5};
  addShip(A0, -3, 60, 4);          // a ship off the map searches what it reaches
  addShip(A1, 50, 52, 60);         // a huge range
  gs().umap[0][0] = 500;           // a umap value naming no slot
  gs().umap[0][1] = -7;
  gs().up[3][B0] = 9;
  runSearch(gs(), 0);
  runSearch(gs(), 1);
  runSearch(gs(), 5);
  SUCCEED();
}

}  // namespace
