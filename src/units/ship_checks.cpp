/*
 * Answers whether a ship can move or fire now, using its columns in the unit table gs.up, which
 * upAt reads by parameter row and unit number. checkCanFire first clears the fire items of the
 * order menu and turns them on only after every test passes. headsFleet looks up the unit's fleet
 * slot and decides whether the fleet items are turned on.
 */
#include "units/ship_checks.h"

#include "map/hex_geometry.h"
#include "units/fleet_slots.h"

namespace volcane {

namespace {

int upAt(const gameState& gs, int param, int u) {
  return gs.up[static_cast<std::size_t>(param)][static_cast<std::size_t>(u)];
}

}  // namespace

// The ship's fleet slot heads a fleet. A ship in no fleet slot heads none.
bool headsFleet(const gameState& gs, int u) {
  if (!unitHasSlot(gs, u)) return false;
  const int slot = slotOfUnit(gs, u);
  return slot >= 0 && slot < FLEET_SLOTS &&
         gs.fp[2][static_cast<std::size_t>(slot)] == FLEET_SLOT_FLAGSHIP;
}

int checkCanMove(const gameState& gs, int u) {
  if (!isUnitSlot(u)) return NO;
  // Example: AP 5 with a move cost of 3 allows a move, while AP 2 with cost 3 does not, and
  // neither does any AP with cost 0. Parameters 12 and 16 must both be 0.
  const int ap = upAt(gs, 21, u), cost = upAt(gs, 23, u);
  return (upAt(gs, 12, u) == 0 && upAt(gs, 16, u) == 0 && ap > 0 && cost > 0 && ap >= cost)
             ? YES
             : NO;
}

int checkCanFire(gameState& gs, int u) {
  OrderMenu& m = gs.screen.orderMenus.order;
  m.popup1fire.enabled = false;
  m.popupfire_main.enabled = false;
  m.popupfire_fish.enabled = false;
  m.popupfire_sub.enabled = false;
  m.popupfleet_fire.enabled = false;
  if (!isUnitSlot(u)) return NO;

  const int col = upAt(gs, 0, u), row = upAt(gs, 1, u);
  if (onMap(col, row) && gs.smokemap[row][col] > 0) return NO;  // a ship in smoke cannot fire

  const int ap = upAt(gs, 21, u), cost = upAt(gs, 22, u);
  // Damage (parameter 10) must stay under half of parameter 7. With parameter 7 at 10, damage 4
  // gives 8 < 10 and passes, but damage 5 gives 10 and fails. Parameters 18, 19 and 36 must also
  // sum to at least 1.
  const bool able = upAt(gs, 12, u) < 1 && upAt(gs, 16, u) != 1 &&
                    upAt(gs, 10, u) * 2 < upAt(gs, 7, u) && cost > 0 && ap >= cost && ap >= 1 &&
                    upAt(gs, 18, u) + upAt(gs, 19, u) + upAt(gs, 36, u) >= 1;
  if (!able) return NO;

  m.popup1fire.enabled = true;
  // Outside the unit-selected mode only the general fire item is turned on.
  if (gs.uiMode == UI_UNIT_SELECTED) {
    m.popupfire_main.enabled = upAt(gs, 4, u) >= 1 && upAt(gs, 18, u) >= 1;
    if (m.popupfire_main.enabled) {
      const bool leads = headsFleet(gs, u);
      m.popupfleet_move.enabled = leads;
      m.popupfleet_fire.enabled = leads;
    }
    m.popupfire_sub.enabled = upAt(gs, 34, u) > 0 && upAt(gs, 36, u) > 0;
    m.popupfire_fish.enabled = upAt(gs, 17, u) > 0 && upAt(gs, 19, u) > 0;
  }
  return YES;
}

}  // namespace volcane
