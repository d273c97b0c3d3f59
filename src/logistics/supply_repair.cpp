#include "logistics/supply_repair.h"

namespace volcane {

void supplyShip(gameState&, Host&, int) {}
void repairShip(gameState&, Host&, int) {}

}  // namespace volcane
