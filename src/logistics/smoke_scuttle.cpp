// Placeholder bodies until smoke and scuttling are in place.
#include "logistics/smoke_scuttle.h"

namespace volcane {

void laySmoke(gameState&, Host&, int) {}
void scuttleShip(gameState&, Host&, int) {}

}  // namespace volcane
