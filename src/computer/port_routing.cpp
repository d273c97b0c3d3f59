#include "computer/port_routing.h"

namespace volcane {

int planPortVisits(gameState&) { return 0; }
void sendShipsToPort(gameState&, Host&, int) {}
void clearPortHex(gameState&, Host&, int, int) {}
void blockEnemiesAndLand(gameState&) {}

}  // namespace volcane
