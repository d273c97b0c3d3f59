/*
 * Carries out the user's move orders: one ship along its traced path, or a flagship whose fleet
 * then keeps formation around it.
 */
#include "orders/move_orders.h"

#include "combat/move_execution.h"
#include "computer/formation.h"
#include "map/map_drawing.h"
#include "units/fleet_slots.h"
#include "units/move_range.h"

namespace volcane {

void moveSelectedTo(gameState& gs, Host& host, int col, int row) {
  const int u = gs.selUnit;
  if (!isUnitSlot(u)) return;
  const auto c = static_cast<std::size_t>(u);
  // A ship no longer afloat (up[12]) or one whose up[16] is set is never moved.
  if (gs.up[12][c] > 0 || gs.up[16][c] > 0) return;
  buildMoveBlocks(gs, 1);
  const int n = tracePath(gs, gs.up[0][c], gs.up[1][c], col, row, gs.up[29][c]);
  // n counts the start point, so only a path of at least one step is executed.
  if (n > 1) executeMove(gs, host, n, u);
}

void fleetMoveTo(gameState& gs, Host& host, int col, int row, bool fromCell) {
  gs.rangeOverlayShown = NO;
  showMarks(gs, 3);
  gs.uiMode = UI_MOVING;
  // While messageBusy is set, pressesIgnored in the click handlers drops every map press.
  if (fromCell) gs.messageBusy = YES;
  const int selected = gs.selUnit;
  moveSelectedTo(gs, host, col, row);
  if (unitHasSlot(gs, selected)) {
    const int s = slotOfUnit(gs, selected);
    keepFormation(gs, host, s, 0);
    keepFormation(gs, host, s, 0);
  }
  gs.selUnit = to16(selected);
  if (fromCell) gs.messageBusy = NO;
  gs.uiMode = UI_UNIT_SELECTED;
}

}  // namespace volcane
