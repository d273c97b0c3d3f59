// A small open sea for the computer player's tests: every hex searched by both sides, a
// strip of land on row 30 with two ports of side 0 on it, and helpers to place ships and
// fleets. Nothing is placed until a test asks; side 0 plays its phase.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "host/headless_host.h"
#include "state/event_records.h"
#include "state/game_state.h"

namespace volcane::computertest {

class DriverTest : public ::testing::Test {
 public:
  void SetUp() override {
    state = std::make_unique<gameState>();
    allocateGameState(*state);
    gameState& g = *state;
    g.unitName.assign(UNIT_SLOTS, "");
    for (int row = 0; row < MAP_ROWS; ++row)
      for (int col = 0; col < MAP_COLS; ++col) g.hexmap[row][col] = {2, 2};
    for (int col = 0; col < 8; ++col) g.hexmap[30][col] = {7, 7};  // land, two ports on it
    g.portCount = {2, 0};
    g.portX[0][0] = 2;
    g.portY[0][0] = 30;
    g.portX[1][0] = 5;
    g.portY[1][0] = 30;
    g.controller = {NO, NO};
    g.autoSupply = {NO, NO};
    g.phaseSide = 0;
    g.viewSide = 0;
    g.userSide = 0;
    g.searchOn = YES;
    g.weather = 1;
    g.turnNo = 3;
    g.uiMode = UI_IDLE;
    g.messagesOn = NO;
    g.animationOn = NO;
    g.soundOn = NO;
    g.random.setFixedSeed(11);
  }

  // A fit, computer-controlled ship of the given type: main guns of range 3, secondary guns
  // of range 2, torpedoes, search range 8, speed 4, 12 AP, a hex costs 2 and an attack 3.
  void addShip(int u, int col, int row, int type = 6) {
    gameState& g = *state;
    const int side = u / UNITS_PER_SIDE;
    auto set = [&](int p, int v) { g.up[p][u] = static_cast<i16>(v); };
    set(0, col); set(1, row); set(2, 20 + type); set(3, side);
    set(4, 10); set(5, 3); set(7, 40); set(8, 4);
    set(14, 20); set(18, 20); set(15, 4); set(19, 4); set(17, 8);
    set(20, 8); set(21, 12); set(22, 3); set(23, 2);
    set(26, 1); set(27, 1); set(29, 2); set(31, type);
    set(33, 2); set(34, 4); set(35, 30); set(36, 30); set(42, 20);
    g.umap[row][col] = static_cast<i16>(u + 1);
    g.unitName[u] = "艦" + std::to_string(u) + " 巡洋艦";
    const auto s = static_cast<std::size_t>(side);
    g.unitCount[s] = static_cast<i16>(std::max<int>(g.unitCount[s], u % UNITS_PER_SIDE + 1));
    ++g.shipsLeft[s];
  }

  // Fleet `fleet` of the ships' side: the first unit heads it, the others follow in the next
  // slots (slot = unit). Computer-controlled, with its class, mission and order.
  void addFleet(int fleet, std::vector<int> units, int cls, int mission, int order) {
    gameState& g = *state;
    for (std::size_t i = 0; i < units.size(); ++i) {
      const int s = units[i];
      g.fp[0][s] = 1;
      g.fp[1][s] = static_cast<i16>(fleet);
      g.fp[2][s] = static_cast<i16>(i == 0 ? 0 : 1);
      g.fp[3][s] = static_cast<i16>(units[i] + 1);
    }
    const int b = units.front();
    g.fp[13][b] = static_cast<i16>(units.size());
    g.fp[4][b] = static_cast<i16>(cls);
    g.fp[5][b] = static_cast<i16>(mission);
    g.fp[6][b] = static_cast<i16>(order);
    g.fp[23][b] = g.up[0][b];
    g.fp[24][b] = g.up[1][b];
  }

  // Makes an enemy ship known to side 0 (in contact).
  void expose(int u) { state->up[37][u] = 1; }

  // The event kinds logged from record `from` on.
  std::vector<int> eventKinds(int from = 0) const {
    std::vector<int> kinds;
    for (int i = from; i < state->eventCount; ++i) kinds.push_back(state->eventLog[i].kind);
    return kinds;
  }
  int countEvents(int kind, int from = 0) const {
    const auto k = eventKinds(from);
    return static_cast<int>(std::count(k.begin(), k.end(), kind));
  }

  gameState& gs() { return *state; }
  int fp(int p, int slot) const { return state->fp[p][slot]; }
  void setFp(int p, int slot, int v) { state->fp[p][slot] = static_cast<i16>(v); }
  void setUp(int p, int u, int v) { state->up[p][u] = static_cast<i16>(v); }

  std::unique_ptr<gameState> state;
  HeadlessHost host;
};

}  // namespace volcane::computertest
