// Placeholder bodies until the fire orders are in place.
#include "combat/fire_orders.h"

namespace volcane {

int markFireTargets(gameState&, int, int) { return NO; }
void fireAtShip(gameState&, Host&, int, int, int, int) {}
void fireAtHex(gameState&, Host&, int, int, int, int) {}
void fleetLedFire(gameState&, Host&, int, int, int, int) {}

}  // namespace volcane
