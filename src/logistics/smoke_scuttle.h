// Two special orders of a selected own ship: laying a smoke screen and scuttling.
#pragma once

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

void laySmoke(gameState& gs, Host& host, int u);
void scuttleShip(gameState& gs, Host& host, int u);

}  // namespace volcane
