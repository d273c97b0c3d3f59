// A bare game state with a few ships placed by hand on two sides, for the list and report
// rules: names, types, durability and damage set directly, the event log written record by
// record.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/headless_host.h"
#include "state/game_state.h"

namespace volcane::reportstest {

class ReportsTest : public ::testing::Test {
 protected:
  ReportsTest() : holder(std::make_unique<gameState>()), gs(*holder) {
    allocateGameState(gs);
    gs.unitName.assign(UNIT_SLOTS, std::string());
    gs.countryName = {"日本", "英国"};
    gs.uiMode = 0;
  }

  // A ship in slot u of side u / 51 with the given type, durability and damage.
  void ship(int u, const std::string& name, int type, int durability, int damage = 0) {
    const auto s = static_cast<std::size_t>(u);
    gs.up[2][s] = 16;
    gs.up[3][s] = to16(u / UNITS_PER_SIDE);
    gs.up[31][s] = to16(type);
    gs.up[7][s] = to16(durability);
    gs.up[10][s] = to16(damage);
    gs.unitName[s] = name;
    auto& count = gs.unitCount[static_cast<std::size_t>(u / UNITS_PER_SIDE)];
    count = to16(std::max<int>(count, u % UNITS_PER_SIDE + 1));
  }

  void log(int kind, int a, int b = 0, int c = 0) { logEvent(gs, kind, a, b, c); }

  void report(int side, int entry, int unit, int phase, int col, int row, int damage, int kind) {
    const auto e = static_cast<std::size_t>(entry);
    const auto s = static_cast<std::size_t>(side);
    gs.unitNews[0][e][s] = to16(unit + 1);
    gs.unitNews[1][e][s] = to16(phase);
    gs.unitNews[2][e][s] = to16(col);
    gs.unitNews[3][e][s] = to16(row);
    gs.unitNews[4][e][s] = to16(damage);
    gs.unitNews[5][e][s] = to16(kind);
  }

  std::unique_ptr<gameState> holder;
  gameState& gs;
  HeadlessHost host;
};

}  // namespace volcane::reportstest
