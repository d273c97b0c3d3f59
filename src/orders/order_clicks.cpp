/*
 * Turns mouse presses on ship icons, map cells and port icons into orders, according to uiMode. A
 * left press on a ship in a target mode becomes an attack after range checks and confirmations. A
 * press on a cell or port acts on the hovered hex, which must carry a mark, and moves, fleet-moves
 * or fires there. Right presses leave a marking mode for the selected ship's order menu, or open
 * the general menu.
 */
#include "orders/order_clicks.h"

#include <string>

#include "combat/fire_orders.h"
#include "host/ask_choice.h"
#include "map/hex_geometry.h"
#include "map/map_drawing.h"
#include "map/viewport.h"
#include "orders/move_orders.h"
#include "orders/order_menu.h"
#include "text/number_format.h"
#include "units/fleet_slots.h"
#include "units/fleets.h"
#include "units/move_range.h"

namespace volcane {

namespace {

int upAt(const gameState& gs, int param, int u) {
  return gs.up[static_cast<std::size_t>(param)][static_cast<std::size_t>(u)];
}

// Modes of the title screen, the scenario list and the saved-game lists, and the moments an
// animation or a message is pending: no press on the map does anything then.
bool pressesIgnored(const gameState& gs) {
  if (gs.uiMode >= UI_NO_GAME && gs.uiMode <= UI_TITLE) return true;
  return gs.animationBusy != 0 || gs.messageBusy != 0;
}

// The modes in which the map shows the marks of an order under way; a right press leaves them.
bool marking(int mode) {
  return mode == UI_MOVE_TARGET || mode == UI_TARGET_MAIN || mode == UI_TARGET_TORPEDO ||
         mode == UI_TARGET_SECONDARY || mode == UI_FLEET_FIRE;
}

// After an order, effects still running send uiMode to UI_WAIT_EFFECTS instead of back to the
// selected ship.
bool busyEffects(const gameState& gs) { return gs.messageBusy == YES || gs.animationBusy == YES; }

std::string hexText(int col, int row) { return "(" + Str(col) + "," + Str(row) + ")"; }

int ask(gameState& gs, Host& host, const std::string& text, int kind, std::string title) {
  return askChoice(gs, host, text, kind, title);
}

// A ship icon of a ship that is there to be clicked: a ship in the unit table, not sunk.
bool clickableShip(const gameState& gs, int u) {
  return isUnitSlot(u) && upAt(gs, 2, u) > 0 && upAt(gs, 12, u) == 0;
}

// The attack on a clicked ship t by the selected ship in a target mode.
void attackClickedShip(gameState& gs, Host& host, int t) {
  const int a = gs.selUnit;
  if (!isUnitSlot(a) || t == a) return;
  const int mode = gs.uiMode;
  // The reach depends on the weapon: torpedoes use torpedoRange, secondary guns the attacker's
  // up[33], and main guns and fleet fire its up[5].
  const int range = mode == UI_TARGET_TORPEDO    ? gs.torpedoRange
                    : mode == UI_TARGET_SECONDARY ? upAt(gs, 33, a)
                                                  : upAt(gs, 5, a);
  const int tc = upAt(gs, 0, t), tr = upAt(gs, 1, t);
  if (hexDistance(upAt(gs, 0, a), upAt(gs, 1, a), tc, tr) > range) return;

  // A ship of the attacker's own side (same up[3]) is attacked only after the user confirms.
  if (upAt(gs, 3, t) == upAt(gs, 3, a)) {
    if (ask(gs, host, "自軍の艦艇です", 2, "攻撃") == NO) return;
  }
  // Fleet-led fire skips the weapon confirmations and aims at the clicked ship's hex.
  if (mode == UI_FLEET_FIRE) {
    fleetLedFire(gs, host, a, tc, tr, t);
    return;
  }

  const char* weaponTitle = mode == UI_TARGET_MAIN      ? "攻撃(主砲)"
                            : mode == UI_TARGET_TORPEDO ? "攻撃(魚雷)"
                                                        : "攻撃(副砲)";
  if (ask(gs, host, shortNameText(gs, t) + " を攻撃しますか？ ", 2,
          weaponTitle + shortNameText(gs, a)) == NO)
    return;

  int extra = 0;
  const int cost = upAt(gs, 22, a);
  // Continuous fire is offered when up[21] pays for more than one shot at up[22] each: 10 and 3
  // give 3 shots, so extra is 3; a cost of 0 gives no shots and no division.
  const int shots = cost > 0 ? upAt(gs, 21, a) / cost : 0;
  if (shots > 1 && mode != UI_TARGET_TORPEDO) {
    if (ask(gs, host, "連続射撃をしますか？ ", 6, "攻撃 " + shortNameText(gs, a)) == YES)
      extra = shots;
  }
  // Any answer other than YES cancels at this last confirmation.
  if (ask(gs, host, shortNameText(gs, t) + " を攻撃します ", 2, "攻撃の確認") != YES) return;

  // With that numbering, UI_TARGET_TORPEDO 11 minus 10 gives weapon 1, the same numbering
  // orderFire uses.
  const int weapon = mode - UI_TARGET_MAIN;  // 10 main, 11 torpedo, 12 secondary
  fireAtShip(gs, host, a, t, weapon, extra);
  gs.uiMode = busyEffects(gs) ? UI_WAIT_EFFECTS : UI_UNIT_SELECTED;
}

// A left press on the hex (hoverCol, hoverRow); fromCell: a map cell, else a port icon.
void hexLeftPress(gameState& gs, Host& host, bool fromCell) {
  const int col = gs.hoverCol, row = gs.hoverRow;
  if (!onMap(col, row)) return;
  const int mode = gs.uiMode;
  if (mode != UI_MOVE_TARGET && mode != UI_FLEET_MOVE && mode != UI_FLEET_FIRE &&
      mode != UI_TARGET_MAIN && mode != UI_TARGET_SECONDARY)
    return;  // torpedoes are aimed only at a ship; other modes take no hex
  // Only hexes marked by the current order take a press.
  if (gs.markLayer[row][col] == 0) return;
  if (!isUnitSlot(gs.selUnit)) return;

  switch (mode) {
    case UI_MOVE_TARGET:
      if (ask(gs, host, "移動しますか？ " + hexText(col, row), 1, "移動") != YES) return;
      gs.rangeOverlayShown = NO;
      showMarks(gs, 3);
      gs.uiMode = UI_MOVING;
      moveSelectedTo(gs, host, col, row);
      // From a port icon the icons are placed again and the mode may wait for effects; from a cell
      // it returns straight to the selected ship.
      if (fromCell) {
        gs.uiMode = UI_UNIT_SELECTED;
      } else {
        gs.uiMode = busyEffects(gs) ? UI_WAIT_EFFECTS : UI_UNIT_SELECTED;
        placeUnitIcons(gs);
      }
      return;
    case UI_FLEET_MOVE:
      if (ask(gs, host, "移動しますか？ " + hexText(col, row), 1,
              "第" + Str(fleetOfUnit(gs, gs.selUnit)) + "艦隊の艦隊機動") != YES)
        return;
      fleetMoveTo(gs, host, col, row, fromCell);
      gs.uiMode = UI_UNIT_SELECTED;
      return;
    case UI_FLEET_FIRE:
      fleetLedFire(gs, host, gs.selUnit, col, row, -1);
      return;
    default: {
      const bool main = mode == UI_TARGET_MAIN;
      if (ask(gs, host, "攻撃しますか？ " + hexText(col, row), 2,
              main ? "攻撃(主砲)" : "攻撃(副砲)") != YES)
        return;
      // fireAtHex takes weapon 0 for main guns and 2 for secondary guns, as orderFire numbers
      // them.
      fireAtHex(gs, host, gs.selUnit, col, row, main ? 0 : 2);
      return;
    }
  }
}

// A right press on a map cell or port icon.
void hexRightPress(gameState& gs, Host& host) {
  // The marks are cleared (showMarks 1) and the selected ship's menu opens again.
  if (marking(gs.uiMode) || gs.uiMode == UI_FLEET_MOVE) {
    showMarks(gs, 1);
    gs.uiMode = UI_UNIT_SELECTED;
    openOrderMenu(gs, host, gs.selUnit);
  } else {
    gs.uiMode = UI_IDLE;
    openGeneralMenu(gs, host);
  }
}

void hexPress(gameState& gs, Host& host, int button, bool fromCell) {
  if (pressesIgnored(gs)) return;
  if (button == MOUSE_LEFT) hexLeftPress(gs, host, fromCell);
  else if (button == MOUSE_RIGHT) hexRightPress(gs, host);
}

}  // namespace

void unitMouseDown(gameState& gs, Host& host, int u, int button) {
  if (pressesIgnored(gs) || !clickableShip(gs, u)) return;
  if (button == MOUSE_RIGHT) {
    // In a marking mode a right press on a ship cancels the order and opens the clicked ship's
    // menu, making it the selection.
    if (marking(gs.uiMode)) {
      showMarks(gs, 1);
      gs.uiMode = UI_UNIT_SELECTED;
      gs.selUnit = to16(u);
      openOrderMenu(gs, host, u);
    } else {
      gs.uiMode = UI_IDLE;
      openGeneralMenu(gs, host);
    }
    return;
  }
  if (button != MOUSE_LEFT) return;

  switch (gs.uiMode) {
    case UI_IDLE: {
      const int side = upAt(gs, 3, u);
      const bool ownWithOrders = side == gs.phaseSide && upAt(gs, 16, u) == 0;
      // Only an own ship with up[16] still 0 of a computer-played side is refused; other sides'
      // ships and ships with up[16] set get whatever menu openOrderMenu sets for them.
      if (ownWithOrders && (side < 0 || side >= SIDES || gs.controller[side] != YES))
        return;  // a ship of a computer-played side gives no menu
      gs.selUnit = to16(u);
      gs.uiMode = UI_UNIT_SELECTED;
      openOrderMenu(gs, host, u);
      return;
    }
    // While a ship is selected, a press on any ship opens the selected ship's menu again, not the
    // clicked one's.
    case UI_UNIT_SELECTED:
      openOrderMenu(gs, host, gs.selUnit);
      return;
    case UI_TARGET_MAIN:
    case UI_TARGET_TORPEDO:
    case UI_TARGET_SECONDARY:
    case UI_FLEET_FIRE:
      attackClickedShip(gs, host, u);
      return;
    default:
      return;
  }
}

void cellMouseDown(gameState& gs, Host& host, int n, int button) {
  // n and k are only range-checked; the hex acted on is the hovered one.
  if (n < 0 || n >= SCREEN_CELLS) return;
  hexPress(gs, host, button, true);
}

void portMouseDown(gameState& gs, Host& host, int k, int button) {
  if (k < 0 || k >= SCREEN_PORT_ICONS) return;
  hexPress(gs, host, button, false);
}

}  // namespace volcane
