#include "computer/computer_fire.h"

#include <algorithm>
#include <array>

#include "combat/attack.h"
#include "combat/shot.h"
#include "combat/weapons.h"
#include "computer/contacts.h"
#include "map/hex_geometry.h"
#include "map/map_drawing.h"
#include "map/search.h"
#include "map/viewport.h"
#include "notice/effect_queue.h"
#include "units/fleet_slots.h"
#include "units/ship_checks.h"

namespace volcane {

namespace {

constexpr int CANDIDATE_SUNK = 1;

int at(const gameState& gs, int param, int u) {
  return gs.up[static_cast<std::size_t>(param)][static_cast<std::size_t>(u)];
}

// The ship on a hex (its slot), or -1 for an empty hex or one off the map.
int shipAt(const gameState& gs, int col, int row) {
  if (!onMap(col, row)) return -1;
  const int u = gs.umap[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] - 1;
  return isUnitSlot(u) ? u : -1;
}

bool sunk(const gameState& gs, int u) { return at(gs, 12, u) >= 1; }
bool finished(const gameState& gs, int u) { return at(gs, 16, u) == 1; }
bool crippled(const gameState& gs, int u) { return at(gs, 10, u) * 2 >= at(gs, 7, u); }
bool apForAttack(const gameState& gs, int u) { return at(gs, 21, u) >= at(gs, 22, u); }
bool mainShells(const gameState& gs, int u) { return at(gs, 18, u) > 0; }
bool secondaryShells(const gameState& gs, int u) { return at(gs, 36, u) >= 1; }
bool torpedoes(const gameState& gs, int u) { return at(gs, 19, u) > 0; }
bool anyGunShells(const gameState& gs, int u) { return mainShells(gs, u) || secondaryShells(gs, u); }
bool exposedOrInContact(const gameState& gs, int u) { return at(gs, 13, u) != 0 || at(gs, 37, u) != 0; }

// Still able to fire its guns: AP for an attack, not crippled, shells for a gun.
bool gunsReady(const gameState& gs, int u) {
  return apForAttack(gs, u) && !crippled(gs, u) && anyGunShells(gs, u);
}

// The gun s fires and its range: the main guns while shells last, else the secondary guns
// while theirs last, else none.
struct Gun {
  int weapon = WEAPON_NONE;
  int range = 0;
};
Gun gunOf(const gameState& gs, int s) {
  if (mainShells(gs, s)) return {WEAPON_MAIN, at(gs, 5, s)};
  if (secondaryShells(gs, s)) return {WEAPON_SECONDARY, at(gs, 33, s)};
  return {};
}

void scanWithin(gameState& gs, int s, int r) {
  fillRangeRows(gs, at(gs, 0, s), at(gs, 1, s), r);
  scanContacts(gs, s, r);
}

void copyToCandidates(gameState& gs, int list) {
  const auto L = static_cast<std::size_t>(list);
  const int n = std::clamp<int>(gs.contactCount[L], 0, MAP_HEXES);
  for (int k = 0; k < n; ++k) {
    const auto K = static_cast<std::size_t>(k);
    gs.candidates[K][0] = gs.contactLists[L][0][K];
    gs.candidates[K][1] = gs.contactLists[L][1][K];
    gs.candidates[K][2] = 0;
  }
  gs.candidateCount = to16(n);
}

bool firedAtThisPhase(const gameState& gs, int col, int row) {
  const int p = gs.phaseNo();
  if (p < 0 || p >= SHOT_PHASES) return false;
  const auto P = static_cast<std::size_t>(p);
  const int reports = std::clamp<int>(gs.firect[P], 0, SHOT_REPORTS);
  for (int j = 0; j < reports; ++j)
    if (gs.firepx[static_cast<std::size_t>(j)][P] == col &&
        gs.firepy[static_cast<std::size_t>(j)][P] == row)
      return true;
  return false;
}

bool fixedTerrainAt(const gameState& gs, int col, int row) {
  return fixedTerrain(gs.hexmap[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)][0]);
}

int viewOf(const gameState& gs, int col, int row) {
  return gs.hexmap[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]
                  [static_cast<std::size_t>(gs.phaseSide)];
}

// A hex a blind shot may be aimed at: on the map, not yet fired at in this phase and not
// fixed terrain.
bool blindAimOpen(const gameState& gs, int col, int row) {
  return onMap(col, row) && !firedAtThisPhase(gs, col, row) && !fixedTerrainAt(gs, col, row);
}

bool ownShipAt(const gameState& gs, int col, int row) {
  const int u = shipAt(gs, col, row);
  return u >= 0 && at(gs, 3, u) == gs.phaseSide && !sunk(gs, u);
}

// The heading of the formation s sails in (0 when s is in no fleet of the phase side).
int fleetHeading(const gameState& gs, int s) {
  const int f = fleetOfUnit(gs, s);
  if (f <= 0) return 0;
  const int slot = flagshipSlot(gs, f);
  if (slot < 0 || slot >= FLEET_SLOTS || gs.fp.size() <= 18) return 0;
  return gs.fp[18][static_cast<std::size_t>(slot)];
}

}  // namespace

