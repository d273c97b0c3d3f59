// The user's side of giving orders: the two pop-up menus (a ship's order menu and the
// general menu), which order items are enabled for which ship, the clicks on ship icons,
// map cells and port icons in every interaction mode, the next-ship and next-fleet
// commands, and the marks of the order being given.
#pragma once

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

// -1 when the ship can move now (afloat, orders not finished, AP for one move), else 0.
int checkCanMove(const gameState& gs, int u);

// -1 when the ship can fire now, else 0; sets the fire items of the order menu as a side
// effect. A ship with an attack cost of 0 cannot fire (damaged data would divide by it).
int checkCanFire(gameState& gs, int u);

// Sets the order menu for ship u (full or reduced) and pops it up beside the ship.
void openOrderMenu(gameState& gs, Host& host, int u);

// -1 when a ship stands on the hex and is shown to the viewing side, else 0.
int unitAtHexShown(const gameState& gs, int col, int row);

// Draws (0), erases (1), draws again (2) or erases keeping the marks (3) the marks of
// markLayer on the visible hexes.
void showMarks(gameState& gs, int mode);

}  // namespace volcane
