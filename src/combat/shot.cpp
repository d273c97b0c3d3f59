// Placeholder bodies until the damage rules are in place.
#include "combat/shot.h"

namespace volcane {

void resolveShot(gameState&, Host&, int, int, int, int) {}

void checkTargetAt(gameState& gs, int, int) { gs.targetHit = 0; }

int closeIfSpent(gameState& gs, int u) {
  if (!isUnitSlot(u)) return NO;
  const auto c = static_cast<std::size_t>(u);
  if (gs.up[21][c] > 0) return YES;
  gs.up[16][c] = 1;
  return NO;
}

}  // namespace volcane