int fireAtVisibleEnemies(gameState& gs, Host& host, int s, int extraShots) {
  if (!isUnitSlot(s) || gs.phaseSide < 0 || gs.phaseSide >= SIDES) return FIRE_NOTHING_TO_DO;
  if (finished(gs, s) || !apForAttack(gs, s) || crippled(gs, s) ||
      (!mainShells(gs, s) && !secondaryShells(gs, s) && !torpedoes(gs, s)))
    return FIRE_NOTHING_TO_DO;

  int reach = at(gs, 33, s);
  if (mainShells(gs, s)) reach = at(gs, 5, s);
  else if (!secondaryShells(gs, s)) reach = gs.torpedoRange;
  scanWithin(gs, s, reach);
  if (gs.contactCount[4] <= 0) return FIRE_NO_TARGET;
  copyToCandidates(gs, 4);

  // Each shot spends AP, so the loop ends even for a large extraShots.
  for (int extra = 0;; ++extra) {
    computerShot(gs, host, s);
    if (!apForAttack(gs, s)) return FIRE_OUT_OF_AP;
    if (crippled(gs, s)) return FIRE_CRIPPLED;
    if (!mainShells(gs, s) && !secondaryShells(gs, s) && !torpedoes(gs, s))
      return FIRE_OUT_OF_AMMUNITION;
    if (gs.targetHit != 1) return FIRE_MISSED_SHIP;
    if (extra >= extraShots) return FIRE_SHOTS_DONE;
  }
}

void computerShot(gameState& gs, Host& host, int s) {
  // A shot not made finds no ship: what an earlier shot left here must not count for it.
  gs.targetHit = 0;
  if (!isUnitSlot(s) || gs.phaseSide < 0 || gs.phaseSide >= SIDES) return;
  if (checkCanFire(gs, s) != YES) return;

  const int col = at(gs, 0, s), row = at(gs, 1, s);
  const int n = std::clamp<int>(gs.candidateCount, 0, MAP_HEXES);
  auto candidate = [&](int k) {
    const auto& c = gs.candidates[static_cast<std::size_t>(k)];
    return std::array<int, 3>{c[0], c[1], c[2]};
  };

  int chosen = -1;
  int weapon = WEAPON_NONE;

  // Torpedoes only at an adjacent ship in sight, whatever the torpedo range.
  if (!finished(gs, s) && apForAttack(gs, s) && torpedoes(gs, s)) {
    int nearest = 2;
    for (int k = 0; k < n; ++k) {
      const auto [x, y, status] = candidate(k);
      if (status == CANDIDATE_SUNK) continue;
      const int e = shipAt(gs, x, y);
      if (e < 0 || at(gs, 3, e) == gs.phaseSide || sunk(gs, e) || !exposedOrInContact(gs, e))
        continue;
      const int d = hexDistance(col, row, x, y);
      if (d < nearest) {
        nearest = d;
        chosen = k;
      }
    }
    if (chosen >= 0) weapon = WEAPON_TORPEDO;
  }

  // Guns: the ship of greatest durability within the gun's range.
  if (chosen < 0) {
    const Gun gun = gunOf(gs, s);
    if (gun.weapon == WEAPON_NONE) return;
    weapon = gun.weapon;
    const int range = gun.range;
    int best = 0;
    for (int k = 0; k < n; ++k) {
      const auto [x, y, status] = candidate(k);
      if (status == CANDIDATE_SUNK) continue;
      const int e = shipAt(gs, x, y);
      if (e < 0 || hexDistance(col, row, x, y) > range) continue;
      if (chosen < 0 || at(gs, 7, e) > best) {
        best = at(gs, 7, e);
        chosen = k;
      }
    }
    if (chosen < 0) return;
  }

  const auto [tx, ty, status] = candidate(chosen);
  (void)status;
  const int target = shipAt(gs, tx, ty);
  if (target >= 0 && at(gs, 3, target) == gs.phaseSide) return;  // never at an own ship

  bringIntoView(gs, col, row);
  unitShown(gs, s);
  if (gs.answer == YES || gs.phaseSide == gs.viewSide) {
    gs.messageBusy = YES;
    drawFireTrace(gs, col, row, tx, ty, weapon);
    if (gs.hexmap[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)][0] != VIEW_FIXED_B)
      playEffect(gs, host, s);
    playEffect(gs, host, EFFECT_SOUND, SOUND_GUNS);
  }

  gs.returnFireArmed = YES;
  gs.targetHit = 0;
  attackHex(gs, host, s, tx, ty, weapon);
  // The arc was shown while the attack repainted the window; as after a user's order it
  // goes with the attack, so that a computer phase does not pile arcs on the map.
  clearFireTraces(gs);
  if (gs.targetHit == 1 && target >= 0 && sunk(gs, target))
    gs.candidates[static_cast<std::size_t>(chosen)][2] = CANDIDATE_SUNK;
}

