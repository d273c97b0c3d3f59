#include "computer/order_handlers.h"

namespace volcane {

int orderStation(gameState&, Host&, int) { return -1; }
int orderMove(gameState&, Host&, int) { return -1; }
int orderPatrol(gameState&, Host&, int) { return -1; }
int orderEngage(gameState&, Host&, int) { return -1; }
int orderEvade(gameState&, Host&, int) { return 0; }
int orderRefit(gameState&, Host&, int) { return -1; }
int orderSpread(gameState&, Host&, int) { return -1; }
int runFleetOrder(gameState&, Host&, int) { return -1; }

}  // namespace volcane
