// The services of other parts of the game that the new game and the phase cycle call: the
// side's search, reports on enemy ships, the message log, the career count, flagship
// succession, the results table and the battle record. Kept behind these few functions so
// that the phase cycle reads as the sequence of steps it is, and so that each service is
// reached through one place.
#pragma once

#include <string>

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

// The search of a side at its phase start and at a new game.
void searchForSide(gameState& gs, Host& host, int side);

// Records what the other side learns about ship u standing at (col, row): kind 1 seen from
// a watched coast, kind 5 still known after it fired or was fired at.
void reportSighting(gameState& gs, int kind, int col, int row, int unit);

// A rules message to the player (stored for the phase, shown in a user's phase).
void postGameMessage(gameState& gs, Host& host, const std::string& text, const std::string& title);

// The messages queued while a box or an animation was up, shown now.
void showQueuedMessages(gameState& gs, Host& host);

// A user's win over the computer: the career count and the promotion announcement.
void recordUserWin(gameState& gs, Host& host);

// Hands a fleet's lead to the next ship where the flagship is sunk.
void handOverFlagships(gameState& gs);

// The side's list windows as a phase start reopens them: the enemy ship list and the own
// ship list built again from the units, the fleet list from the fleets, and the ship
// information window showing the given unit.
void rebuildEnemyList(gameState& gs, Host& host);
void rebuildOwnList(gameState& gs, Host& host);
void rebuildFleetList(gameState& gs, Host& host);
void showUnitInfo(gameState& gs, Host& host, int unit);

// The results table at a game's end.
void showResultsTable(gameState& gs, Host& host);

// The battle record of the whole game for the phase side.
void buildGameBattleRecord(gameState& gs, Host& host);

}  // namespace volcane
