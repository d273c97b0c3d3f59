// Hunting: the side's reports on enemy ships and its own recent losses become hunting
// assignments for computer fleets.
#pragma once

#include "state/game_state.h"

namespace volcane {

void respondToSightings(gameState& gs);

}  // namespace volcane
