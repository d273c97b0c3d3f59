// Map screen: the full repaint and the scroll repaint of the largest view (26 x 22) on a
// busy map. The map is scenario 5 (102 ships) when VOLCANE_BENCH_SCENARIO5 names a
// directory holding its data set (volcane-sim build data/scenarios/05-jutland.toml --out
// DIR); otherwise a sea of the same size is filled in memory with ships, land, smoke and
// fall-of-shot marks.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "files/scenario_reader.h"
#include "map/map_drawing.h"
#include "map/status_line.h"
#include "map/viewport.h"
#include "map/world_map.h"
#include "state/game_state.h"

using namespace volcane;

namespace {

void fillBusySea(gameState& gs) {
  for (int row = 0; row < MAP_ROWS; ++row) {
    for (int col = 0; col < MAP_COLS; ++col) {
      const int v = (col * 7 + row * 3) % 11 == 0 ? 7 : ((col + row) % 3 == 0 ? 1 : 2);
      gs.hexmap[row][col][0] = static_cast<i16>(v);
      gs.hexmap[row][col][1] = static_cast<i16>(v);
      if ((col * 5 + row) % 17 == 0) gs.smokemap[row][col] = 2;
      if ((col + row * 5) % 19 == 0) gs.watermap[row][col] = 1;
    }
  }
  gs.unitCount = {51, 51};
  for (int u = 0; u < UNIT_SLOTS; ++u) {
    const int col = (u * 13) % MAP_COLS, row = (u * 7) % MAP_ROWS;
    if (gs.umap[row][col] != 0) continue;
    gs.up[0][u] = static_cast<i16>(col);
    gs.up[1][u] = static_cast<i16>(row);
    gs.up[2][u] = static_cast<i16>(20 + u % 30);
    gs.up[3][u] = static_cast<i16>(u / UNITS_PER_SIDE);
    gs.up[7][u] = 100;
    gs.up[13][u] = static_cast<i16>(u % 3 == 0 ? 2 : 0);
    gs.up[16][u] = static_cast<i16>(u % 2);
    gs.umap[row][col] = static_cast<i16>(u + 1);
  }
  gs.portCount = {5, 5};
  for (int k = 0; k < 5; ++k) {
    gs.portX[k][0] = static_cast<i16>(k * 10);
    gs.portY[k][0] = 10;
    gs.portX[k][1] = static_cast<i16>(k * 10);
    gs.portY[k][1] = 40;
  }
}

std::unique_ptr<gameState> makeBusyState() {
  auto gs = std::make_unique<gameState>();
  allocateGameState(*gs);
  bool read = false;
  if (const char* dir = std::getenv("VOLCANE_BENCH_SCENARIO5")) {
    gs->scenarioNo = 5;
    readScenario(*gs, dir);
    read = gs->answer == YES;
  }
  if (!read) {
    allocateGameState(*gs);
    fillBusySea(*gs);
  }
  gs->controller = {YES, NO};
  gs->userSide = 0;
  gs->phaseSide = 0;
  gs->searchOn = NO;  // every ship afloat shows: the most icon work
  gs->uiMode = UI_IDLE;
  gs->worldMapShown = YES;
  setViewportObserver(&mapScreenObserver());
  setMapSize(*gs, 26, 22);
  return gs;
}

void BM_FullRepaint26x22(benchmark::State& state) {
  auto gs = makeBusyState();
  for (auto _ : state) {
    redrawMap(*gs);
    benchmark::DoNotOptimize(gs->screen.map.revision);
  }
}
BENCHMARK(BM_FullRepaint26x22);

// One step right, then one step left, alternately (each iteration is one scroll).
void BM_ScrollRepaint26x22(benchmark::State& state) {
  auto gs = makeBusyState();
  gs->viewCol = 0;
  gs->viewRow = 0;
  redrawMap(*gs);
  int direction = 1;
  std::size_t replaced = 0;
  for (auto _ : state) {
    gs->scrollReqX = static_cast<i16>(direction);
    gs->scrollReqY = 0;
    scrollView(*gs);
    replaced += gs->screen.map.changedCells.size();
    direction = -direction;
  }
  state.counters["cells_changed_per_scroll"] =
      benchmark::Counter(static_cast<double>(replaced) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ScrollRepaint26x22);

void BM_WorldMapRepaint(benchmark::State& state) {
  auto gs = makeBusyState();
  for (auto _ : state) {
    redrawWorldMap(*gs);
    benchmark::DoNotOptimize(gs->screen.map.worldMap.pixels[0][0]);
  }
}
BENCHMARK(BM_WorldMapRepaint);

}  // namespace
