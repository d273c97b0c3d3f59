// Placeholder bodies until the movement execution is in place.
#include "combat/move_execution.h"

namespace volcane {

void executeMove(gameState& gs, Host&, int, int) { gs.answer = 0; }
void traceLine(gameState&, int, int, int, int) {}

}  // namespace volcane
