// Fire orders of the user: the hexes a weapon can be aimed at, fire at a ship (single or
// continuous), fire at a hex, and a fleet's led fire.
#pragma once

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

// Marks in markLayer (1) the hexes weapon w of unit u can be aimed at; 0 when the weapon
// has no range.
int markFireTargets(gameState& gs, int u, int w);

// Ship a fires weapon w at ship t: n extra shots (0 = single fire).
void fireAtShip(gameState& gs, Host& host, int a, int t, int w, int n);
// Ship a fires weapon w (main or secondary guns) at the hex once.
void fireAtHex(gameState& gs, Host& host, int a, int col, int row, int w);
// Fleet led fire of flagship a at the hex; t the target ship, or -1 for a hex.
void fleetLedFire(gameState& gs, Host& host, int a, int col, int row, int t);

}  // namespace volcane
