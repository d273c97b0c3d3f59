// Supply and repair: a ship restocks only in one of its side's ports; it repairs 5 points
// per order in port, or up to 3 once per phase at sea by an emergency repair.
#pragma once

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

void supplyShip(gameState& gs, Host& host, int u);  // 補  給
void repairShip(gameState& gs, Host& host, int u);  // 修  理

}  // namespace volcane
