// One shot (resolveShot) in its three outcomes, and a whole attack with return fire and the
// splash sighting, on a small sea with two battleships two hexes apart.
#include <benchmark/benchmark.h>

#include <memory>

#include "combat/attack.h"
#include "combat/shot.h"
#include "combat/weapons.h"
#include "host/headless_host.h"
#include "map/map_drawing.h"
#include "notice/messages.h"
#include "state/game_state.h"

using namespace volcane;

namespace {

constexpr int A = 0;
constexpr int T = 51;

void addShip(gameState& g, int u, int col, int row) {
  auto set = [&](int p, int v) { g.up[p][u] = static_cast<i16>(v); };
  set(0, col); set(1, row); set(2, 20); set(3, u / UNITS_PER_SIDE);
  set(4, 100); set(5, 10); set(6, 10); set(7, 100); set(8, 30);
  set(14, 20); set(18, 20); set(21, 12); set(22, 3); set(24, 4); set(25, 3);
  set(33, 3); set(34, 30); set(35, 10); set(36, 10);
  g.umap[row][col] = static_cast<i16>(u + 1);
}

// A computer's phase on open sea (its messages only go to the phase's buffer).
std::unique_ptr<gameState> smallSea() {
  auto g = std::make_unique<gameState>();
  allocateGameState(*g);
  g->unitName.assign(UNIT_SLOTS, "戦艦 ");
  for (auto& line : g->hexmap)
    for (auto& hex : line) hex = {2, 2};
  g->controller = {NO, NO};
  g->unitCount = {1, 1};
  g->shipsLeft = {1, 1};
  g->animationOn = NO;
  g->soundOn = NO;
  computeViewSide(*g);
  addShip(*g, A, 5, 6);
  addShip(*g, T, 7, 6);
  g->random.setFixedSeed(11);
  return g;
}

// Puts back what a shot spends or changes, so that every iteration fires the same shot.
void rearm(gameState& g) {
  g.up[21][A] = 12;
  g.up[18][A] = 20;
  g.up[36][A] = 10;
  g.up[16][A] = 0;
  g.up[28][A] = 0;
  g.up[21][T] = 12;
  g.up[18][T] = 20;
  g.up[36][T] = 10;
  g.up[10][T] = 0;
  g.up[11][T] = 0;
  g.up[41][T] = 0;
  g.cmdmap2[6][7] = 0;
  g.firect[static_cast<std::size_t>(g.phaseNo())] = 0;
  if (g.eventLog.size() > 4096) {
    g.eventLog.clear();
    g.eventCount = 0;
  }
  if (g.comMsgCount > 1000) clearPhaseMessages(g);
  g.effectQueue.clear();
  g.displayQueue.clear();
}

// range(0): 0 empty hex, 1 a hit the armour holds, 2 a hit that does damage.
void BM_ResolveShot(benchmark::State& state) {
  auto g = smallSea();
  HeadlessHost host;
  const int outcome = static_cast<int>(state.range(0));
  int col = 7;
  if (outcome == 0) col = 8;
  if (outcome == 1) g->up[6][T] = 5000;
  g->up[25][T] = 0;  // never evades at two hexes
  for (auto _ : state) {
    rearm(*g);
    resolveShot(*g, host, A, col, 6, WEAPON_MAIN);
    benchmark::DoNotOptimize(g->targetHit);
  }
}
BENCHMARK(BM_ResolveShot)->Arg(0)->Arg(1)->Arg(2);

// A whole attack: the shot, one return fire, both splash rings, the battle record and the
// re-marking of the phase's splash areas.
void BM_AttackHexWithReturnFire(benchmark::State& state) {
  auto g = smallSea();
  HeadlessHost host;
  g->up[6][T] = 5000;
  g->up[6][A] = 5000;
  g->up[13][A] = 3;
  for (auto _ : state) {
    rearm(*g);
    g->returnFireArmed = YES;
    attackHex(*g, host, A, 7, 6, WEAPON_MAIN);
    benchmark::DoNotOptimize(g->answer);
  }
  if (g->eventLog.empty() || g->returnFireArmed != NO) state.SkipWithError("no return fire");
}
BENCHMARK(BM_AttackHexWithReturnFire);

}  // namespace
