// The fleet list: the phase side's fleets as a tree under the side's headquarters, each
// fleet named by its number and flagship, its further ships below it.
#pragma once

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

constexpr int FLEET_LIST_OPEN_BIT = 8;

// Builds the tree afresh and shows the window.
void showFleetList(gameState& gs, Host& host);
// A click on node n: the ship is selected and brought into view; an afloat ship in idle
// mode gets its order menu. The headquarters node does nothing.
void clickFleetNode(gameState& gs, Host& host, int n);

}  // namespace volcane
