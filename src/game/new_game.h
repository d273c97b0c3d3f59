// Starting a new game once the settings window is confirmed.
#pragma once

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

// Begins the game whose scenario was just read: its per-game values, every unit's control,
// the first event records (the first phase and its weather, then the starting position of
// every ship of the second side; the first side's ships are logged by the phase start),
// the first phase start and both sides' searches, then the map is drawn.
void startNewGame(gameState& gs, Host& host);

// The user side from the two controllers: the one user side when exactly one side is
// user-played, otherwise the phase side.
void computeUserSide(gameState& gs);

// Every unit's control flag from its side's controller: a computer side has the computer
// give every order, a user side keeps each unit's preset. The unit's fleet slot follows.
void assignUnitControl(gameState& gs);

}  // namespace volcane
