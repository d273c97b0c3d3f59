// Port routing: crippled ships, and computer ships nearly out of main-gun ammunition, are
// booked into their side's ports turn by turn (gameState::portSchedule, portCandidates),
// sent there, and served; ships done in port move out of the way.
#pragma once

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

// Plans afresh for the phase side; answers the number of ships that need a port.
int planPortVisits(gameState& gs);
// Sends the booked ships (n from planPortVisits) and serves the ships standing in port.
void sendShipsToPort(gameState& gs, Host& host, int n);
// Moves the occupant (and if need be the own ships around it) out of its hex; incoming is
// never taken for a blocker.
void clearPortHex(gameState& gs, Host& host, int incoming, int occupant);
// blockedLayer := exposed or in-contact afloat enemy ships and fixed terrain; passLayer
// emptied.
void blockEnemiesAndLand(gameState& gs);

}  // namespace volcane
