/*
 * Turns the user's fire orders into calls of attackHex. markFireTargets fills markLayer with the
 * hexes a weapon can be aimed at, and fleetLedFire needs that mark for a hex target. fireAtShip,
 * fireAtHex and fleetLedFire each play the firing effect and trace, arm return fire, attack, and
 * set uiMode either to wait for effects or back to the selected unit. startFiring and endFiring
 * bracket each single shot; fleetLedFire clears the traces only once, after its whole volley.
 */
#include "combat/fire_orders.h"

#include <cstdlib>
#include <string>

#include "combat/attack.h"
#include "combat/shot.h"
#include "combat/weapons.h"
#include "host/ask_choice.h"
#include "map/hex_geometry.h"
#include "map/map_drawing.h"
#include "map/search.h"
#include "notice/effect_queue.h"
#include "text/number_format.h"
#include "units/fleet_slots.h"
#include "units/ship_checks.h"

namespace volcane {

namespace {

int colOf(const gameState& gs, int u) { return gs.up[0][static_cast<std::size_t>(u)]; }
int rowOf(const gameState& gs, int u) { return gs.up[1][static_cast<std::size_t>(u)]; }

bool inPortHex(const gameState& gs, int u) {
  const int col = colOf(gs, u), row = rowOf(gs, u);
  return onMap(col, row) &&
         gs.hexmap[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)][0] == VIEW_FIXED_B;
}

// Only up[12] at exactly 1 counts as sunk here.
bool sunk(const gameState& gs, int u) { return gs.up[12][static_cast<std::size_t>(u)] == 1; }

// The ammunition a weapon fires from.
int ammunition(const gameState& gs, int u, int w) {
  // Any weapon code other than main guns or torpedoes reads the secondary guns' count.
  const auto U = static_cast<std::size_t>(u);
  if (w == WEAPON_MAIN) return gs.up[18][U];
  if (w == WEAPON_TORPEDO) return gs.up[19][U];
  return gs.up[36][U];
}

// A firing ship's fire animation (not in port), then its shell arc or torpedo track.
void startFiring(gameState& gs, Host& host, int a, int col, int row, int w) {
  // Torpedoes and ships on a port hex get no fire animation; the trace is drawn either way.
  if (w != WEAPON_TORPEDO && !inPortHex(gs, a)) playEffect(gs, host, a);
  drawFireTrace(gs, colOf(gs, a), rowOf(gs, a), col, row, w);
}

void endFiring(gameState& gs) {
  clearFireTraces(gs);
  placeUnitIcons(gs);
}

i16 modeAfterFire(const gameState& gs) {
  // UI_WAIT_EFFECTS while a message or an animation is still running.
  return (gs.messageBusy == YES || gs.animationBusy == YES) ? UI_WAIT_EFFECTS : UI_UNIT_SELECTED;
}

}  // namespace

int markFireTargets(gameState& gs, int u, int w) {
  if (!isUnitSlot(u) || w < 0 || w >= 3) return NO;
  const auto U = static_cast<std::size_t>(u);
  // A range of zero or less returns before markLayer is wiped, so the old marks stay.
  const int R = w == WEAPON_MAIN ? gs.up[5][U] : w == WEAPON_TORPEDO ? gs.torpedoRange : gs.up[33][U];
  if (R <= 0) return NO;
  for (auto& line : gs.markLayer) line.fill(0);
  const int col = colOf(gs, u), row = rowOf(gs, u), side = gs.up[3][U];
  int marked = 0;
  // Scans the square within R rows and columns, clamped to the map, and keeps hexes within hex
  // distance R. Empty and enemy hexes are marked; own-side hexes, the firer's included, are not.
  // Example: R = 2 around (10, 10) scans 8 to 12 both ways.
  for (int j = std::max(0, row - R); j <= std::min(MAX_ROW, row + R); ++j) {
    for (int i = std::max(0, col - R); i <= std::min(MAX_COL, col + R); ++i) {
      if (hexDistance(col, row, i, j) > R) continue;
      const int s = gs.umap[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] - 1;
      if (isUnitSlot(s) && gs.up[3][static_cast<std::size_t>(s)] == side) continue;
      gs.markLayer[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] = 1;
      ++marked;
    }
  }
  // An order with nothing to aim at is no order: the caller falls back as for no range.
  return marked > 0 ? YES : NO;
}

