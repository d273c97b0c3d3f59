// The computer player's phase driver: runs once at the end of every phase, of a user's side
// too. It keeps the menus shut while it works, services ships in port and repairs, gives the
// orders of the side's computer-controlled fleets, sends crippled ships to port, and at its
// end has the phase cycle close the phase.
#pragma once

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

// The whole driver, run from ComThinkTimer.
void runComputerPhase(gameState& gs, Host& host);

// Every flagship slot of the phase side: firepower, durability and sunk members summed over
// the fleet's members; the second order run of the phase allowed again.
void updateFleetTotals(gameState& gs);

// The computer player's hooks into the rules below it (a formation member fires before it
// moves). Installed once at start-up, before any game; calling it again changes nothing.
void installComputerPlayer();

// ---- The driver's steps, in the order it takes them --------------------------------------

// A ship of the phase side that the phase-end services may act on: computer-controlled, or
// the side supplies automatically, or the side is played by a user.
bool servicedByPhaseEnd(const gameState& gs, int u);

// Ships standing in their own ports: repaired when damaged, else supplied when short.
void servicePorts(gameState& gs, Host& host);
// Every damaged ship of the phase side, in unit order, to the repair (in port or at sea).
void repairSweep(gameState& gs, Host& host);
// Convoys that see enemy battleships or battlecruisers turn away.
void convoyLoop(gameState& gs);
// Scouting groups spread out while they have contacts and close up again when quiet.
void scoutingLoop(gameState& gs);
// Fighting groups fire at what they see and engage on contact; quiet long enough, they
// return to their previous order.
void fightingLoop(gameState& gs, Host& host);

// Runs one fleet's current order (given its flagship slot) and answers as a handler does:
// 0 to be run again with the fleet's new order, -1 when done.
using FleetOrderRunner = int (*)(gameState& gs, Host& host, int flagship);
// Every computer fleet's current order; a fleet that asks for it is run a second time, never
// a third in the same phase.
void fleetOrdersLoop(gameState& gs, Host& host, FleetOrderRunner run);
void fleetOrdersLoop(gameState& gs, Host& host);
// Crippled and empty ships booked into ports and sent there.
void portRouting(gameState& gs, Host& host);

// The phase side's flagship slot of fleet f; -1 when the side has no such fleet or no ship
// heads it.
int driverFlagshipSlot(const gameState& gs, int f);

}  // namespace volcane
