#include "computer/order_handlers.h"

#include <algorithm>
#include <utility>

#include "combat/move_execution.h"
#include "computer/computer_fire.h"
#include "computer/contacts.h"
#include "computer/formation.h"
#include "computer/port_routing.h"
#include "computer/ship_manoeuvres.h"
#include "map/hex_geometry.h"
#include "map/viewport.h"
#include "units/fleet_slots.h"
#include "units/fleets.h"
#include "units/move_range.h"
#include "units/ship_checks.h"

namespace volcane {

namespace {

constexpr int RESULT_AGAIN = 0;   // the order changed: run the fleet's (new) order once more
constexpr int RESULT_DONE = -1;   // the fleet is done for this phase

constexpr int MISSION_PATROL = 3;
constexpr int MISSION_HUNT = 5;
constexpr int MISSION_HUNT_TOO = 6;  // treated like hunting where missions are tested
constexpr int MISSION_CONVOY = 7;
constexpr int FIRST_SCOUT_CLASS = 6;   // scouting groups do not switch to engage on contact
constexpr int FIRST_WARY_CLASS = 7;    // such fleets end their move at the first contact
constexpr int FIRST_SILENT_CLASS = 4;  // from this class on the flagship holds fire on the move
constexpr int FAR_BUDGET = 120;        // a range budget that reaches across the map
constexpr int SHIPS_IN_VIEW = 4;       // contact list of the enemy ships in sight
constexpr int BLIND_FIRE_FOUND_MORE = 2;
constexpr int PATH_END = 255;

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

bool validFleetSlot(int f) { return f >= 0 && f < FLEET_SLOTS; }

// The ship of slot f when the slot names one; -1 otherwise.
int shipOfSlot(const gameState& gs, int f) {
  const int u = slotUnit(gs, f);
  return isUnitSlot(u) && gs.up[2][ix(u)] > 0 ? u : -1;
}

// One past the last member slot of the fleet headed by f: its member count, cut at the end
// of the side's slots when the count does not fit there.
int memberSlotEnd(const gameState& gs, int f) {
  const int side = f / UNITS_PER_SIDE;
  const int sideEnd = std::min(slotEndOfSide(gs, side), (side + 1) * UNITS_PER_SIDE);
  return std::clamp(f + fp(gs, 13, f), f, std::max(f, sideEnd));
}

// A point a fleet can be sent to: on the map and set (0, 0 is what a fleet without one
// holds).
bool usablePoint(int col, int row) { return onMap(col, row) && (col != 0 || row != 0); }

bool standsOn(const gameState& gs, int u, int col, int row) {
  return up(gs, 0, u) == col && up(gs, 1, u) == row;
}

int distanceTo(const gameState& gs, int u, int col, int row) {
  return hexDistance(up(gs, 0, u), up(gs, 1, u), col, row);
}

int markAt(const gameState& gs, int col, int row) {
  return onMap(col, row) ? gs.markLayer[ix(row)][ix(col)] : 0;
}

bool fixedTerrain(const gameState& gs, int col, int row) {
  const int code = gs.hexmap[ix(row)][ix(col)][0];
  return code == 3 || code == 7;
}

bool hasGunShells(const gameState& gs, int u) { return up(gs, 18, u) > 0 || up(gs, 36, u) > 0; }

// The order changes to `order`, the old one kept on the fleet's order stack.
void switchOrder(gameState& gs, int f, int order) {
  pushFleetOrder(gs, f);
  setFp(gs, 6, f, order);
}

void exchangePatrolPoints(gameState& gs, int f) {
  for (const int p : {8, 9}) {
    const int keep = fp(gs, p, f);
    setFp(gs, p, f, fp(gs, p + 2, f));
    setFp(gs, p + 2, f, keep);
  }
}

// Arrival at the target point: the order before the move returns, and the mission decides
// what comes next: keep station (missions up to 2), patrol (3) or engage.
int arrive(gameState& gs, int f) {
  popFleetOrder(gs, f);
  const int mission = fp(gs, 5, f);
  setFp(gs, 6, f, mission <= 2 ? ORDER_STATION : mission == MISSION_PATROL ? ORDER_PATROL : ORDER_ENGAGE);
  return RESULT_AGAIN;
}

// The members follow the flagship; contact met on the way turns a fighting fleet, not in
// transit, to engage (once).
int followInFormation(gameState& gs, Host& host, int f) {
  int result = RESULT_DONE;
  for (int pass = 0; pass < 2; ++pass) {
    const bool contact = keepFormation(gs, host, f, 0) == NO;
    if (contact && result == RESULT_DONE && fp(gs, 4, f) < FIRST_SCOUT_CLASS &&
        fp(gs, 6, f) != ORDER_TRANSIT) {
      switchOrder(gs, f, ORDER_ENGAGE);
      result = RESULT_AGAIN;
    }
  }
  return result;
}

// Marks the hexes ship n can reach toward (tc, tr), first within `budget` moves, then
// across the map; true when the point is marked.
bool markToward(gameState& gs, int n, int tc, int tr, int budget) {
  markMoveRange(gs, n, budget);
  if (markAt(gs, tc, tr) > 0) return true;
  markMoveRange(gs, n, FAR_BUDGET);
  return markAt(gs, tc, tr) > 0;
}

// The path to the marked point (tc, tr) and the points ship n takes of it this phase; 0
// when no path leads there.
int plannedPoints(gameState& gs, int n, int tc, int tr) {
  const int pathPoints = tracePath(gs, up(gs, 0, n), up(gs, 1, n), tc, tr, up(gs, 29, n));
  if (pathPoints < 2) return 0;
  bringUnitIntoView(gs, n);
  return std::min({moveSteps(gs, n), markAt(gs, tc, tr) + 1, pathPoints});
}

// The direction away from a threat at (g, r) for a ship at (m, o).
int directionAway(int g, int r, int m, int o) {
  if (r > o) return g >= m ? 0 : 1;
  return g >= m ? 4 : 3;
}

// The strongest seen enemy of list 4: afloat, not crippled, the greatest main-gun
// firepower, the last of equal ones. Leaves its hex and firepower; false when none.
bool strongestThreat(const gameState& gs, int& col, int& row, int& strength) {
  bool found = false;
  const int entries = std::clamp<int>(gs.contactCount[SHIPS_IN_VIEW], 0, MAP_HEXES);
  for (int k = 0; k < entries; ++k) {
    const int c = gs.contactLists[SHIPS_IN_VIEW][0][ix(k)], r = gs.contactLists[SHIPS_IN_VIEW][1][ix(k)];
    const int e = shipOn(gs, c, r);
    if (e < 0 || !shipAfloat(gs, e) || shipOutOfAction(gs, e)) continue;
    if (!found || up(gs, 4, e) >= strength) {
      found = true;
      col = c;
      row = r;
      strength = up(gs, 4, e);
    }
  }
  return found;
}

// A straight path from u's hex in direction dir, as far as u can pay, ending before the map
// edge, fixed terrain or a ship of another side. Returns the number of path points.
int straightPathAway(gameState& gs, int u, int dir) {
  const int steps = std::min(up(gs, 23, u) > 0 ? up(gs, 21, u) / up(gs, 23, u) : 0, PATH_STEPS - 2);
  int col = up(gs, 0, u), row = up(gs, 1, u);
  gs.pathCol[0] = to16(col);
  gs.pathRow[0] = to16(row);
  gs.pathDir[0] = 0;
  gs.pathOccupant[0] = 0;
  int points = 1;
  for (int k = 0; k < steps; ++k) {
    int nc = col, nr = row;
    stepHex(nc, nr, dir);
    if (!onMap(nc, nr) || fixedTerrain(gs, nc, nr)) break;
    const int there = shipOn(gs, nc, nr);
    if (there >= 0 && up(gs, 3, there) != up(gs, 3, u)) break;
    col = nc;
    row = nr;
    gs.pathCol[ix(points)] = to16(col);
    gs.pathRow[ix(points)] = to16(row);
    gs.pathDir[ix(points)] = to16(dir);
    ++points;
  }
  gs.pathCol[ix(points)] = PATH_END;
  gs.pathRow[ix(points)] = PATH_END;
  return points;
}

// One member's fight in the engage order; false when its turn ended early (it can no
// longer fire, or has no gun shells left for the next step).
bool fightRound(gameState& gs, Host& host, int u) {
  const auto canFire = [&] { return checkCanFire(gs, u) == YES; };
  const auto canShoot = [&] { return canFire() && hasGunShells(gs, u); };
  for (int repetition = 0; repetition < 2; ++repetition) {
    if (repetition > 0 && !canShoot()) return false;
    gs.targetHit = 0;
    fireAtVisibleEnemies(gs, host, u, 5);
    if (!canFire()) return false;
    closeIn(gs, host, u);
    if (!canFire()) return false;
    gs.targetHit = 0;
    fireAtVisibleEnemies(gs, host, u, 5);
    if (!canShoot()) return false;
    gs.targetHit = 0;
    fireAtContacts(gs, host, u);
    if (!canShoot()) return false;
    seekContact(gs, host, u);
    if (!canShoot()) return false;
    fireAtContacts(gs, host, u);
  }
  return true;
}

}  // namespace

int orderStation(gameState& gs, Host& host, int f) {
  if (!validFleetSlot(f)) return RESULT_DONE;
  const int u = shipOfSlot(gs, f);
  if (u < 0) return RESULT_DONE;
  if (fp(gs, 5, f) == MISSION_HUNT || fp(gs, 5, f) == MISSION_HUNT_TOO) setFp(gs, 5, f, 1);

  const int hc = fp(gs, 23, f), hr = fp(gs, 24, f);
  const bool home = standsOn(gs, u, hc, hr);
  if (home || !usablePoint(hc, hr)) {
    // On station (or without a station to go to): the members close up.
    if (keepFormation(gs, host, f, 0) == YES && keepFormation(gs, host, f, 0) == YES) return RESULT_DONE;
    if (!home) return RESULT_DONE;
  }
  switchOrder(gs, f, ORDER_MOVE);
  setFp(gs, 8, f, hc);
  setFp(gs, 9, f, hr);
  return RESULT_AGAIN;
}

int orderMove(gameState& gs, Host& host, int f) {
  if (!validFleetSlot(f)) return RESULT_DONE;
  const int u = shipOfSlot(gs, f);
  if (u < 0) return RESULT_DONE;
  const int tc = fp(gs, 8, f), tr = fp(gs, 9, f);
  if (!usablePoint(tc, tr) || !onMap(up(gs, 0, u), up(gs, 1, u))) return RESULT_DONE;

  const int mission = fp(gs, 5, f);
  const bool hunting = mission == MISSION_HUNT || mission == MISSION_HUNT_TOO;
  if (standsOn(gs, u, tc, tr) || (mission == MISSION_HUNT && distanceTo(gs, u, tc, tr) <= up(gs, 5, u) + 2))
    return arrive(gs, f);
  if (fp(gs, 4, f) < FIRST_SILENT_CLASS && fp(gs, 6, f) < ORDER_EVADE) fireIfReady(gs, host, u, 0);

  // The flagship makes one move; an own ship on the hex where it would end is asked to make
  // room once, and the move planned again.
  for (int pass = 0; pass < 2; ++pass) {
    if (!canMoveOn(gs, u) || up(gs, 21, u) <= 0) break;
    if (hunting && distanceTo(gs, u, tc, tr) <= up(gs, 5, u)) return arrive(gs, f);

    buildMoveBlocks(gs, 1);
    gs.blockedLayer[ix(tr)][ix(tc)] = 0;
    if (!markToward(gs, u, tc, tr, 2 * distanceTo(gs, u, tc, tr))) break;
    const int points = plannedPoints(gs, u, tc, tr);
    if (points < 2) break;

    if (pass == 0) {
      const int blocker = shipOn(gs, gs.pathCol[ix(points - 1)], gs.pathRow[ix(points - 1)]);
      if (blocker >= 0 && blocker != u && up(gs, 3, blocker) == gs.phaseSide && canMoveOn(gs, blocker)) {
        clearPortHex(gs, host, u, blocker);
        continue;
      }
    }

    executeMove(gs, host, points, u);
    if (gs.answer > 0) {
      if (fp(gs, 4, f) > 6) return RESULT_DONE;
      if (fp(gs, 6, f) != ORDER_TRANSIT) {
        switchOrder(gs, f, ORDER_ENGAGE);
        if (standsOn(gs, u, tc, tr)) exchangePatrolPoints(gs, f);
        return RESULT_AGAIN;
      }
    }
    break;
  }
  return followInFormation(gs, host, f);
}

int orderPatrol(gameState& gs, Host& host, int f) {
  if (!validFleetSlot(f)) return RESULT_DONE;
  const int u = shipOfSlot(gs, f);
  if (u < 0) return RESULT_DONE;
  if (standsOn(gs, u, fp(gs, 8, f), fp(gs, 9, f))) exchangePatrolPoints(gs, f);
  const int tc = fp(gs, 8, f), tr = fp(gs, 9, f);
  if (!usablePoint(tc, tr) || !onMap(up(gs, 0, u), up(gs, 1, u))) return RESULT_DONE;

  fireIfReady(gs, host, u, 0);
  if (canMoveOn(gs, u) && up(gs, 21, u) > 0) {
    buildMoveBlocks(gs, 1);
    if (markToward(gs, u, tc, tr, distanceTo(gs, u, tc, tr) + 4)) {
      const int points = plannedPoints(gs, u, tc, tr);
      if (points >= 2) {
        executeMove(gs, host, points, u);
        if (gs.answer > 0) {
          switchOrder(gs, f, ORDER_EVADE);
          return RESULT_AGAIN;
        }
        if (standsOn(gs, u, tc, tr)) {
          exchangePatrolPoints(gs, f);
          return RESULT_AGAIN;
        }
      }
    }
  }
  keepFormation(gs, host, f, 0);
  keepFormation(gs, host, f, 0);
  return RESULT_DONE;
}

int orderEngage(gameState& gs, Host& host, int f) {
  if (!validFleetSlot(f) || fp(gs, 28, f) >= fp(gs, 13, f)) return RESULT_DONE;
  const int end = memberSlotEnd(gs, f);
  for (int pass = 0; pass < 2; ++pass) {
    for (int s = f; s < end; ++s) {
      const int u = shipOfSlot(gs, s);
      if (u < 0 || checkCanFire(gs, u) != YES) continue;
      // Every round that blind fire answers with more to shoot at has cost an attack, so the
      // rounds are bounded by the attacks the ship's AP pay for.
      const int rounds = std::max(1, up(gs, 21, u) / std::max(1, up(gs, 22, u)) + 1);
      for (int round = 0; round < rounds; ++round) {
        if (!fightRound(gs, host, u)) break;
        keepFormation(gs, host, s, 1);
        if (!hasGunShells(gs, u) || checkCanFire(gs, u) != YES) break;
        blindFire(gs, host, u);
        if (gs.answer != BLIND_FIRE_FOUND_MORE || !hasGunShells(gs, u) || checkCanFire(gs, u) != YES) break;
      }
    }
  }
  return RESULT_DONE;
}

int orderEvade(gameState& gs, Host& host, int f) {
  if (!validFleetSlot(f)) return RESULT_AGAIN;
  const int u = shipOfSlot(gs, f);
  if (u < 0 || !shipAfloat(gs, u) || !onMap(up(gs, 0, u), up(gs, 1, u))) return RESULT_AGAIN;
  scanWide(gs, u);

  int tc = 0, tr = 0, strength = 0;
  if (fp(gs, 5, f) == MISSION_CONVOY) {
    // A convoy runs from the top left corner, whatever is really after it.
    strength = up(gs, 4, 0);
  } else if (!strongestThreat(gs, tc, tr, strength)) {
    popFleetOrder(gs, f);
    return RESULT_AGAIN;
  }
  if (strength == 0) {
    popFleetOrder(gs, f);
    return RESULT_AGAIN;
  }

  const int dir = directionAway(tc, tr, up(gs, 0, u), up(gs, 1, u));
  const int points = straightPathAway(gs, u, dir);
  if (points < 2) return RESULT_AGAIN;
  executeMove(gs, host, points, u);
  keepFormation(gs, host, f, 0);
  keepFormation(gs, host, f, 0);
  popFleetOrder(gs, f);
  return RESULT_AGAIN;
}

int orderRefit(gameState& gs, Host& host, int f) {
  if (!validFleetSlot(f)) return RESULT_DONE;
  bool ready = fp(gs, 16, f) == fp(gs, 17, f);
  for (int s = f; ready && s < memberSlotEnd(gs, f); ++s) {
    const int u = shipOfSlot(gs, s);
    if (u < 0 || fp(gs, 0, s) == 0 || !shipAfloat(gs, u)) continue;
    ready = up(gs, 18, u) == up(gs, 14, u) && up(gs, 19, u) == up(gs, 15, u);
  }
  if (ready) popFleetOrder(gs, f);
  keepFormation(gs, host, f, 0);
  return RESULT_DONE;
}

int orderSpread(gameState& gs, Host& host, int f) {
  if (!validFleetSlot(f)) return RESULT_DONE;
  keepFormation(gs, host, f, 0);
  keepFormation(gs, host, f, 0);
  return RESULT_DONE;
}

int runFleetOrder(gameState& gs, Host& host, int f) {
  if (!validFleetSlot(f)) return RESULT_DONE;
  switch (fp(gs, 6, f)) {
    case ORDER_STATION: return orderStation(gs, host, f);
    case ORDER_MOVE:
    case ORDER_TRANSIT: return orderMove(gs, host, f);
    case ORDER_PATROL: return orderPatrol(gs, host, f);
    case ORDER_ENGAGE: return orderEngage(gs, host, f);
    case ORDER_EVADE: return orderEvade(gs, host, f);
    case ORDER_REFIT: return orderRefit(gs, host, f);
    case ORDER_SPREAD: return orderSpread(gs, host, f);
    default: return RESULT_DONE;
  }
}

}  // namespace volcane
