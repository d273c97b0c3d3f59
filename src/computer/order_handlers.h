// The computer's fleet orders: each handler plays one fleet (given by its flagship slot f)
// for one phase and answers 0 when it changed the fleet's order and wants it run again, or
// -1 when the fleet is done for this phase.
#pragma once

#include "host/host.h"
#include "state/game_state.h"
#include "units/fleets.h"

namespace volcane {

// Values of a fleet's current order fp[6].
enum FleetOrder : int {
  ORDER_STATION = 0,
  ORDER_MOVE = 1,
  ORDER_PATROL = 2,
  ORDER_ENGAGE = 3,
  ORDER_HOLD = 4,     // also 8: no handler
  ORDER_EVADE = 5,
  // 6 is ORDER_REFIT (units/fleets.h): keep formation until repaired and supplied.
  ORDER_TRANSIT = 7,  // moves like ORDER_MOVE; contacts do not switch it to engage
  ORDER_SPREAD = 9,
};

int orderStation(gameState& gs, Host& host, int f);
// The computer's move of fleet f to its target point (orders 1 and 7); the user's move
// order of the order menu is the two-argument orderMove of orders/order_menu.h.
int orderMove(gameState& gs, Host& host, int f);
int orderPatrol(gameState& gs, Host& host, int f);
int orderEngage(gameState& gs, Host& host, int f);
int orderEvade(gameState& gs, Host& host, int f);
int orderRefit(gameState& gs, Host& host, int f);
int orderSpread(gameState& gs, Host& host, int f);

// Runs the handler of the fleet's current order; an order without a handler does nothing
// and answers -1.
int runFleetOrder(gameState& gs, Host& host, int f);

}  // namespace volcane
