// A small sea for the computer's contact scans, fire and hunting: open sea that both sides
// have searched, side 0's phase in turn 3, both sides played by the computer and side 0
// viewed. Ships carry plain gunnery values; fleets are one ship each, slot = unit.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "combat/weapons.h"
#include "computer/computer_fire.h"
#include "computer/contacts.h"
#include "computer/sightings.h"
#include "host/headless_host.h"
#include "map/hex_geometry.h"
#include "shell/timer_dispatch.h"
#include "state/event_records.h"
#include "state/game_state.h"

namespace volcane::contactstest {

using Hex = std::pair<int, int>;
using Shot = std::tuple<int, int, int>;  // kind, column, row

class ContactsTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }

  // A fresh state (tests with a table of cases start each case from here).
  void reset() {
    state = std::make_unique<gameState>();
    allocateGameState(*state);
    host = HeadlessHost{};
    dispatch = std::make_unique<TimerDispatch>(*state, &host);
    host.setHandlers(dispatch.get());
    gameState& g = *state;
    g.unitName.assign(UNIT_SLOTS, "");
    for (auto& line : g.hexmap)
      for (auto& hex : line) hex = {2, 2};
    g.firemap = g.hexmap;
    g.controller = {NO, NO};
    g.userSide = 0;
    g.phaseSide = 0;
    g.viewSide = 0;
    g.turnNo = 3;
    g.weather = 1;
    g.uiMode = UI_IDLE;
    g.viewCols = 16;
    g.viewRows = 14;
    g.unitCount = {0, 0};
    g.random.setFixedSeed(11);
  }

  // A battleship with main guns 100 at range 5, 20 shells, armour 10, durability 100,
  // 12 AP at 3 a shot, search range 4; no torpedoes, no secondary guns; not exposed.
  void addShip(int u, int col, int row) {
    gameState& g = *state;
    auto set = [&](int p, int v) { g.up[p][u] = static_cast<i16>(v); };
    set(0, col); set(1, row); set(2, 20); set(3, u / UNITS_PER_SIDE);
    set(4, 100); set(5, 5); set(6, 10); set(7, 100); set(8, 30);
    set(14, 20); set(18, 20); set(20, 4); set(21, 12); set(22, 3); set(23, 1); set(24, 4);
    set(25, 3); set(31, 8);
    if (onMap(col, row)) g.umap[row][col] = static_cast<i16>(u + 1);
    const int side = u / UNITS_PER_SIDE;
    const int k = u % UNITS_PER_SIDE;
    if (g.unitCount[side] < k + 1) g.unitCount[side] = static_cast<i16>(k + 1);
    g.shipsLeft[side] = g.unitCount[side];
  }
  // An enemy (or any) ship the phase side sees: exposed.
  void addSeen(int u, int col, int row) {
    addShip(u, col, row);
    up(13, u) = 3;
  }

  // Makes unit u's slot head fleet f of computer class `cls`, mission 0, order `order`.
  void addFleet(int u, int f, int cls, int order = 1) {
    gameState& g = *state;
    auto set = [&](int p, int v) { g.fp[p][u] = static_cast<i16>(v); };
    set(0, 1); set(1, f); set(2, 0); set(3, u + 1); set(4, cls); set(5, 0); set(6, order);
  }

  // A report of `side` on enemy ship e at (col, row) made in phase `phase`.
  void report(int side, int entry, int e, int col, int row, int phase) {
    auto& n = state->unitNews;
    n[0][entry][side] = static_cast<i16>(e + 1);
    n[1][entry][side] = static_cast<i16>(phase);
    n[2][entry][side] = static_cast<i16>(col);
    n[3][entry][side] = static_cast<i16>(row);
  }

  // A fire report in phase p at (col, row).
  void fireReport(int p, int col, int row) {
    gameState& g = *state;
    const int e = g.firect[p]++;
    g.firepx[e][p] = static_cast<i16>(col);
    g.firepy[e][p] = static_cast<i16>(row);
  }

  std::vector<Hex> list(int l) const {
    std::vector<Hex> out;
    for (int k = 0; k < state->contactCount[l]; ++k)
      out.emplace_back(state->contactLists[l][0][k], state->contactLists[l][1][k]);
    return out;
  }

  // Shots of unit a as (kind, column, row), in firing order.
  std::vector<Shot> shotsBy(int a) const {
    std::vector<Shot> out;
    for (const auto& e : state->eventLog)
      if ((e.kind == EVENT_MAIN_ATTACK || e.kind == EVENT_TORPEDO_ATTACK ||
           e.kind == EVENT_SECONDARY_ATTACK) && e.a == a)
        out.emplace_back(e.kind, e.b, e.c);
    return out;
  }

  // Candidate table from a list of hexes, every status 0.
  void candidates(const std::vector<Hex>& hexes) {
    gameState& g = *state;
    g.candidateCount = static_cast<i16>(hexes.size());
    for (std::size_t k = 0; k < hexes.size(); ++k)
      g.candidates[k] = {static_cast<i16>(hexes[k].first), static_cast<i16>(hexes[k].second), 0};
  }

  void settle() { host.runUntilIdle(10000); }

  i16& up(int p, int u) { return state->up[p][u]; }
  i16& fp(int p, int slot) { return state->fp[p][slot]; }
  gameState& gs() { return *state; }

  std::unique_ptr<gameState> state;
  HeadlessHost host;
  std::unique_ptr<TimerDispatch> dispatch;
};

}  // namespace volcane::contactstest
