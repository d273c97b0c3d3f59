// The computer player's phase driver: runs once at the end of every phase, of a user's side
// too. It keeps the menus shut while it works, gives the orders of the side's
// computer-controlled fleets, services ships in port and repairs, and at its end has the
// phase cycle close the phase.
#pragma once

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

// The whole driver, run from ComThinkTimer.
void runComputerPhase(gameState& gs, Host& host);

// Every flagship slot of the phase side: firepower, durability and sunk members summed over
// the fleet's members; the second order run of the phase allowed again.
void updateFleetTotals(gameState& gs);

// The steps of the driver that other parts of the computer player and the logistics fill:
// each does nothing until its rules are in place.
void servicePorts(gameState& gs, Host& host);           // supply and repair in own ports
void repairSweep(gameState& gs, Host& host);            // repair of every damaged ship
void respondToSightingsStep(gameState& gs, Host& host); // hunting reported enemies
void convoyLoop(gameState& gs, Host& host);             // convoys evade heavy ships
void scoutingLoop(gameState& gs, Host& host);           // scouting groups spread out
void fightingLoop(gameState& gs, Host& host);           // fighting groups fire and engage
void fleetOrdersLoop(gameState& gs, Host& host);        // every fleet's current order
void portRouting(gameState& gs, Host& host);            // crippled ships to port

}  // namespace volcane
