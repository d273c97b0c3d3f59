// A small sea for the map screen tests: open searched sea for both sides, a strip of land
// with side 0's port, two ships of side 0 and three of side 1 (one of them sunk), a 16 x 14
// view at the top-left corner, side 0 played by the user against the computer.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "map/map_drawing.h"
#include "map/viewport.h"
#include "state/game_state.h"

namespace volcane::testing_map {

constexpr int OWN = 0;           // side 0, unit 0 at (5, 4), picture 20
constexpr int OWN2 = 1;          // side 0, unit 1 at (12, 8), picture 21
constexpr int ENEMY = 51;        // side 1, undetected, at (3, 6), picture 30
constexpr int SEEN_ENEMY = 52;   // side 1, in contact, at (7, 2), picture 31
constexpr int SUNK = 53;         // side 1, sunk but still on umap, at (9, 9), picture 32

class MapScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state = std::make_unique<gameState>();
    allocateGameState(*state);
    gameState& g = *state;
    g.unitName.assign(UNIT_SLOTS, "");
    for (int row = 0; row < MAP_ROWS; ++row) {
      for (int col = 0; col < MAP_COLS; ++col) {
        g.hexmap[row][col][0] = 2;
        g.hexmap[row][col][1] = 2;
      }
    }
    for (int col = 0; col < 4; ++col) {  // land along row 10
      g.hexmap[10][col][0] = 7;
      g.hexmap[10][col][1] = 7;
    }
    g.portCount[0] = 1;
    g.portX[0][0] = 2;
    g.portY[0][0] = 10;
    g.portCount[1] = 1;
    g.portX[0][1] = 40;
    g.portY[0][1] = 40;
    g.capitalX = {0, 30};
    g.capitalY = {0, 30};
    g.controller = {YES, NO};
    g.userSide = 0;
    g.phaseSide = 0;
    g.searchOn = YES;
    g.uiMode = UI_IDLE;
    g.viewCols = 16;
    g.viewRows = 14;
    g.scrollStepX = 8;
    g.scrollStepY = 6;
    g.viewCol = 0;
    g.viewRow = 0;
    g.unitCount = {2, 3};
    g.countryName2 = {"英国", "独逸"};
    g.shipsLeft = {2, 2};
    addShip(OWN, 0, 5, 4, 20, "ウォースパイト 戦艦");
    addShip(OWN2, 0, 12, 8, 21, "バーラム 戦艦");
    addShip(ENEMY, 1, 3, 6, 30, "リュッツォウ 巡洋戦艦");
    addShip(SEEN_ENEMY, 1, 7, 2, 31, "デアフリンガー 巡洋戦艦");
    g.up[37][SEEN_ENEMY] = 1;
    addShip(SUNK, 1, 9, 9, 32, "ポンメルン 戦艦");
    g.up[12][SUNK] = 1;
  }

  void addShip(int u, int side, int col, int row, int picture, const char* name) {
    gameState& g = *state;
    g.up[0][u] = static_cast<i16>(col);
    g.up[1][u] = static_cast<i16>(row);
    g.up[2][u] = static_cast<i16>(picture);
    g.up[3][u] = static_cast<i16>(side);
    g.up[7][u] = 100;
    g.up[21][u] = 12;
    g.umap[row][col] = static_cast<i16>(u + 1);
    g.unitName[u] = name;
  }

  void moveShip(int u, int col, int row) {
    gameState& g = *state;
    g.umap[g.up[1][u]][g.up[0][u]] = 0;
    g.up[0][u] = static_cast<i16>(col);
    g.up[1][u] = static_cast<i16>(row);
    g.umap[row][col] = static_cast<i16>(u + 1);
  }

  // The cell image showing hex (col, row) in the current view.
  int cellOf(int col, int row) const {
    return (row - state->viewRow) * state->viewCols + (col - state->viewCol);
  }
  const CellImage& cell(int col, int row) const { return map().cells[cellOf(col, row)]; }
  const MapScreen& map() const { return state->screen.map; }
  gameState& gs() { return *state; }

  void scroll(int reqX, int reqY) {
    state->scrollReqX = static_cast<i16>(reqX);
    state->scrollReqY = static_cast<i16>(reqY);
    scrollView(*state);
  }

  std::unique_ptr<gameState> state;
  ScopedViewportObserver observer{mapScreenObserver()};
};

}  // namespace volcane::testing_map
