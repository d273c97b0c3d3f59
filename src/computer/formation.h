// Formation movement: after a fleet's flagship has moved, the members take up their
// stations around it.
#pragma once

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

// Moves the members after slot f (mode 0) or only the first one (mode 1) towards their
// stations; -1 when no member's move reported contact, 0 when one did.
int keepFormation(gameState& gs, Host& host, int f, int mode);

// The computer's fire of a formation member before it moves; the computer player fills it.
using FormationFire = void (*)(gameState&, Host&, int unit);
FormationFire setFormationFire(FormationFire fire);

}  // namespace volcane
