#include "computer/ship_manoeuvres.h"

#include <algorithm>

#include "combat/move_execution.h"
#include "computer/computer_fire.h"
#include "computer/contacts.h"
#include "computer/port_routing.h"
#include "map/hex_geometry.h"
#include "map/viewport.h"
#include "units/move_range.h"

namespace volcane {

namespace {

constexpr int WEAPON_MAIN = 0;
constexpr int WEAPON_TORPEDO = 1;
constexpr int WEAPON_SECONDARY = 2;
constexpr int TORPEDO_STOP_DISTANCE = 2;  // torpedo boats stop two hexes short, whatever the range
constexpr int FAR_BUDGET = 120;           // a range budget that reaches across the map
constexpr int SHIPS_IN_VIEW = 4;          // contact list of the enemy ships in sight
constexpr int PATH_END = 255;

std::size_t ix(int v) { return static_cast<std::size_t>(v); }
int up(const gameState& gs, int param, int u) { return gs.up[ix(param)][ix(u)]; }

int mark(const gameState& gs, int col, int row) {
  return onMap(col, row) ? gs.markLayer[ix(row)][ix(col)] : 0;
}

bool hasMainShells(const gameState& gs, int u) { return up(gs, 18, u) > 0; }
bool hasSecondaryShells(const gameState& gs, int u) { return up(gs, 36, u) > 0; }
bool hasTorpedoes(const gameState& gs, int u) { return up(gs, 19, u) > 0; }

// Can pay one hex of movement; a hex cost of 0 or less pays none.
bool canPayHex(const gameState& gs, int u) {
  const int cost = up(gs, 23, u);
  return cost > 0 && up(gs, 21, u) >= cost;
}

// Hexes u can pay for: AP \ hex cost, none when the hex cost is 0 or less.
int payableHexes(const gameState& gs, int u) {
  const int cost = up(gs, 23, u);
  return cost > 0 ? std::max(0, up(gs, 21, u) / cost) : 0;
}

// The hexes u can still move and fire an attack after; 0 when it cannot close on anything
// this phase: not afloat, finished, crippled, no AP for an attack or nothing left to fire.
int closingHexes(const gameState& gs, int u) {
  if (!isUnitSlot(u) || !shipAfloat(gs, u) || up(gs, 16, u) == 1 || shipOutOfAction(gs, u))
    return 0;
  const int attackCost = up(gs, 22, u);
  if (up(gs, 21, u) < attackCost) return 0;
  if (!hasMainShells(gs, u) && !hasSecondaryShells(gs, u) && !hasTorpedoes(gs, u)) return 0;
  const int cost = up(gs, 23, u);
  if (cost <= 0) return 0;
  return std::max(0, (up(gs, 21, u) - attackCost) / cost);
}

// The reach of the gun u would use: main guns while shells last; with neither main nor
// secondary shells the torpedo range; else the secondary guns.
int gunReach(const gameState& gs, int u) {
  if (hasMainShells(gs, u)) return up(gs, 5, u);
  if (!hasSecondaryShells(gs, u)) return gs.torpedoRange;
  return up(gs, 33, u);
}

// Fills the contact lists around u within radius r.
void scanWithin(gameState& gs, int u, int r) {
  const int filled = fillRangeRows(gs, up(gs, 0, u), up(gs, 1, u), r);
  if (filled < 0) {
    gs.contactCount.fill(0);
    gs.typeCount.fill(0);
    return;
  }
  scanContacts(gs, u, filled);
}

int listCol(const gameState& gs, int list, int k) { return gs.contactLists[ix(list)][0][ix(k)]; }
int listRow(const gameState& gs, int list, int k) { return gs.contactLists[ix(list)][1][ix(k)]; }
int listLength(const gameState& gs, int list) {
  return std::clamp<int>(gs.contactCount[ix(list)], 0, MAP_HEXES);
}

// The enemy ship of u's side's opponents standing on list-4 entry k and seen (exposed or in
// contact); -1 when there is none.
int seenEnemyAt(const gameState& gs, int u, int k) {
  const int e = shipOn(gs, listCol(gs, SHIPS_IN_VIEW, k), listRow(gs, SHIPS_IN_VIEW, k));
  if (e < 0 || !shipAfloat(gs, e) || up(gs, 3, e) == up(gs, 3, u)) return -1;
  return (up(gs, 13, e) > 0 || up(gs, 37, e) > 0) ? e : -1;
}

// The list-4 entry holding the ship of greatest durability within `range` of u's hex (the
// first of equal ones); entry 0 when none is in range.
int sturdiestInRange(const gameState& gs, int u, int range) {
  int best = 0, bestHull = -1;
  for (int k = 0; k < listLength(gs, SHIPS_IN_VIEW); ++k) {
    const int col = listCol(gs, SHIPS_IN_VIEW, k), row = listRow(gs, SHIPS_IN_VIEW, k);
    const int e = shipOn(gs, col, row);
    if (e < 0 || hexDistance(up(gs, 0, u), up(gs, 1, u), col, row) > range) continue;
    if (up(gs, 7, e) > bestHull) {
      bestHull = up(gs, 7, e);
      best = k;
    }
  }
  return best;
}

// The planned move of approachTarget: how many path points to take.
int pointsToWeaponRange(const gameState& gs, int u, int weapon, int targetCol, int targetRow,
                        int pathPoints) {
  const int payable = std::min(payableHexes(gs, u), PATH_STEPS - 1);
  int c = std::min(payable + 1, pathPoints);
  for (int i = 1; i <= payable; ++i) {
    // The end marker first: entries past it are left over from no path at all.
    if (gs.pathCol[ix(i)] == PATH_END) {
      c = i;
      break;
    }
    const int d = hexDistance(gs.pathCol[ix(i)], gs.pathRow[ix(i)], targetCol, targetRow);
    if ((weapon == WEAPON_TORPEDO && d == TORPEDO_STOP_DISTANCE) ||
        (weapon == WEAPON_MAIN && d == up(gs, 5, u)) ||
        (weapon == WEAPON_SECONDARY && d == up(gs, 33, u)))
      c = i + 1;
  }
  return c;
}

}  // namespace

int moveSteps(const gameState& gs, int u) {
  if (!isUnitSlot(u)) return 0;
  const int cost = up(gs, 23, u);
  if (cost <= 0) return 0;
  return std::max(0, std::min(up(gs, 8, u) - up(gs, 11, u) + 1, up(gs, 21, u) / cost + 1));
}

bool canMoveOn(const gameState& gs, int u) {
  return isUnitSlot(u) && shipAfloat(gs, u) && up(gs, 16, u) != 1 && canPayHex(gs, u);
}

void fireIfReady(gameState& gs, Host& host, int u, int extraShots) {
  if (isUnitSlot(u) && shipAfloat(gs, u) && up(gs, 16, u) != 1)
    fireAtVisibleEnemies(gs, host, u, extraShots);
}

void closeIn(gameState& gs, Host& host, int u) {
  const int h = closingHexes(gs, u);
  if (h <= 0) return;
  scanWithin(gs, u, h + gunReach(gs, u));
  if (listLength(gs, SHIPS_IN_VIEW) == 0) return;

  if (hasTorpedoes(gs, u)) {
    // The nearest seen enemy it can reach and still launch at.
    int best = -1, bestDistance = h + gs.torpedoRange + 1;
    for (int k = 0; k < listLength(gs, SHIPS_IN_VIEW); ++k) {
      if (seenEnemyAt(gs, u, k) < 0) continue;
      const int d = hexDistance(up(gs, 0, u), up(gs, 1, u), listCol(gs, SHIPS_IN_VIEW, k),
                                listRow(gs, SHIPS_IN_VIEW, k));
      if (d < bestDistance) {
        bestDistance = d;
        best = k;
      }
    }
    if (best >= 0) {
      approachTarget(gs, host, u, best, WEAPON_TORPEDO);
      return;
    }
  }
  if (hasMainShells(gs, u)) {
    approachTarget(gs, host, u, sturdiestInRange(gs, u, up(gs, 5, u)), WEAPON_MAIN);
  } else if (hasSecondaryShells(gs, u)) {
    approachTarget(gs, host, u, sturdiestInRange(gs, u, up(gs, 33, u)), WEAPON_SECONDARY);
  }
}

void approachTarget(gameState& gs, Host& host, int u, int k, int weapon) {
  if (!isUnitSlot(u) || k < 0 || k >= listLength(gs, SHIPS_IN_VIEW)) return;
  const int tc = listCol(gs, SHIPS_IN_VIEW, k), tr = listRow(gs, SHIPS_IN_VIEW, k);
  if (!onMap(tc, tr) || !onMap(up(gs, 0, u), up(gs, 1, u))) return;

  int flag = 0;
  int points = 0;
  // A second attempt follows only after a blocker on the planned end hex was asked to make
  // room.
  for (int attempt = 1; attempt <= 2; ++attempt) {
    buildMoveBlocks(gs, flag);
    gs.blockedLayer[ix(tr)][ix(tc)] = 0;
    markMoveRange(gs, u, FAR_BUDGET);

    int dc = tc, dr = tr;
    if (mark(gs, tc, tr) == 0) {
      // The target hex itself cannot be reached: the first reachable hex around it.
      fillNeighbours(gs, tc, tr);
      fillSecondRing(gs, tc, tr);
      bool found = false;
      for (const HexEntry& e : gs.neighbourTable) {
        if (mark(gs, e.col, e.row) > 0) {
          dc = e.col;
          dr = e.row;
          found = true;
          break;
        }
      }
      if (!found) return;
      flag = 1;
    }

    const int pathPoints = tracePath(gs, up(gs, 0, u), up(gs, 1, u), dc, dr, up(gs, 29, u));
    if (pathPoints < 2) return;
    points = pointsToWeaponRange(gs, u, weapon, tc, tr, pathPoints);
    if (attempt == 2 || points < 2) break;

    const int endCol = gs.pathCol[ix(points - 1)], endRow = gs.pathRow[ix(points - 1)];
    const int blocker = shipOn(gs, endCol, endRow);
    if (blocker < 0 || blocker == u || !shipAfloat(gs, blocker) || up(gs, 3, blocker) != up(gs, 3, u))
      break;
    // A blocker that cannot move stays where it is: planned again on the same map, the move
    // would come out as it is now (the first attempt's blocks are always those of mode 0).
    if (!canPayHex(gs, blocker)) break;
    clearPortHex(gs, host, u, blocker);
    if (gs.umap[ix(endRow)][ix(endCol)] != 0) return;
  }

  bringIntoView(gs, up(gs, 0, u), up(gs, 1, u));
  executeMove(gs, host, points, u);
  gs.up[53][ix(u)] = 1;
}

void seekContact(gameState& gs, Host& host, int u) {
  const int h = closingHexes(gs, u);
  if (h <= 0) return;
  const int weapon = !hasMainShells(gs, u) && hasSecondaryShells(gs, u) ? WEAPON_SECONDARY : WEAPON_MAIN;
  scanWithin(gs, u, h + gunReach(gs, u) + up(gs, 8, u) - up(gs, 11, u));

  for (const int list : CONTACT_PRIORITY) {
    if (listLength(gs, list) == 0) continue;
    // The first entry of the most telling list becomes the target.
    auto& view = gs.contactLists[ix(SHIPS_IN_VIEW)];
    const auto& from = gs.contactLists[ix(list)];
    for (std::size_t field = 0; field < CONTACT_FIELDS; ++field) view[field][0] = from[field][0];
    gs.contactCount[ix(SHIPS_IN_VIEW)] = std::max<i16>(gs.contactCount[ix(SHIPS_IN_VIEW)], 1);
    approachTarget(gs, host, u, 0, weapon);
    return;
  }
}

}  // namespace volcane
