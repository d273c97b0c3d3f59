// The full search of one side on the Jutland scenario (51 ships a side), and the reports
// the combat rules make between searches.
#include <benchmark/benchmark.h>

#include <memory>

#include "jutland_game.h"
#include "game/phase_cycle.h"
#include "host/headless_host.h"
#include "map/map_drawing.h"
#include "map/search.h"
#include "state/game_state.h"

using namespace volcane;

namespace {

using bench::jutland;

void BM_RunSearchJutland(benchmark::State& state) {
  auto gs = jutland();
  if (gs->answer != YES || gs->unitCount[0] != UNITS_PER_SIDE) {
    state.SkipWithError("scenario 5 could not be built or read");
    return;
  }
  const int side = static_cast<int>(state.range(0));
  gs->weather = static_cast<i16>(state.range(1));
  for (auto _ : state) {
    runSearch(*gs, side);
    benchmark::ClobberMemory();
  }
  state.counters["ships"] = gs->unitCount[0] + gs->unitCount[1];
}
BENCHMARK(BM_RunSearchJutland)
    ->ArgNames({"side", "weather"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 3});

void BM_ReportUnit(benchmark::State& state) {
  auto gs = jutland();
  int k = 0;
  for (auto _ : state) {
    const int u = UNITS_PER_SIDE + k;
    reportUnit(*gs, NEWS_HIT_MAIN, gs->up[0][u], gs->up[1][u], u);
    k = (k + 1) % UNITS_PER_SIDE;
  }
}
BENCHMARK(BM_ReportUnit);

}  // namespace

// A whole change of phase: the victory test, the hand-over, the phase-start effects, the new
// side's search and the redraw, with the computer on both sides.
void BM_PhaseChangeJutland(benchmark::State& state) {
  auto gs = jutland();
  if (gs->answer != YES || gs->unitCount[0] != UNITS_PER_SIDE) {
    state.SkipWithError("scenario 5 could not be built or read");
    return;
  }
  gs->controller = {NO, NO};
  gs->victoryLines = 0;  // measure the change itself, not a scripted end
  HeadlessHost host;
  for (auto _ : state) {
    if (gs->turnNo >= gs->MAX_TURNS - 2) gs->turnNo = 0;  // never reach the turn limit
    endPhase(*gs, host);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PhaseChangeJutland)->Unit(benchmark::kMicrosecond);
