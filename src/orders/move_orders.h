// The user's move orders carried out: the selected ship along its path, or the selected
// flagship with its fleet keeping formation behind it.
#pragma once

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

// The user's move order of the selected ship to (col, row).
void moveSelectedTo(gameState& gs, Host& host, int col, int row);

// The user's fleet move of the selected flagship to (col, row), after the confirmation;
// fromCell: the click came from a map cell (not a port icon).
void fleetMoveTo(gameState& gs, Host& host, int col, int row, bool fromCell);

}  // namespace volcane
