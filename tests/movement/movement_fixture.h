// An open sea searched by both sides, side 0 played by the user against the computer and
// viewed, and helpers to place ships, land and paths, and to check occupancy.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "host/headless_host.h"
#include "map/hex_geometry.h"
#include "orders/move_orders.h"
#include "state/game_state.h"
#include "units/move_range.h"

namespace volcane::movetest {

using HexTable = std::vector<std::vector<int>>;  // [row][col]

class MovementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    holder = std::make_unique<gameState>();
    allocateGameState(*holder);
    gameState& g = *holder;
    for (int row = 0; row < MAP_ROWS; ++row)
      for (int col = 0; col < MAP_COLS; ++col) g.hexmap[row][col] = {2, 2};
    g.controller = {YES, NO};
    g.userSide = 0;
    g.phaseSide = 0;
    g.viewSide = 0;
    g.searchOn = YES;
    g.uiMode = UI_IDLE;
    g.viewCols = 16;
    g.viewRows = 14;
    g.scrollStepX = 8;
    g.scrollStepY = 6;
    g.unitCount = {UNITS_PER_SIDE, UNITS_PER_SIDE};
    g.weather = 1;
    g.random.setFixedSeed(7);
    g.random.reseed();
  }

  gameState& gs() { return *holder; }

  void land(int col, int row) { gs().hexmap[row][col] = {7, 7}; }

  // A ship of side u / 51 with `ap` AP, a move cost, a search range and no weapons; side 1
  // ships are the computer's. Its name is "艦<u> 艦種".
  void addShip(int u, int col, int row, int ap = 12, int cost = 1, int search = 0) {
    gameState& g = gs();
    g.up[0][u] = static_cast<i16>(col);
    g.up[1][u] = static_cast<i16>(row);
    g.up[2][u] = 20;
    g.up[3][u] = static_cast<i16>(u / UNITS_PER_SIDE);
    g.up[7][u] = 100;
    g.up[8][u] = 8;
    g.up[20][u] = static_cast<i16>(search);
    g.up[21][u] = static_cast<i16>(ap);
    g.up[22][u] = 4;
    g.up[23][u] = static_cast<i16>(cost);
    g.up[26][u] = static_cast<i16>(u / UNITS_PER_SIDE);
    g.umap[row][col] = static_cast<i16>(u + 1);
    g.unitName[u] = "艦" + std::to_string(u) + " 艦種";
  }

  // Main guns: firepower, range, shells.
  void arm(int u, int range, int shells = 10) {
    gs().up[4][u] = 10;
    gs().up[5][u] = static_cast<i16>(range);
    gs().up[14][u] = static_cast<i16>(shells);
    gs().up[18][u] = static_cast<i16>(shells);
  }

  // A path through the given hexes (the first is the ship's), as tracePath leaves it.
  int setPath(const std::vector<std::pair<int, int>>& points) {
    gameState& g = gs();
    const int n = static_cast<int>(points.size());
    for (int k = 0; k < n; ++k) {
      g.pathCol[k] = static_cast<i16>(points[k].first);
      g.pathRow[k] = static_cast<i16>(points[k].second);
      if (k > 0)
        g.pathDir[k] = static_cast<i16>(neighbourDirection(points[k - 1].first, points[k - 1].second,
                                                           points[k].first, points[k].second));
    }
    g.pathCol[n] = 255;
    g.pathRow[n] = 255;
    g.pathOccupant[0] = 0;
    return n;
  }

  // A path of `steps` steps from u's hex in direction dir.
  int straightPath(int u, int dir, int steps) {
    std::vector<std::pair<int, int>> points{{gs().up[0][u], gs().up[1][u]}};
    for (int k = 0; k < steps; ++k) {
      int c = points.back().first, r = points.back().second;
      stepHex(c, r, dir);
      points.push_back({c, r});
    }
    return setPath(points);
  }

  int mark(int col, int row) const { return holder->markLayer[row][col]; }
  bool at(int u, int col, int row) const {
    return holder->up[0][u] == col && holder->up[1][u] == row;
  }

  // Least number of steps to every hex through hexes that are not land and hold no ship
  // (the ship's own hex excepted); -1 where none leads.
  HexTable shortestSteps(int col, int row) {
    HexTable d(MAP_ROWS, std::vector<int>(MAP_COLS, -1));
    std::queue<std::pair<int, int>> q;
    d[row][col] = 0;
    q.push({col, row});
    while (!q.empty()) {
      auto [c, r] = q.front();
      q.pop();
      for (int dir = 0; dir < 6; ++dir) {
        int nc = c, nr = r;
        stepHex(nc, nr, dir);
        if (!onMap(nc, nr) || d[nr][nc] >= 0 || gs().hexmap[nr][nc][0] == 7 ||
            gs().umap[nr][nc] > 0)
          continue;
        d[nr][nc] = d[r][c] + 1;
        q.push({nc, nr});
      }
    }
    return d;
  }

  // umap names every afloat ship at its own hex and nothing else; no ship is off the map
  // or on land.
  void expectOccupancyConsistent(const std::string& when) {
    const gameState& g = gs();
    HexTable expected(MAP_ROWS, std::vector<int>(MAP_COLS, 0));
    for (int u = 0; u < UNIT_SLOTS; ++u) {
      if (g.up[2][u] <= 0 || g.up[12][u] != 0) continue;
      const int c = g.up[0][u], r = g.up[1][u];
      ASSERT_TRUE(onMap(c, r)) << when << ": ship " << u << " off the map";
      EXPECT_NE(g.hexmap[r][c][0], 7) << when << ": ship " << u << " on land";
      EXPECT_EQ(expected[r][c], 0) << when << ": ships " << expected[r][c] - 1 << " and " << u
                                   << " on one hex";
      expected[r][c] = u + 1;
    }
    for (int r = 0; r < MAP_ROWS; ++r)
      for (int c = 0; c < MAP_COLS; ++c)
        ASSERT_EQ(g.umap[r][c], expected[r][c]) << when << ": umap at " << c << "," << r;
  }

  // Every step of the path from point 0 to point n - 1 goes to a neighbour on open sea.
  void expectWalkablePath(int n, const std::string& what) {
    const gameState& g = gs();
    for (int k = 1; k < n; ++k) {
      const int c = g.pathCol[k], r = g.pathRow[k];
      ASSERT_TRUE(onMap(c, r)) << what << " point " << k;
      EXPECT_NE(g.hexmap[r][c][0], 7) << what << " point " << k << " on land";
      EXPECT_EQ(neighbourDirection(g.pathCol[k - 1], g.pathRow[k - 1], c, r), g.pathDir[k])
          << what << " step " << k;
    }
    EXPECT_EQ(g.pathCol[n], 255) << what;
    EXPECT_EQ(g.pathRow[n], 255) << what;
  }

  std::unique_ptr<gameState> holder;
  HeadlessHost host;
};

}  // namespace volcane::movetest
