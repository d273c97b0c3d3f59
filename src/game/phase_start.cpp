/*
 * Prepares units at each phase start. It resets per-phase unit values and logs the phase side's
 * positions, and it wears down exposure by the weather value. It reports ships seen from watched
 * coasts, marks contacts within the search ranges, steps the weather and lets smoke fade.
 * beginPhase calls these in order, so exposure is updated after the reset and smoke decays after
 * the weather change.
 */
#include "game/phase_start.h"

#include <cmath>

#include "game/flow_links.h"
#include "map/hex_geometry.h"

namespace volcane {

namespace {

// This file treats a unit as afloat whenever up[12] is not 1.
bool afloat(const gameState& gs, int u) { return gs.up[12][u] != 1; }

int firstSlot(int side) { return side * UNITS_PER_SIDE; }

int unitsOf(const gameState& gs, int side) {
  const int n = gs.unitCount[static_cast<std::size_t>(side)];
  return n < 0 ? 0 : (n > UNITS_PER_SIDE ? UNITS_PER_SIDE : n);
}

void report(gameState& gs, int kind, int u) {
  reportSighting(gs, kind, gs.up[0][u], gs.up[1][u], u);
}

// defmap holds one bit per side for each hex, bit 1 << side. A position off the map is never
// watched.
bool watchedBy(const gameState& gs, int u, int side) {
  const int col = gs.up[0][u], row = gs.up[1][u];
  if (!onMap(col, row)) return false;
  return (gs.defmap[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] & (1 << side)) != 0;
}

// Integer division that treats a zero divisor as one: scenario data gives every ship a
// speed and an attack divisor of at least 1, and damaged data must not stop the game.
int divide(int a, int b) { return a / (b == 0 ? 1 : b); }

}  // namespace

void resetUnitsForPhase(gameState& gs) {
  const int p = gs.phaseSide;
  for (int s = 0; s < SIDES; ++s) {
    for (int k = 0; k < unitsOf(gs, s); ++k) {
      const int u = firstSlot(s) + k;
      auto& up = gs.up;
      if (up[12][u] == 0) up[38][u] = 0;
      // For example, up[8]=3 and up[7]=4 give full 12. With up[24]=2, attackCost is 6 and moveCost
      // is 12/3 = 4, so up[11]=2 leaves up[21] = 12 - 2*4 = 4.
      const int full = up[8][u] * up[7][u];
      const int attackCost = divide(full, up[24][u]);
      const int moveCost = divide(full, up[8][u]);
      up[22][u] = to16(attackCost);
      up[23][u] = to16(moveCost);
      up[21][u] = to16(full - up[11][u] * moveCost);
      up[16][u] = 0;
      up[51][u] = 0;
      up[53][u] = 0;
      // Only the phase side's units have up[30] cleared and get a position record, event 11 when
      // up[12] is nonzero and event 10 otherwise.
      if (s == p) {
        up[30][u] = 0;
        logEvent(gs, up[12][u] != 0 ? 11 : 10, u, up[0][u], up[1][u]);
        logEvent(gs, 20, up[10][u], up[11][u], up[28][u]);
      }
    }
  }
}

void updateExposure(gameState& gs) {
  const int p = gs.phaseSide, o = (p + 1) % SIDES;
  const int w = gs.weather;
  auto& up = gs.up;

  // The other side's ships: exposure wears off, watched coasts see them.
  for (int k = 0; k < unitsOf(gs, o); ++k) {
    const int u = firstSlot(o) + k;
    if (!afloat(gs, u)) continue;
    up[16][u] = 0;
    up[37][u] = 0;
    // Exposure drops by the weather value each phase and is reported while it lasts. For example,
    // with up[13]=5 in weather 2 it becomes 3, while 2 or less goes to 0.
    if (up[13][u] > w) {
      up[13][u] = to16(up[13][u] - w);
      report(gs, 5, u);
    } else {
      up[13][u] = 0;
    }
    if (watchedBy(gs, u, p)) {
      report(gs, 1, u);
      // A ship seen from a watched coast keeps at least 1 exposure.
      if (up[13][u] == 0) up[13][u] = 1;
    }
  }
  // The phase side's own ships.
  for (int k = 0; k < unitsOf(gs, p); ++k) {
    const int u = firstSlot(p) + k;
    // Unlike the other side's ships, the phase side's units have these two fields cleared even
    // when not afloat.
    up[16][u] = 0;
    up[37][u] = 0;
    if (!afloat(gs, u)) continue;
    if (up[13][u] > w) {
      up[13][u] = to16(up[13][u] - w);
      report(gs, 5, u);
    } else {
      up[13][u] = 0;
    }
  }
  // Contact marks from the search ranges of the previous search.
  for (int a = 0; a < unitsOf(gs, o); ++a) {
    const int i = firstSlot(o) + a;
    if (!afloat(gs, i)) continue;
    for (int b = 0; b < unitsOf(gs, p); ++b) {
      const int j = firstSlot(p) + b;
      if (!afloat(gs, j)) continue;
      // An enemy ship is marked when a phase-side unit lies within the enemy ship's own range
      // up[20].
      if (hexDistance(up[0][i], up[1][i], up[0][j], up[1][j]) <= up[20][i]) up[37][i] = 1;
    }
    if (watchedBy(gs, i, p)) {
      if (up[13][i] < 1) up[13][i] = 1;
      report(gs, 1, i);
    }
  }
  for (int b = 0; b < unitsOf(gs, p); ++b) {
    const int j = firstSlot(p) + b;
    if (!afloat(gs, j)) continue;
    for (int a = 0; a < unitsOf(gs, o); ++a) {
      const int i = firstSlot(o) + a;
      if (!afloat(gs, i)) continue;
      // Here the range is the phase-side unit's up[20], so either side's range can mark the same
      // enemy ship.
      if (hexDistance(up[0][j], up[1][j], up[0][i], up[1][i]) <= up[20][j]) up[37][i] = 1;
    }
    if (watchedBy(gs, j, o)) {
      report(gs, 1, j);
      if (up[13][j] == 0) up[13][j] = 1;
    }
  }
}

void changeWeather(gameState& gs) {
  // b is the draw scaled by ten and rounded. Below 5 the weather steps down, 5 to 7 sets it to 2,
  // and above 7 it steps up. STORMY_SCENARIO adds 4, so a raw 3 becomes 7 and gives weather 2
  // instead of a step down.
  int b = static_cast<int>(std::nearbyint(static_cast<double>(gs.random.draw()) * 10.0));
  if (gs.scenarioNo == STORMY_SCENARIO) b += 4;
  int w = gs.weather;
  if (b < 5) {
    w -= 1;
  } else if (b <= 7) {
    w = 2;
  } else {
    w += 1;
  }
  // The result is clamped to 1..3: weather 1 stepping down stays at 1.
  if (w < 1) w = 1;
  if (w > 3) w = 3;
  gs.weather = to16(w);
  logEvent(gs, 16, gs.turnNo, gs.weather, 0);
}

void decaySmoke(gameState& gs) {
  // In weather 1 each smoke cell fades by one per phase; in any other weather all smoke is cleared
  // at once.
  const bool clear = gs.weather == 1;
  for (auto& row : gs.smokemap) {
    for (auto& cell : row) {
      if (!clear) {
        cell = 0;
      } else if (cell > 0) {
        --cell;
      }
    }
  }
}

}  // namespace volcane
