#include "computer/ship_manoeuvres.h"

namespace volcane {

int moveSteps(const gameState&, int) { return 0; }
bool canMoveOn(const gameState&, int) { return false; }
void fireIfReady(gameState&, Host&, int, int) {}
void closeIn(gameState&, Host&, int) {}
void approachTarget(gameState&, Host&, int, int, int) {}
void seekContact(gameState&, Host&, int) {}

}  // namespace volcane
