// Placeholder bodies until the movement rules are in place.
#include "orders/move_range.h"

namespace volcane {

void buildMoveBlocks(gameState&, int) {}
int markMoveRange(gameState&, int, int) { return NO; }
int tracePath(gameState&, int, int, int, int, int) { return 0; }
void moveSelectedTo(gameState&, Host&, int, int) {}

}  // namespace volcane
