// Hex geometry: the hexagon rows of a radius and the hex distance over the whole map.
#include <benchmark/benchmark.h>

#include <memory>

#include "map/hex_geometry.h"
#include "state/game_state.h"

using namespace volcane;

namespace {

std::unique_ptr<gameState> makeState() {
  auto gs = std::make_unique<gameState>();
  allocateGameState(*gs);
  return gs;
}

// Filling the rows of the hexagon for one radius.
void BM_FillRangeRows(benchmark::State& state) {
  auto gs = makeState();
  const int r = static_cast<int>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(fillRangeRows(*gs, 25, 26, r));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillRangeRows)->Arg(1)->Arg(3)->Arg(10)->Arg(20)->Arg(53);

// Filling the rows and visiting every on-map hex within the radius.
void BM_ForEachHexWithin(benchmark::State& state) {
  auto gs = makeState();
  const int r = static_cast<int>(state.range(0));
  long visited = 0;
  for (auto _ : state) {
    forEachHexWithin(*gs, 25, 26, r, [&](int c, int y) { visited += c + y; });
    benchmark::DoNotOptimize(visited);
  }
}
BENCHMARK(BM_ForEachHexWithin)->Arg(3)->Arg(10)->Arg(20)->Arg(53);

// Distance from one hex to every hex of the map (2808 distances per iteration).
void BM_HexDistanceWholeMap(benchmark::State& state) {
  const int cc = static_cast<int>(state.range(0)), cr = static_cast<int>(state.range(1));
  for (auto _ : state) {
    int sum = 0;
    for (int row = 0; row < MAP_ROWS; ++row)
      for (int col = 0; col < MAP_COLS; ++col) sum += hexDistance(cc, cr, col, row);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * MAP_HEXES);
}
BENCHMARK(BM_HexDistanceWholeMap)->Args({25, 26})->Args({0, 0});

// Distances between every pair of a sample of the map: every 7th hex against every hex
// (402 x 2808 = 1.1 million distances per iteration).
void BM_HexDistanceAllPairsSample(benchmark::State& state) {
  for (auto _ : state) {
    long sum = 0;
    for (int a = 0; a < MAP_HEXES; a += 7) {
      const int ac = a % MAP_COLS, ar = a / MAP_COLS;
      for (int row = 0; row < MAP_ROWS; ++row)
        for (int col = 0; col < MAP_COLS; ++col) sum += hexDistance(ac, ar, col, row);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * ((MAP_HEXES + 6) / 7) * MAP_HEXES);
}
BENCHMARK(BM_HexDistanceAllPairsSample)->Unit(benchmark::kMillisecond);

}  // namespace
