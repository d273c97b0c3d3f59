// Placeholder bodies until the attack rules are in place.
#include "combat/attack.h"

#include "combat/weapons.h"

namespace volcane {

int attackHex(gameState&, Host&, int, int, int, int, int target) { return target; }
int chooseWeapon(const gameState&, int, int, int) { return WEAPON_NONE; }
void countEnemyAt(gameState&, int, int) {}
void drawFireTrace(gameState&, int, int, int, int, int) {}
void clearFireTraces(gameState&) {}
void markSplash(gameState&, int, int) {}
void remarkShotAreas(gameState&) {}

}  // namespace volcane
