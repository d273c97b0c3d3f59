// What a ship can do now, asked by the order menus, the fire and move rules and the computer
// player alike.
#pragma once

#include "state/game_state.h"

namespace volcane {

// -1 when the ship can move now (afloat, orders not finished, AP for one move), else 0.
// A ship whose move cost is 0 cannot move: every move divides its AP by that cost.
int checkCanMove(const gameState& gs, int u);

// -1 when the ship can fire now, else 0; sets the fire items of the order menu as a side
// effect. A ship with an attack cost of 0 cannot fire (damaged data would divide by it).
int checkCanFire(gameState& gs, int u);

// The ship's fleet slot heads a fleet. A ship in no fleet slot heads none.
bool headsFleet(const gameState& gs, int u);

}  // namespace volcane
