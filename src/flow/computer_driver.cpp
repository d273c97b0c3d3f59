#include "flow/computer_driver.h"

#include "flow/flow_links.h"
#include "flow/menus.h"
#include "flow/phase_cycle.h"

namespace volcane {

void servicePorts(gameState&, Host&) {}
void repairSweep(gameState&, Host&) {}
void respondToSightingsStep(gameState&, Host&) {}
void convoyLoop(gameState&, Host&) {}
void scoutingLoop(gameState&, Host&) {}
void fightingLoop(gameState&, Host&) {}
void fleetOrdersLoop(gameState&, Host&) {}
void portRouting(gameState&, Host&) {}

void updateFleetTotals(gameState& gs) {
  const int side = gs.phaseSide == 1 ? 1 : 0;
  const int first = side * UNITS_PER_SIDE;
  int count = gs.unitCount[static_cast<std::size_t>(side)];
  if (count < 0) count = 0;
  if (count > UNITS_PER_SIDE) count = UNITS_PER_SIDE;
  auto& fp = gs.fp;
  if (fp.size() < static_cast<std::size_t>(FLEET_PARAMS)) return;
  for (int i = first; i < first + count; ++i) {
    if (fp[2][i] != 0 || fp[13][i] <= 0) continue;
    int sunk = 0, fire = 0, fireSpent = 0, hull = 0, damage = 0;
    // Members lie in consecutive slots of the side; a damaged count stops at its last slot.
    for (int j = 0; j < fp[13][i] && i + j < first + UNITS_PER_SIDE; ++j) {
      const int unit = fp[3][i + j] - 1;
      if (!isUnitSlot(unit) || gs.up[2][unit] <= 0) continue;
      if (gs.up[12][unit] == 1) ++sunk;
      fire += gs.up[4][unit];
      fireSpent += gs.up[9][unit];
      hull += gs.up[7][unit];
      damage += gs.up[10][unit];
    }
    fp[28][i] = to16(sunk);
    fp[14][i] = to16(fire - fireSpent);
    fp[15][i] = to16(fire);
    fp[16][i] = to16(hull - damage);
    fp[17][i] = to16(hull);
    fp[30][i] = 0;
  }
}

void runComputerPhase(gameState& gs, Host& host) {
  // 1. Busy; the game's menus shut until a user's phase opens them; the side's windows away.
  gs.computerBusy = YES;
  host.stopTimer(TimerId::ComThinkTimer);
  setGameMenusEnabled(gs.screen.shell.menus, false);
  hideSideWindows(gs, host);
  // 2, 3. Port services and the first repair sweep.
  servicePorts(gs, host);
  repairSweep(gs, host);
  // 4. Fleet totals, flagship succession, sightings.
  updateFleetTotals(gs);
  handOverFlagships(gs);
  respondToSightingsStep(gs, host);
  // 5 to 8. The fleets: convoys, scouting groups, fighting groups, then every order.
  convoyLoop(gs, host);
  scoutingLoop(gs, host);
  fightingLoop(gs, host);
  fleetOrdersLoop(gs, host);
  // 9, 10. Port routing and the second repair sweep.
  portRouting(gs, host);
  repairSweep(gs, host);
  // 11. Done: the phase cycle closes the phase once nothing else is busy.
  gs.computerBusy = NO;
  if (computerPlays(gs, gs.phaseSide)) gs.messageBusy = NO;
  host.startTimer(TimerId::NextturnTimer, NEXTTURN_INTERVAL_MS);
}

}  // namespace volcane
