// A small sea for the order tests: open searched sea for both sides, a strip of land with
// side 0's port, side 0 played by the user against the computer, a 16 x 14 view at the
// top-left corner.
//
// Side 0: fleet 1 = flagship SPEY (unit 0, slot 0) and member TAY (unit 1, slot 1); fleet 2
// = DEE alone (unit 2, slot 2). Side 1 (computer): fleet 1 = flagship EMS (unit 51, slot 51)
// and member ODER (unit 52, slot 52), EMS seen, ODER unseen.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/headless_host.h"
#include "map/map_drawing.h"
#include "map/viewport.h"
#include "state/game_state.h"
#include "units/fleet_slots.h"

namespace volcane::testing_orders {

constexpr int SPEY = 0, TAY = 1, DEE = 2;
constexpr int EMS = 51, ODER = 52;

class OrdersTest : public ::testing::Test {
 public:
  void SetUp() override {
    state = std::make_unique<gameState>();
    allocateGameState(*state);
    gameState& g = *state;
    g.unitName.assign(UNIT_SLOTS, "");
    for (int row = 0; row < MAP_ROWS; ++row)
      for (int col = 0; col < MAP_COLS; ++col) g.hexmap[row][col] = {2, 2};
    for (int col = 0; col < 4; ++col) g.hexmap[10][col] = {7, 7};  // land along row 10
    g.portCount = {1, 0};
    g.portX[0][0] = 2;
    g.portY[0][0] = 10;
    g.controller = {YES, NO};
    g.userSide = 0;
    g.phaseSide = 0;
    g.viewSide = 0;
    g.searchOn = YES;
    g.weather = 1;
    g.uiMode = UI_IDLE;
    g.viewCols = 16;
    g.viewRows = 14;
    g.scrollStepX = 8;
    g.scrollStepY = 6;
    g.unitCount = {3, 2};
    g.shipsLeft = {3, 2};
    addShip(SPEY, 0, 5, 4, "スペイ 戦艦");
    addShip(TAY, 0, 6, 6, "テイ 巡洋艦");
    addShip(DEE, 0, 12, 8, "ディー 駆逐艦");
    addShip(EMS, 1, 8, 4, "エムス 戦艦");
    addShip(ODER, 1, 3, 6, "オーデル 巡洋艦");
    g.up[37][EMS] = 1;  // in contact: shown to side 0
    slot(0, 1, 0, SPEY, 2);
    slot(1, 1, 1, TAY);
    slot(2, 2, 0, DEE, 1);
    slot(51, 1, 0, EMS, 2);
    slot(52, 1, 1, ODER);
    g.fp[0][51] = g.fp[0][52] = 1;
    g.up[26][EMS] = g.up[26][ODER] = 1;
  }

  // A fit ship with main guns (range 5), secondary guns (range 2), torpedoes, 12 AP, a move
  // cost of 2 and an attack cost of 3.
  void addShip(int u, int side, int col, int row, const char* name) {
    gameState& g = *state;
    auto set = [&](int p, int v) { g.up[p][u] = static_cast<i16>(v); };
    set(0, col); set(1, row); set(2, 20 + u % 10); set(3, side);
    set(4, 10); set(5, 5); set(7, 100);
    set(14, 20); set(18, 20); set(15, 4); set(19, 4); set(17, 8);
    set(33, 2); set(34, 4); set(35, 30); set(36, 30);
    set(21, 12); set(22, 3); set(23, 2);
    set(41, 0); set(42, 50);
    g.umap[row][col] = static_cast<i16>(u + 1);
    g.unitName[u] = name;
  }

  void slot(int s, int fleet, int kind, int unit, int size = 0) {
    gameState& g = *state;
    g.fp[1][s] = static_cast<i16>(fleet);
    g.fp[2][s] = static_cast<i16>(kind);
    g.fp[3][s] = static_cast<i16>(unit + 1);
    g.fp[13][s] = static_cast<i16>(size);
  }

  void moveShip(int u, int col, int row) {
    gameState& g = *state;
    g.umap[g.up[1][u]][g.up[0][u]] = 0;
    g.up[0][u] = static_cast<i16>(col);
    g.up[1][u] = static_cast<i16>(row);
    g.umap[row][col] = static_cast<i16>(u + 1);
  }

  void hover(int col, int row) {
    state->hoverCol = static_cast<i16>(col);
    state->hoverRow = static_cast<i16>(row);
  }

  int cellOf(int col, int row) const {
    return (row - state->viewRow) * state->viewCols + (col - state->viewCol);
  }
  const CellImage& cell(int col, int row) const { return state->screen.map.cells[cellOf(col, row)]; }

  gameState& gs() { return *state; }
  void setUp(int p, int u, int v) { state->up[p][u] = static_cast<i16>(v); }

  std::unique_ptr<gameState> state;
  HeadlessHost host;
  ScopedViewportObserver observer{mapScreenObserver()};
};

}  // namespace volcane::testing_orders
