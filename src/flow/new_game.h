// Starting a new game once the settings window is confirmed.
#pragma once

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

// Begins the game whose scenario was just read: its per-game values, every unit's control,
// the first event records and the first phase start. Placeholder until the new-game rules
// are in place: it does nothing yet, and the settings window already calls it at the right
// moment.
inline void startNewGame(gameState& /*gs*/, Host& /*host*/) {}

// The user side from the two controllers, and every unit's control from its side's
// controller. Placeholders beside startNewGame until the new-game rules are in place; the
// settings window calls them when it is confirmed.
inline void computeUserSide(gameState& /*gs*/) {}
inline void assignUnitControl(gameState& /*gs*/) {}

}  // namespace volcane
