// Single-ship manoeuvres of the computer's engage order: firing when ready, closing on the
// best target, approaching a hex to weapon range and seeking the most telling contact.
#pragma once

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

// Path entries u can cover in one move: min(speed - speed loss + 1, AP \ hex cost + 1).
// A ship whose hex cost is 0 or less cannot move at all and covers none.
int moveSteps(const gameState& gs, int u);
// u is afloat, has not finished and can pay one hex (a hex cost of 0 or less pays none).
bool canMoveOn(const gameState& gs, int u);

// If u is afloat and has not finished, fireAtVisibleEnemies (u, extraShots).
void fireIfReady(gameState& gs, Host& host, int u, int extraShots);
// Closes on the best target in reach.
void closeIn(gameState& gs, Host& host, int u);
// Moves u toward the list-4 entry k until the weapon's range is reached (weapon 0 main
// guns, 1 torpedoes, 2 secondary guns); u is then marked as having closed on a target.
void approachTarget(gameState& gs, Host& host, int u, int k, int weapon);
// Goes toward the first entry of the first non-empty contact list.
void seekContact(gameState& gs, Host& host, int u);

}  // namespace volcane
