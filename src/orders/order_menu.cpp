/*
 * Fills the items of a ship's order menu from that ship's state, pops the menu up beside the ship,
 * and runs the menu's commands on selUnit. Move and fire commands only mark hexes and set uiMode;
 * the map presses then carry the order out. The next-ship and next-fleet commands step through the
 * phase side's ships or fleets, wrapping round, and open the menu for what they find. Info and
 * battle record go through installed hooks, while supply, repair, smoke and scuttle call the
 * logistics rules directly.
 */
#include "orders/order_menu.h"

#include <algorithm>

#include "combat/fire_orders.h"
#include "logistics/smoke_scuttle.h"
#include "logistics/supply_repair.h"
#include "map/hex_geometry.h"
#include "map/map_drawing.h"
#include "map/search.h"
#include "map/viewport.h"
#include "notice/messages.h"
#include "text/cp932.h"
#include "units/fleet_slots.h"
#include "units/fleets.h"
#include "units/move_range.h"

namespace volcane {

namespace {

// One set of hooks for the whole program; both are null until setShipOrderHooks installs them, so
// info and battle record do nothing before that.
ShipOrderHooks shipOrderHooks;

int upAt(const gameState& gs, int param, int u) {
  return gs.up[static_cast<std::size_t>(param)][static_cast<std::size_t>(u)];
}

// Any parameter or slot outside the fleet table reads as 0.
int fpAt(const gameState& gs, int param, int slot) {
  if (param < 0 || param >= static_cast<int>(gs.fp.size())) return 0;
  if (slot < 0 || slot >= FLEET_SLOTS) return 0;
  return gs.fp[static_cast<std::size_t>(param)][static_cast<std::size_t>(slot)];
}

int sideOf(const gameState& gs, int u) { return upAt(gs, 3, u); }
bool validSide(int side) { return side >= 0 && side < SIDES; }

bool sideIsUser(const gameState& gs, int side) {
  return validSide(side) && gs.controller[static_cast<std::size_t>(side)] == YES;
}

// Map code of side 0's layer at the ship's hex is 7: the ship lies in a port hex.
bool inPortHex(const gameState& gs, int u) {
  const int col = upAt(gs, 0, u), row = upAt(gs, 1, u);
  return onMap(col, row) && gs.hexmap[row][col][0] == 7;
}

// The ship's hex is one of the phase side's ports.
bool inOwnPort(const gameState& gs, int u) {
  const int side = gs.phaseSide;
  if (!validSide(side)) return false;
  // The port count is clamped to 0..PORTS_PER_SIDE, so at most that many ports are read.
  const int count = std::clamp<int>(gs.portCount[static_cast<std::size_t>(side)], 0, PORTS_PER_SIDE);
  const int col = upAt(gs, 0, u), row = upAt(gs, 1, u);
  for (int k = 0; k < count; ++k)
    if (gs.portX[k][side] == col && gs.portY[k][side] == row) return true;
  return false;
}

bool selectedShip(const gameState& gs) { return isUnitSlot(gs.selUnit); }

// True when any hex other than the ship's own carries a mark.
bool anyMarkBesides(const gameState& gs, int u) {
  // The ship's own hex may carry a mark, so a range that marks only that hex means nothing can be
  // reached.
  const int col = upAt(gs, 0, u), row = upAt(gs, 1, u);
  for (int r = 0; r < MAP_ROWS; ++r)
    for (int c = 0; c < MAP_COLS; ++c)
      if (gs.markLayer[r][c] > 0 && (c != col || r != row)) return true;
  return false;
}

// The move and fleet move commands: mark what the selected ship reaches, or fall back to
// idle when nothing can be reached (a boxed-in ship, a ship that cannot pay one move).
void startMoveOrder(gameState& gs, UiMode mode) {
  if (!selectedShip(gs)) return;
  const int u = gs.selUnit;
  gs.uiMode = mode;
  const int cost = upAt(gs, 23, u);
  if (cost <= 0) {  // a move cost of 0 would divide by zero: such a ship does not move
    gs.uiMode = UI_IDLE;
    return;
  }
  buildMoveBlocks(gs, 0);
  // Moves are whole: up[21] of 9 at a cost of 3 gives 3 moves, and 2 at a cost of 3 gives 0.
  const int moves = upAt(gs, 21, u) / cost;
  gs.answer = to16(markMoveRange(gs, u, moves));
  // The marks are shown only when markMoveRange did not return 0 and some other hex is marked.
  if (gs.answer != 0 && anyMarkBesides(gs, u)) {
    gs.rangeOverlayShown = YES;
    showMarks(gs, 0);
  } else {
    gs.uiMode = UI_IDLE;
  }
}

void reopenWithHost(gameState& gs, Host& host) { reopenOrderMenu(gs, host); }

}  // namespace

std::string shortNameText(const gameState& gs, int u) {
  // An unknown unit, or one past the names table, gives a lone blank, so the texts built from it
  // keep their spacing.
  if (!isUnitSlot(u) || u >= static_cast<int>(gs.unitName.size())) return " ";
  return " " + shortName(gs.unitName[static_cast<std::size_t>(u)]);
}

ShipOrderHooks setShipOrderHooks(const ShipOrderHooks& hooks) {
  const ShipOrderHooks previous = shipOrderHooks;
  shipOrderHooks = hooks;
  return previous;
}

void openOrderMenu(gameState& gs, Host& host, int u) {
  if (!isUnitSlot(u)) return;
  gs.selUnit = to16(u);
  // A ship that is no longer afloat takes no orders and shows nothing: the menu that the end
  // of the effects, a message or the pointer over the map would open again for the selected
  // ship stays shut once it has sunk (in its own move, by return fire), and no order is
  // being given any more.
  if (upAt(gs, 12, u) != 0) {
    gs.uiMode = UI_IDLE;
    return;
  }
  OrderMenu& m = gs.screen.orderMenus.order;
  const int side = sideOf(gs, u);
  const bool afloat = upAt(gs, 12, u) == 0;

  // The full menu goes only to a ship chosen in UI_UNIT_SELECTED that is afloat, belongs to the
  // phase side, has up[16] and up[26] both 0, and is on a user-played side; any other ship gets
  // the reduced menu below.
  const bool full = gs.uiMode == UI_UNIT_SELECTED && afloat && side == gs.phaseSide &&
                    upAt(gs, 16, u) == 0 && upAt(gs, 26, u) == 0 && sideIsUser(gs, side);
  if (full) {
    gs.uiMode = UI_UNIT_SELECTED;
    gs.answer = to16(checkCanMove(gs, u));
    m.popupfleet_move.enabled = gs.answer == YES;
    m.popup1move.enabled = gs.answer == YES;
    // checkCanFire runs before the fleet items, whose enabling reads popup1fire and popupfire_main
    // as they stand after this call.
    checkCanFire(gs, u);
    const bool port = inPortHex(gs, u);
    if (port) m.popup1move.enabled = false;  // a ship in port does not move by this order
    m.popup_info.enabled = true;
    m.popup_sunk.enabled = !port;
    m.popup_record.enabled = false;
    // Smoke needs up[51] of 0, weather 1 and up[10] at least half of up[7]: with up[7] at 9,
    // up[10] of 5 passes (10 ≥ 9) and 4 fails (8 < 9).
    m.popup_smoke.enabled = upAt(gs, 51, u) == 0 && gs.weather == 1 &&
                            upAt(gs, 10, u) * 2 >= upAt(gs, 7, u);
    m.popup_repair.enabled = false;
    m.popup_suply.enabled = false;
    // Repair at sea comes first; an own port is checked only when it does not apply.
    if (upAt(gs, 38, u) == 0 && upAt(gs, 41, u) > 0 && upAt(gs, 42, u) > 0) {
      m.popup_repair.enabled = true;  // repair at sea
    } else if (inOwnPort(gs, u)) {
      m.popup_repair.enabled = upAt(gs, 10, u) > 0;
      // Supply is offered when up[18], up[19] or up[36] is below up[14], up[15] or up[35], or when
      // up[42] is below half of up[7] rounded up: up[7] of 9 needs 5.
      m.popup_suply.enabled = upAt(gs, 18, u) < upAt(gs, 14, u) ||
                              upAt(gs, 19, u) < upAt(gs, 15, u) ||
                              upAt(gs, 36, u) < upAt(gs, 35, u) ||
                              upAt(gs, 42, u) < (upAt(gs, 7, u) + 1) / 2;
    }
    if (!headsFleet(gs, u)) {
      m.popup_fleet.enabled = false;
      m.popup_fleet.visible = false;
      m.popupfleet_move.visible = false;
      m.popupfleet_fire.visible = false;
    } else {
      const int s = slotOfUnit(gs, u);
      m.popupfleet_move.visible = true;
      m.popupfleet_fire.visible = true;
      m.popup_fleet.enabled = true;
      m.popup_fleet.visible = true;
      // Fleet orders need fp[13] of the flagship's slot above 1, and either the move or the
      // main-gun fire of the flagship available; with fp[13] at 1 both stay off.
      const bool fleetOrders =
          afloat && fpAt(gs, 13, s) > 1 &&
          (m.popup1move.enabled || (m.popup1fire.enabled && m.popupfire_main.enabled));
      m.popupfleet_move.enabled = fleetOrders;
      m.popupfleet_fire.enabled = fleetOrders;
    }
    m.popupfleet_sousa.enabled = true;
    m.popup_record.visible = true;
    m.popup_record.enabled = true;
    m.popup_sunk.visible = true;
  } else {
    m.popup1move.enabled = false;
    m.popup1fire.enabled = false;
    m.popup_sunk.enabled = false;
    m.popup_smoke.enabled = false;
    m.popup_suply.enabled = false;
    m.popup_repair.enabled = false;
    m.popup_info.enabled = true;
    // The fleet item is shown for a user side's flagship but enabled, like record and fleet sousa,
    // only on the phase side.
    m.popup_fleet.visible = headsFleet(gs, u) && sideIsUser(gs, side);
    m.popupfleet_move.enabled = false;
    m.popupfleet_fire.enabled = false;
    const bool phaseSide = side == gs.phaseSide;
    m.popup_record.enabled = phaseSide;
    m.popupfleet_sousa.enabled = phaseSide;
    m.popup_fleet.enabled = phaseSide;
    m.popup_record.visible = true;
    m.popup_sunk.visible = true;
  }

  const int col = upAt(gs, 0, u), row = upAt(gs, 1, u);
  bringIntoView(gs, col, row);
  // Each column is 420 across, odd-parity rows are shifted 210, and each row is 360 down: col 5,
  // row 4 with the view at 3, 2 gives x 1410 (1620 if rowParity(4) is 1) and y 2*360+555 = 1275.
  const int x = (col - gs.viewCol) * 420 + (rowParity(row) == 1 ? 210 : 0) + 570;
  const int y = (row - gs.viewRow) * 360 + 555;
  host.popupMenu(PopupMenuId::mnupopup1, x, y);
}

void reopenOrderMenu(gameState& gs, Host& host) { openOrderMenu(gs, host, gs.selUnit); }

void installOrderMenus() { setOrderMenuReopen(&reopenWithHost); }

void openGeneralMenu(gameState& gs, Host& host) {
  (void)gs;
  host.popupMenu(PopupMenuId::mnupopup2, POPUP_AT_POINTER, POPUP_AT_POINTER);
}

void selectNextShip(gameState& gs, Host& host) {
  const int side = gs.phaseSide;
  if (!validSide(side)) return;
  const int first = side * UNITS_PER_SIDE;
  const int end = first + std::clamp<int>(gs.unitCount[static_cast<std::size_t>(side)], 0,
                                          UNITS_PER_SIDE);
  auto eligible = [&](int u) {
    // A ship is eligible while afloat with up[16] and up[26] both 0; when none is eligible,
    // nothing changes.
    return upAt(gs, 12, u) == 0 && upAt(gs, 16, u) == 0 && upAt(gs, 26, u) == 0;
  };
  int count = 0;
  for (int u = first; u < end; ++u)
    if (eligible(u)) ++count;
  if (count == 0) return;
  if (gs.selUnit < first || gs.selUnit >= end) gs.selUnit = to16(first);
  int found = -1;
  // The search runs from just after the selection to the end, then wraps from first up to and
  // including it: with 2 and 7 eligible in 0..9 and 7 selected, 8 and 9 fail and 2 is chosen.
  for (int u = gs.selUnit + 1; u < end && found < 0; ++u)
    if (eligible(u)) found = u;
  for (int u = first; u <= gs.selUnit && found < 0; ++u)
    if (eligible(u)) found = u;
  if (found < 0) return;
  gs.selUnit = to16(found);
  gs.uiMode = UI_UNIT_SELECTED;
  openOrderMenu(gs, host, found);
}

void selectNextFleet(gameState& gs, Host& host, int kind) {
  const int side = gs.phaseSide;
  if (!validSide(side)) return;
  const int fleets = fleetCount(gs, side);
  if (fleets <= 0) return;
  const int first = firstSlotOfSide(side), end = slotEndOfSide(gs, side);
  // A selection outside the phase side's units becomes its first unit slot, and stays so
  // even when no fleet is found.
  if (gs.selUnit < first || gs.selUnit >= end) gs.selUnit = to16(first);
  const int current = fleetOfUnit(gs, gs.selUnit);
  // A fleet fits when its flagship slot lies among the side's slots and records the fleet in
  // fp[1], its fp[0] equals kind, it has a ship afloat and the slot holds a unit.
  auto fits = [&](int f) {
    const int b = flagshipSlot(gs, f);
    if (b < first || b >= end || fpAt(gs, 1, b) != f) return false;
    return fpAt(gs, 0, b) == kind && fleetAfloat(gs, f) > 0 && isUnitSlot(slotUnit(gs, b));
  };
  int found = -1;
  for (int f = current + 1; f <= fleets && found < 0; ++f)
    if (fits(f)) found = f;
  for (int f = 1; f <= current && found < 0; ++f)
    if (fits(f)) found = f;
  if (found < 0) return;
  gs.selUnit = to16(slotUnit(gs, flagshipSlot(gs, found)));
  gs.uiMode = UI_UNIT_SELECTED;
  openOrderMenu(gs, host, gs.selUnit);
}

void orderMove(gameState& gs, Host&) { startMoveOrder(gs, UI_MOVE_TARGET); }

void orderFleetMove(gameState& gs, Host&) { startMoveOrder(gs, UI_FLEET_MOVE); }

void fireMenuOpened(gameState& gs) {
  if (!selectedShip(gs)) return;
  const int u = gs.selUnit;
  OrderMenu& m = gs.screen.orderMenus.order;
  // Each weapon needs both its up entry and its stock above 0; the stocks up[18], up[36] and
  // up[19] are the ones openOrderMenu compares for supply.
  m.popupfire_main.enabled = upAt(gs, 4, u) > 0 && upAt(gs, 18, u) > 0;
  m.popupfire_sub.enabled = upAt(gs, 34, u) > 0 && upAt(gs, 36, u) > 0;
  m.popupfire_fish.enabled = upAt(gs, 17, u) > 0 && upAt(gs, 19, u) > 0;
}

namespace {
void startFireOrder(gameState& gs, int weapon, UiMode mode) {
  if (!selectedShip(gs)) return;
  // UI_WEAPON_CHOSEN holds while targets are marked; a result of 0 returns to idle, and any other
  // result enters the weapon's target mode.
  gs.uiMode = UI_WEAPON_CHOSEN;
  gs.answer = to16(markFireTargets(gs, gs.selUnit, weapon));
  if (gs.answer != 0) {
    gs.uiMode = mode;
    gs.rangeOverlayShown = YES;
    showMarks(gs, 0);
  } else {
    gs.uiMode = UI_IDLE;
  }
}
}  // namespace

void orderFire(gameState& gs, Host&, int weapon) {
  switch (weapon) {
    case 0: startFireOrder(gs, 0, UI_TARGET_MAIN); break;
    case 1: startFireOrder(gs, 1, UI_TARGET_TORPEDO); break;
    case 2: startFireOrder(gs, 2, UI_TARGET_SECONDARY); break;
    default: break;
  }
}

void orderFleetFire(gameState& gs, Host&) { startFireOrder(gs, 0, UI_FLEET_FIRE); }

void orderInfo(gameState& gs, Host& host) {
  if (!selectedShip(gs)) return;
  gs.uiMode = UI_UNIT_SELECTED;
  if (shipOrderHooks.showInfo) shipOrderHooks.showInfo(gs, host, gs.selUnit);
}

void orderSupply(gameState& gs, Host& host) {
  if (selectedShip(gs)) supplyShip(gs, host, gs.selUnit);
}

void orderRepair(gameState& gs, Host& host) {
  if (selectedShip(gs)) repairShip(gs, host, gs.selUnit);
}

void orderSmoke(gameState& gs, Host& host) {
  if (selectedShip(gs)) laySmoke(gs, host, gs.selUnit);
}

void orderRecord(gameState& gs, Host& host) {
  if (selectedShip(gs) && shipOrderHooks.battleRecord)
    shipOrderHooks.battleRecord(gs, host, gs.selUnit, "UNIT");
}

void orderScuttle(gameState& gs, Host& host) {
  if (selectedShip(gs)) scuttleShip(gs, host, gs.selUnit);
}

void orderFleetControl(gameState& gs, Host& host, bool computer) {
  // The menu is opened again only when setFleetControl returns true.
  if (setFleetControl(gs, computer)) openOrderMenu(gs, host, gs.selUnit);
}

}  // namespace volcane
