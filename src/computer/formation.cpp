#include "computer/formation.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "combat/move_execution.h"
#include "map/hex_geometry.h"
#include "map/viewport.h"
#include "units/fleet_slots.h"
#include "units/fleets.h"
#include "units/move_range.h"

namespace volcane {

namespace {

FormationFire formationFire = nullptr;

constexpr int FIRST_SCOUT_CLASS = 6;   // fleet classes from here on scout and do not fire here
constexpr int ORDER_NO_FIRE = 7;       // an order or mission under which members hold fire
constexpr int ORDER_SPREAD = 9;        // scouting groups spread out phase by phase

std::size_t ix(int v) { return static_cast<std::size_t>(v); }
int up(const gameState& gs, int param, int u) { return gs.up[ix(param)][ix(u)]; }

int fp(const gameState& gs, int param, int slot) {
  if (param < 0 || ix(param) >= gs.fp.size() || slot < 0 || slot >= FLEET_SLOTS) return 0;
  return gs.fp[ix(param)][ix(slot)];
}
void setFp(gameState& gs, int param, int slot, int v) {
  if (param < 0 || ix(param) >= gs.fp.size() || slot < 0 || slot >= FLEET_SLOTS) return;
  gs.fp[ix(param)][ix(slot)] = to16(v);
}

// Path points a ship can cover in one move: its speed less its speed loss, and no more than
// its AP pay for (each plus the start point). A ship that cannot pay a step covers none.
int moveSteps(const gameState& gs, int n) {
  const int cost = up(gs, 23, n);
  if (cost <= 0) return 0;
  return std::min(up(gs, 8, n) - up(gs, 11, n) + 1, up(gs, 21, n) / cost + 1);
}

// The hex near the member's station it can reach this phase: marked with fewer moves than
// its step count, not its own, free of own ships and of enemies the side knows of; the one
// nearest the station, the first found on ties. False when there is none.
bool nearestReachable(const gameState& gs, int n, HexPoint station, HexPoint& chosen) {
  const int c = moveSteps(gs, n);
  const int nc = up(gs, 0, n), nr = up(gs, 1, n);
  const int side = up(gs, 3, n);
  int best = INT_MAX;
  for (int row = std::max(1, nr - c); row <= std::min(MAX_ROW, nr + c); ++row) {
    for (int col = std::max(1, nc - c); col <= std::min(MAX_COL, nc + c); ++col) {
      const int mk = gs.markLayer[ix(row)][ix(col)];
      if (mk < 1 || mk > c - 1 || (col == nc && row == nr)) continue;
      const int there = shipOn(gs, col, row);
      if (there >= 0 && shipAfloat(gs, there)) {
        if (up(gs, 3, there) == side) continue;
        if (up(gs, 13, there) > 0 || up(gs, 37, there) > 0) continue;
      }
      const int d = hexDistance(col, row, station.col, station.row);
      if (d < best) {
        best = d;
        chosen = {col, row};
      }
    }
  }
  return best != INT_MAX;
}

}  // namespace

int keepFormation(gameState& gs, Host& host, int f, int mode) {
  int result = YES;
  if (f < 0 || f >= FLEET_SLOTS || fp(gs, 13, f) <= 1) return result;
  const int leader = slotUnit(gs, f);
  if (!isUnitSlot(leader)) return result;
  // The members' slots follow the leader's within its side's slots.
  const int side = f / UNITS_PER_SIDE;
  const int slotEnd = std::min(slotEndOfSide(gs, side), (side + 1) * UNITS_PER_SIDE);

  // A stop left over from an earlier question does not hold the members back.
  gs.answer = 0;

  for (int l = 1; l <= fp(gs, 13, f) - 1; ++l) {
    const int s = f + l;
    if (s >= slotEnd) break;
    const int n = slotUnit(gs, s);
    const int kind = fp(gs, 2, s);
    const bool able = kind != FLEET_SLOT_FLAGSHIP && kind != FLEET_SLOT_DISPLACED &&
                      shipAfloat(gs, n) && up(gs, 16, n) != 1 && up(gs, 53, n) != 1;
    if (able) {
      if (up(gs, 26, n) == 1 && up(gs, 21, n) >= up(gs, 22, n) && fp(gs, 4, f) < FIRST_SCOUT_CLASS &&
          fp(gs, 6, f) != ORDER_NO_FIRE && fp(gs, 5, f) != ORDER_NO_FIRE && formationFire != nullptr)
        formationFire(gs, host, n);

      const int cost = up(gs, 23, n);
      if (cost > 0 && up(gs, 21, n) >= cost && !shipOutOfAction(gs, n) && shipAfloat(gs, n)) {
        int a = fp(gs, 25, s), b = fp(gs, 26, s);
        if (fp(gs, 4, f) > 5 && fp(gs, 6, f) == ORDER_SPREAD) {
          a *= fp(gs, 29, f) + 2;
          b *= fp(gs, 29, f) + 2;
        }
        setFp(gs, 18, f, up(gs, 29, leader));
        const HexPoint station =
            stationPoint(gs, s, up(gs, 0, leader), up(gs, 1, leader), a, b, fp(gs, 18, f));
        const int nc = up(gs, 0, n), nr = up(gs, 1, n);
        if (station.col != nc || station.row != nr) {
          buildMoveBlocks(gs, 0);
          markMoveRange(gs, n, hexDistance(nc, nr, station.col, station.row));
          HexPoint target;
          if (nearestReachable(gs, n, station, target)) {
            setFp(gs, 8, s, target.col);
            setFp(gs, 9, s, target.row);
            const int points = tracePath(gs, nc, nr, target.col, target.row, up(gs, 29, n));
            bringIntoView(gs, nc, nr);
            const int t = std::min(points, gs.markLayer[ix(target.row)][ix(target.col)] + 1);
            executeMove(gs, host, t, n);
            if (gs.answer > 0) result = NO;
          }
        }
      }
    }
    if (mode == 1) break;
    // The computer's members wait for the next call once one of them has met the enemy; in
    // a user's phase they all move.
    const bool computerPhase =
        gs.controller[ix(std::clamp<int>(gs.phaseSide, 0, SIDES - 1))] != YES || gs.computerBusy != 0;
    if (gs.answer >= 1 && computerPhase) break;
  }
  return result;
}

FormationFire setFormationFire(FormationFire fire) { return std::exchange(formationFire, fire); }

}  // namespace volcane
