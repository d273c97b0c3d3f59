// Supply and repair: a ship restocks only in one of its side's ports; it repairs 5 points
// per order in port, or up to 3 once per phase at sea by an emergency repair.
#pragma once

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

// "補  給": in an own port, main-gun and secondary ammunition, torpedoes and materials are
// filled up and the ship's orders end; elsewhere only a message. Nothing at all for a ship
// that has finished or is sunk.
void supplyShip(gameState& gs, Host& host, int u);
// "修  理": 5 points in port (the ship's orders end), or an emergency repair at sea of at
// most 3 points, paid from repairable damage and materials, once per phase. Silent where no
// repair can be made, so that sweeps may call it for every damaged ship.
void repairShip(gameState& gs, Host& host, int u);

// u stands on one of the phase side's ports.
bool standsInOwnPort(const gameState& gs, int u);
// Main-gun ammunition, secondary ammunition or torpedoes below capacity (materials do not
// count).
bool needsSupply(const gameState& gs, int u);

}  // namespace volcane