void fireAtShip(gameState& gs, Host& host, int a, int t, int w, int n) {
  if (!isUnitSlot(a) || !isUnitSlot(t) || a == t || sunk(gs, t)) return;
  if (gs.up[3][static_cast<std::size_t>(a)] != gs.phaseSide) return;
  if (w != WEAPON_MAIN && w != WEAPON_TORPEDO && w != WEAPON_SECONDARY) return;
  const int col = colOf(gs, t), row = rowOf(gs, t);
  if (!onMap(col, row)) return;
  gs.rangeOverlayShown = NO;
  showMarks(gs, 1);
  // k runs from 0 to n, so n = 2 allows up to three shots.
  for (int k = 0; k <= n; ++k) {
    // A shot the firer cannot pay for is skipped, and the check below then ends the loop.
    if (checkCanFire(gs, a) == YES) {
      startFiring(gs, host, a, col, row, w);
      gs.returnFireArmed = YES;  // every shot of a continuous fire can draw return fire
      attackHex(gs, host, a, col, row, w, t);
      endFiring(gs);
    }
    // Continuous fire ends with the AP, the weapon's ammunition or the target.
    if (checkCanFire(gs, a) == NO || ammunition(gs, a, w) <= 0 || sunk(gs, t)) break;
  }
  gs.uiMode = modeAfterFire(gs);
}

void fireAtHex(gameState& gs, Host& host, int a, int col, int row, int w) {
  if (!isUnitSlot(a) || !onMap(col, row)) return;
  if (gs.up[3][static_cast<std::size_t>(a)] != gs.phaseSide) return;
  if (w != WEAPON_MAIN && w != WEAPON_SECONDARY) return;
  if (checkCanFire(gs, a) != YES) return;
  gs.rangeOverlayShown = NO;
  showMarks(gs, 1);
  startFiring(gs, host, a, col, row, w);
  gs.returnFireArmed = YES;
  attackHex(gs, host, a, col, row, w);
  endFiring(gs);
  // A fired hex order always ends waiting for effects, unlike fireAtShip.
  gs.uiMode = UI_WAIT_EFFECTS;
}

void fleetLedFire(gameState& gs, Host& host, int a, int col, int row, int t) {
  if (!isUnitSlot(a) || !onMap(col, row)) return;
  if (gs.up[3][static_cast<std::size_t>(a)] != gs.phaseSide) return;
  const bool atShip = t >= 0;
  if (atShip && (!isUnitSlot(t) || sunk(gs, t))) return;
  if (!atShip) {
    // A hex order needs the mark left by markFireTargets, so that must have run for this target
    // first.
    if (gs.markLayer[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] == 0) return;
    // Hex fire is armed before the question, ship fire after it; either way one arming covers the
    // whole volley, and attackHex spends it on the first answer.
    gs.returnFireArmed = YES;
  }

  // The fleet: the flagship's slot and the slots after it. A ship in no fleet leads itself.
  const int s = unitHasSlot(gs, a) ? slotOfUnit(gs, a) : -1;
  const int F = fleetOfUnit(gs, a);
  // z is the fleet size, at least 1; a ship without a slot or with fleet 0 leads alone.
  const int z = s >= 0 && F > 0 ? std::max(1, fleetSize(gs, F)) : 1;
  auto memberOf = [&](int k) { return s >= 0 ? slotUnit(gs, s + k) : (k == 0 ? a : -1); };
  // A member fires only when it can pay, stands within its main-gun range up[5] of the hex, and is
  // not itself the target.
  auto able = [&](int m) {
    return isUnitSlot(m) && checkCanFire(gs, m) == YES &&
           hexDistance(colOf(gs, m), rowOf(gs, m), col, row) <= gs.up[5][static_cast<std::size_t>(m)] &&
           (!atShip || m != t);
  };

  // The count starts at 1 for the flagship without testing it. Example: a fleet of 4 with 2 able
  // escorts gives 3.
  int c = 1;
  for (int k = 1; k < z; ++k)
    if (able(memberOf(k))) ++c;
  std::string title = "第" + Str(F) + "艦隊の嚮導射撃";
  if (askChoice(gs, host, messageName(gs, a) + " 以下" + Str(c) + "隻が攻撃出来ます ", 2, title) != YES)
    return;

  gs.rangeOverlayShown = NO;
  showMarks(gs, 1);
  if (atShip) gs.returnFireArmed = YES;

  // The ship the volley is aimed at: once it has sunk the fleet stops firing.
  int aimedAt = t;
  if (!atShip) {
    const int s0 = gs.umap[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] - 1;
    // For hex fire, an afloat ship on the hex is watched for sinking; an empty hex is fired on by
    // every able member.
    aimedAt = isUnitSlot(s0) && !sunk(gs, s0) ? s0 : -1;
  }
  for (int k = 0; k < z; ++k) {
    // Checked before each member fires, so no shot goes at a ship already sunk.
    if (aimedAt >= 0 && sunk(gs, aimedAt)) break;
    const int m = memberOf(k);
    if (!able(m)) continue;
    // Every member fires its main guns, and each trace stays on the layer until the single clear
    // after the loop.
    startFiring(gs, host, m, col, row, WEAPON_MAIN);
    attackHex(gs, host, m, col, row, WEAPON_MAIN, t);
  }
  clearFireTraces(gs);
  // Ship fire waits only while effects are busy; hex fire always waits.
  gs.uiMode = atShip ? modeAfterFire(gs) : static_cast<i16>(UI_WAIT_EFFECTS);
}

}  // namespace volcane
