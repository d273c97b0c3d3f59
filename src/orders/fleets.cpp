// Placeholder bodies until the fleet rules are in place.
#include "orders/fleets.h"

namespace volcane {

void succeedFlagships(gameState&) {}
int succeedFlagship(gameState&, int) { return NO; }
void withdrawFleet(gameState&, int) {}
void pushFleetOrder(gameState&, int) {}
void popFleetOrder(gameState&, int) {}
HexPoint stationPoint(gameState&, int, int baseCol, int baseRow, int, int, int) {
  return {baseCol, baseRow};
}
void fleetMoveTo(gameState&, Host&, int, int, bool) {}
void setFleetControl(gameState&, Host&, bool) {}

}  // namespace volcane
