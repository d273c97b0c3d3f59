// A small sea for the combat tests: open sea searched by both sides, a 16 x 14 view at the
// top-left corner, side 0 played by the user against the computer and viewed, side 0's
// phase. Ships are added with plain gunnery values; tests change what they look at.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/attack.h"
#include "combat/fire_orders.h"
#include "combat/shot.h"
#include "combat/weapons.h"
#include "host/headless_host.h"
#include "map/map_drawing.h"
#include "map/viewport.h"
#include "shell/timer_dispatch.h"
#include "state/event_records.h"
#include "state/game_state.h"

namespace volcane::combattest {

constexpr int A = 0;    // side 0: 大和 at (5, 6)
constexpr int A2 = 1;   // side 0: 武蔵
constexpr int A3 = 2;   // side 0: 長門
constexpr int T = 51;   // side 1: ビスマルク at (7, 6), two hexes east of 大和
constexpr int T2 = 52;  // side 1: ティルピッツ
constexpr int T3 = 53;  // side 1: シャルンホルスト

class CombatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state = std::make_unique<gameState>();
    allocateGameState(*state);
    host = HeadlessHost{};
    dispatch = std::make_unique<TimerDispatch>(*state, &host);
    host.setHandlers(dispatch.get());
    gameState& g = *state;
    g.unitName.assign(UNIT_SLOTS, "");
    for (auto& line : g.hexmap)
      for (auto& hex : line) hex = {2, 2};
    g.controller = {YES, NO};
    g.userSide = 0;
    g.phaseSide = 0;
    g.viewSide = 0;
    g.turnNo = 3;
    g.weather = 1;
    g.searchOn = YES;
    g.uiMode = UI_UNIT_SELECTED;
    g.viewCols = 16;
    g.viewRows = 14;
    g.unitCount = {3, 3};
    g.shipsLeft = {3, 3};
    g.random.setFixedSeed(7);
    addShip(A, 5, 6, "大和 戦艦");
    addShip(T, 7, 6, "ビスマルク 戦艦");
  }

  // A ship with plain values: main guns 100 at range 10, 20 shells, armour 10, durability
  // 100, speed 30, 12 AP at 3 a shot, evasion 3; no torpedoes, no secondary guns.
  void addShip(int u, int col, int row, const char* name) {
    gameState& g = *state;
    auto set = [&](int p, int v) { g.up[p][u] = static_cast<i16>(v); };
    set(0, col); set(1, row); set(2, 20); set(3, u / UNITS_PER_SIDE);
    set(4, 100); set(5, 10); set(6, 10); set(7, 100); set(8, 30);
    set(14, 20); set(18, 20); set(21, 12); set(22, 3); set(23, 1); set(24, 4); set(25, 3);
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

  i16& up(int p, int u) { return state->up[p][u]; }

  // One shot of a at the hex of t with exactly these draws; every draw must be used.
  void shoot(int a, int t, int w, std::vector<double> draws) {
    const auto before = state->random.drawsTaken();
    state->random.scriptDraws(draws);
    resolveShot(*state, host, a, up(0, t), up(1, t), w);
    settle();
    EXPECT_EQ(state->random.scriptedLeft(), 0u) << "draws left unused";
    EXPECT_EQ(state->random.drawsTaken() - before, draws.size()) << "extra draws taken";
  }

  // Lets the effect queue play what the shot asked for.
  void settle() { host.runUntilIdle(10000); }

  // The phase's messages as "title  text".
  std::vector<std::string> messages() const {
    return {state->comMsgLines.begin(), state->comMsgLines.begin() + state->comMsgCount};
  }
  bool said(const std::string& line) const {
    for (const auto& m : messages())
      if (m == line) return true;
    return false;
  }
  int count(int kind, int a = -1) const {
    int n = 0;
    for (const auto& e : state->eventLog)
      if (e.kind == kind && (a < 0 || e.a == a)) ++n;
    return n;
  }
  bool played(const std::string& sound) const {
    for (const auto& s : host.sounds)
      if (s == sound) return true;
    return false;
  }
  int cellPictureAt(int col, int row) const {
    return state->screen.map.cells[(row - state->viewRow) * state->viewCols + (col - state->viewCol)].picture;
  }

  gameState& gs() { return *state; }

  std::unique_ptr<gameState> state;
  HeadlessHost host;
  std::unique_ptr<TimerDispatch> dispatch;
};

}  // namespace volcane::combattest