void fireAtContacts(gameState& gs, Host& host, int s) {
  if (!isUnitSlot(s) || gs.phaseSide < 0 || gs.phaseSide >= SIDES) return;
  if (!gunsReady(gs, s)) return;
  scanWithin(gs, s, gunOf(gs, s).range);
  if (noUsefulContacts(gs) || !gunsReady(gs, s)) return;

  for (const int list : CONTACT_PRIORITY) {
    if (gs.contactCount[static_cast<std::size_t>(list)] <= 0) continue;
    copyToCandidates(gs, list);
    computerShot(gs, host, s);
    // A hit ends the fire, except a hit on a reported position: the lists after it may
    // still hold ships in sight.
    if ((list != 8 && gs.targetHit == 1) || !gunsReady(gs, s)) return;
  }
}

void blindFire(gameState& gs, Host& host, int s) {
  gs.answer = 0;
  if (!isUnitSlot(s) || gs.phaseSide < 0 || gs.phaseSide >= SIDES) return;

  // Ahead first, then the bows, the beams, and astern last.
  constexpr std::array<int, 6> OFFSETS{0, 1, 5, 2, 4, 3};
  const int heading = fleetHeading(gs, s);
  const int col = at(gs, 0, s), row = at(gs, 1, s);

  int result = 0;
  int lastAttack = 0;
  for (const int offset : OFFSETS) {
    const int dir = ((heading + offset) % 6 + 6) % 6;
    if (!apForAttack(gs, s)) continue;
    const Gun gun = gunOf(gs, s);
    if (gun.weapon == WEAPON_NONE) continue;
    const int weapon = gun.weapon, range = gun.range;
    // The corner of the weapon's hexagon in this direction (a range below 0 has none).
    if (fillRangeRows(gs, col, row, range) < 0) continue;
    int aimCol = gs.neighbourTable[static_cast<std::size_t>(dir)].col;
    int aimRow = gs.neighbourTable[static_cast<std::size_t>(dir)].row;
    if (!blindAimOpen(gs, aimCol, aimRow)) continue;

    // Water already searched all round: aim at an unsearched hex next to it instead.
    int searched = viewOf(gs, aimCol, aimRow) == VIEW_SEARCHED ? 1 : 0;
    int fallbackCol = -1, fallbackRow = -1;
    fillNeighbours(gs, aimCol, aimRow);
    fillSecondRing(gs, aimCol, aimRow);
    for (const HexEntry& h : gs.neighbourTable) {
      if (!onMap(h.col, h.row)) continue;
      if (viewOf(gs, h.col, h.row) == VIEW_SEARCHED) {
        ++searched;
      } else if (hexDistance(col, row, h.col, h.row) <= range && blindAimOpen(gs, h.col, h.row) &&
                 !ownShipAt(gs, h.col, h.row)) {
        fallbackCol = h.col;
        fallbackRow = h.row;
      }
    }
    if (searched == NEIGHBOUR_ENTRIES) {
      if (fallbackCol < 0) continue;
      aimCol = fallbackCol;
      aimRow = fallbackRow;
    }
    if (ownShipAt(gs, aimCol, aimRow)) continue;

    bringUnitIntoView(gs, s);
    gs.answer = 0;  // an attack refused leaves no result of its own
    attackHex(gs, host, s, aimCol, aimRow, weapon);
    lastAttack = gs.answer;
    if (lastAttack > 0) result = 1;
    if (sunk(gs, s) || finished(gs, s) || crippled(gs, s) || lastAttack > 0) break;
  }

  gs.answer = to16(result);
  if (lastAttack != 0 && gunsReady(gs, s) && !sunk(gs, s) && !finished(gs, s)) {
    scanWithin(gs, s, gunOf(gs, s).range);
    if (!noUsefulContacts(gs)) gs.answer = 2;
  }
}

}  // namespace volcane
