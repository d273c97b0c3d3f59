// Movement on the Jutland scenario (51 ships a side): a ship's whole range with a path to
// its far edge, and a fleet of 51 ships following its flagship in formation.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "jutland_game.h"
#include "combat/move_execution.h"
#include "computer/formation.h"

#include "game/phase_start.h"
#include "host/headless_host.h"
#include "map/hex_geometry.h"
#include "map/map_drawing.h"
#include "orders/move_orders.h"
#include "state/game_state.h"
#include "units/fleets.h"
#include "units/move_range.h"

using namespace volcane;

namespace {

// Scenario 5 at the start of side 0's first phase, played by the user and viewed.
std::unique_ptr<gameState> jutland() {
  auto gs = bench::jutland();
  resetUnitsForPhase(*gs);
  gs->eventLog.clear();
  return gs;
}

bool ready(benchmark::State& state, const gameState& gs) {
  if (gs.answer == YES && gs.unitCount[0] == UNITS_PER_SIDE) return true;
  state.SkipWithError("scenario 5 could not be built or read");
  return false;
}

// The range of 120 moves of side 0's first ship and the path to the hex of its range that
// needs the most moves.
void BM_RangeAndPath120(benchmark::State& state) {
  auto gs = jutland();
  if (!ready(state, *gs)) return;
  const int u = 0;
  gs->up[21][u] = static_cast<i16>(120 * gs->up[23][u]);
  buildMoveBlocks(*gs, 0);
  markMoveRange(*gs, u, 120);
  int tc = 0, tr = 0, far = 0, marked = 0;
  for (int r = 0; r < MAP_ROWS; ++r)
    for (int c = 0; c < MAP_COLS; ++c) {
      const int m = gs->markLayer[r][c];
      if (m > 0) ++marked;
      if (m > far) {
        far = m;
        tc = c;
        tr = r;
      }
    }
  int n = 0;
  for (auto _ : state) {
    buildMoveBlocks(*gs, 0);
    markMoveRange(*gs, u, 120);
    n = tracePath(*gs, gs->up[0][u], gs->up[1][u], tc, tr, gs->up[29][u]);
    benchmark::DoNotOptimize(n);
  }
  state.counters["marked"] = marked;
  state.counters["farthest"] = far;
  state.counters["points"] = n;
}
BENCHMARK(BM_RangeAndPath120)->Unit(benchmark::kMicrosecond);

// All 51 ships of side 0 as one fleet in formation: the flagship steams three hexes east and
// the fleet keeps formation twice, as after the user's fleet move.
void BM_FleetMove51(benchmark::State& state) {
  auto gs = jutland();
  if (!ready(state, *gs)) return;
  HeadlessHost host;
  for (int l = 0; l < UNITS_PER_SIDE; ++l) {
    gs->fp[1][l] = 1;
    gs->fp[2][l] = static_cast<i16>(l == 0 ? 0 : 1);
    gs->fp[3][l] = static_cast<i16>(l + 1);
    gs->fp[25][l] = static_cast<i16>(-(l / 5) * 2);    // rows of five, two hexes apart
    gs->fp[26][l] = static_cast<i16>((l % 5) * 2 - 4);
  }
  gs->fp[13][0] = UNITS_PER_SIDE;
  // The flagship heads east in mid-sea; the members start on their stations where the sea
  // is free there.
  if (gs->umap[20][26] == 0) {
    gs->umap[gs->up[1][0]][gs->up[0][0]] = 0;
    gs->up[0][0] = 26;
    gs->up[1][0] = 20;
    gs->umap[20][26] = 1;
  }
  gs->up[29][0] = 2;
  for (int l = 1; l < UNITS_PER_SIDE; ++l) {
    const HexPoint x = stationPoint(*gs, l, gs->up[0][0], gs->up[1][0], gs->fp[25][l],
                                    gs->fp[26][l], gs->up[29][0]);
    if (gs->umap[x.row][x.col] != 0 || gs->hexmap[x.row][x.col][0] == 7 ||
        gs->hexmap[x.row][x.col][0] == 3)
      continue;
    gs->umap[gs->up[1][l]][gs->up[0][l]] = 0;
    gs->up[0][l] = static_cast<i16>(x.col);
    gs->up[1][l] = static_cast<i16>(x.row);
    gs->umap[x.row][x.col] = static_cast<i16>(l + 1);
  }
  state.counters["flagshipCol"] = gs->up[0][0];
  state.counters["flagshipRow"] = gs->up[1][0];
  // Every fleet move starts from the same formation.
  const auto units = gs->up;
  const auto occupancy = gs->umap;
  long long steps = 0, iterations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    gs->up = units;
    gs->umap = occupancy;
    gs->eventLog.clear();
    state.ResumeTiming();
    int c = gs->up[0][0], r = gs->up[1][0];
    for (int k = 0; k < 3; ++k) stepHex(c, r, 2);
    buildMoveBlocks(*gs, 0);
    markMoveRange(*gs, 0, 3);
    gs->selUnit = 0;
    if (onMap(c, r) && gs->markLayer[r][c] > 0) moveSelectedTo(*gs, host, c, r);
    keepFormation(*gs, host, 0, 0);
    keepFormation(*gs, host, 0, 0);
    for (int l = 0; l < UNITS_PER_SIDE; ++l) steps += gs->up[30][l];
    ++iterations;
  }
  // Hexes moved per fleet move, and how far the members ended from their stations.
  state.counters["steps"] = static_cast<double>(steps) / static_cast<double>(std::max(1LL, iterations));
  int off = 0;
  for (int l = 1; l < UNITS_PER_SIDE; ++l) {
    gameState probe = *gs;
    const HexPoint x = stationPoint(probe, l, gs->up[0][0], gs->up[1][0], gs->fp[25][l],
                                    gs->fp[26][l], gs->up[29][0]);
    off += hexDistance(gs->up[0][l], gs->up[1][l], x.col, x.row);
  }
  state.counters["offStation"] = off;
}
BENCHMARK(BM_FleetMove51)->Unit(benchmark::kMillisecond);

}  // namespace
