#include "game/computer_driver.h"

#include <algorithm>
#include <array>

#include "computer/computer_fire.h"
#include "computer/contacts.h"
#include "computer/formation.h"
#include "computer/order_handlers.h"
#include "computer/port_routing.h"
#include "computer/ship_manoeuvres.h"
#include "computer/sightings.h"
#include "game/flow_links.h"
#include "game/menus.h"
#include "game/phase_cycle.h"
#include "logistics/supply_repair.h"
#include "units/fleet_slots.h"
#include "units/fleets.h"
#include "units/move_range.h"

namespace volcane {

namespace {

constexpr int FIRST_SCOUT_CLASS = 6;     // fleet classes from here on scout, below it fight
constexpr int MISSION_KEEP_STATION = 1;
constexpr int MISSION_ENGAGE = 4;
constexpr int MISSION_CONVOY = 7;
constexpr int SCOUT_QUIET_MARK = 5;      // a quiet scouting group's counter, popped next time
constexpr int ENGAGE_QUIET_PHASES = 3;   // quiet phases an engaged fleet sits out
constexpr int TYPE_BATTLECRUISER = 7;
constexpr int TYPE_BATTLESHIP = 8;

std::size_t ix(int v) { return static_cast<std::size_t>(v); }

int phaseSideOf(const gameState& gs) { return gs.phaseSide == 1 ? 1 : 0; }

int fp(const gameState& gs, int param, int slot) {
  if (param < 0 || ix(param) >= gs.fp.size() || slot < 0 || slot >= FLEET_SLOTS) return 0;
  return gs.fp[ix(param)][ix(slot)];
}
void setFp(gameState& gs, int param, int slot, int v) {
  if (param < 0 || slot < 0 || slot >= FLEET_SLOTS) return;
  ensureFleetParams(gs, param + 1);
  gs.fp[ix(param)][ix(slot)] = to16(v);
}
int up(const gameState& gs, int param, int u) { return gs.up[ix(param)][ix(u)]; }

// A unit slot in use holding a ship of the phase side.
bool ownShip(const gameState& gs, int u) {
  return isUnitSlot(u) && up(gs, 2, u) > 0 && up(gs, 3, u) == phaseSideOf(gs);
}

// The member slots of the fleet headed by slot b: b .. b + fp[13] - 1, cut at the side's last
// slot when the count does not fit.
int memberEnd(const gameState& gs, int b) {
  return std::min(b + std::max(fp(gs, 13, b), 0), slotEndOfSide(gs, phaseSideOf(gs)));
}

// The phase side's computer fleets in fleet-number order, counted afresh.
template <typename Visit>
void forEachComputerFleet(gameState& gs, Visit visit) {
  const int fleets = fleetCount(gs, phaseSideOf(gs));
  for (int f = 1; f <= fleets; ++f) {
    const int b = driverFlagshipSlot(gs, f);
    if (b >= 0 && fp(gs, 0, b) > 0) visit(b);
  }
}

// Ship-type counts of the last scan added up over a fleet's members.
void addTypeCounts(const gameState& gs, std::array<int, SHIP_TYPES>& sum) {
  for (int t = 0; t < SHIP_TYPES; ++t) sum[ix(t)] += gs.typeCount[ix(t)];
}

void formationMemberFires(gameState& gs, Host& host, int unit) { fireIfReady(gs, host, unit, 0); }

}  // namespace

int driverFlagshipSlot(const gameState& gs, int f) {
  const int side = phaseSideOf(gs);
  const int b = flagshipSlot(gs, f);
  if (b < firstSlotOfSide(side) || b >= slotEndOfSide(gs, side) || fp(gs, 1, b) != f) return -1;
  return ownShip(gs, slotUnit(gs, b)) ? b : -1;
}

void installComputerPlayer() {
  // A thread-safe one-time installation: batch games on several threads may each ask.
  static const bool installed = [] {
    setFormationFire(&formationMemberFires);
    return true;
  }();
  (void)installed;
}

bool servicedByPhaseEnd(const gameState& gs, int u) {
  const auto side = ix(phaseSideOf(gs));
  return up(gs, 26, u) != 0 || gs.autoSupply[side] != 0 || gs.controller[side] == YES;
}

void servicePorts(gameState& gs, Host& host) {
  const int side = phaseSideOf(gs);
  const int ports = std::clamp<int>(gs.portCount[ix(side)], 0, PORTS_PER_SIDE);
  for (int k = 0; k < ports; ++k) {
    const int u = shipOn(gs, gs.portX[ix(k)][ix(side)], gs.portY[ix(k)][ix(side)]);
    if (!ownShip(gs, u) || up(gs, 12, u) != 0 || up(gs, 16, u) == 1 || !servicedByPhaseEnd(gs, u))
      continue;
    if (up(gs, 10, u) > 0) {
      repairShip(gs, host, u);
    } else if (up(gs, 18, u) < up(gs, 14, u) || up(gs, 36, u) < up(gs, 35, u) ||
               up(gs, 19, u) < up(gs, 15, u)) {
      supplyShip(gs, host, u);
    }
  }
}

void repairSweep(gameState& gs, Host& host) {
  const int first = phaseSideOf(gs) * UNITS_PER_SIDE;
  for (int u = first; u < first + UNITS_PER_SIDE; ++u)
    if (ownShip(gs, u) && up(gs, 10, u) > 0) repairShip(gs, host, u);
}

void convoyLoop(gameState& gs) {
  forEachComputerFleet(gs, [&gs](int b) {
    if (fp(gs, 5, b) != MISSION_CONVOY) return;
    std::array<int, SHIP_TYPES> types{};
    for (int s = b; s < memberEnd(gs, b); ++s) {
      const int u = slotUnit(gs, s);
      if (!ownShip(gs, u) || up(gs, 12, u) != 0) continue;
      scanWide(gs, u);
      addTypeCounts(gs, types);
    }
    if (types[TYPE_BATTLECRUISER] + types[TYPE_BATTLESHIP] > 0) {
      pushFleetOrder(gs, b);
      setFp(gs, 6, b, ORDER_EVADE);
    }
  });
}

void scoutingLoop(gameState& gs) {
  forEachComputerFleet(gs, [&gs](int b) {
    if (fp(gs, 4, b) < FIRST_SCOUT_CLASS) return;
    int total = 0;
    for (int s = b; s < memberEnd(gs, b); ++s) {
      const int u = slotUnit(gs, s);
      if (!ownShip(gs, u) || up(gs, 12, u) != 0) continue;
      scanAround(gs, u);
      total += contactTotal(gs);
    }
    const int counter = fp(gs, 29, b);
    if (total != 0) {
      // Contact: spread out, wider each phase the contact lasts. A group that was quiet
      // last phase only counts on: it closes up at its next quiet phase.
      if (counter < 1) {
        pushFleetOrder(gs, b);
        setFp(gs, 6, b, ORDER_SPREAD);
        setFp(gs, 29, b, 1);
      } else {
        setFp(gs, 29, b, counter + 1);
      }
    } else if (counter >= SCOUT_QUIET_MARK) {
      popFleetOrder(gs, b);
      setFp(gs, 29, b, 0);
    } else {
      setFp(gs, 29, b, SCOUT_QUIET_MARK);
    }
  });
}

void fightingLoop(gameState& gs, Host& host) {
  forEachComputerFleet(gs, [&gs, &host](int b) {
    if (fp(gs, 4, b) >= FIRST_SCOUT_CLASS) return;
    int total = 0;
    for (int s = b; s < memberEnd(gs, b); ++s) {
      const int u = slotUnit(gs, s);
      if (!ownShip(gs, u) || fp(gs, 0, s) != 1) continue;
      if (up(gs, 12, u) == 0) fireAtVisibleEnemies(gs, host, u, 0);
      // The ship's own fire may have drawn return fire that sank it.
      if (up(gs, 12, u) != 0) continue;
      scanAround(gs, u);
      total += contactTotal(gs);
    }
    const int order = fp(gs, 6, b);
    if (order == ORDER_ENGAGE && total == 0) {
      const int quiet = fp(gs, 29, b);
      if (quiet >= ENGAGE_QUIET_PHASES) {
        popFleetOrder(gs, b);
        setFp(gs, 29, b, 0);
        // A fleet sent out to engage keeps station afterwards, unless its class always
        // seeks battle.
        const int cls = fp(gs, 4, b);
        if (fp(gs, 5, b) == MISSION_ENGAGE && cls != 4 && cls != 7) setFp(gs, 5, b, MISSION_KEEP_STATION);
      } else {
        setFp(gs, 29, b, quiet + 1);
      }
    } else if (total != 0 && order <= ORDER_HOLD && order != ORDER_PATROL && order != ORDER_ENGAGE) {
      pushFleetOrder(gs, b);
      setFp(gs, 6, b, ORDER_ENGAGE);
      setFp(gs, 29, b, 0);
    }
  });
}

void fleetOrdersLoop(gameState& gs, Host& host, FleetOrderRunner run) {
  forEachComputerFleet(gs, [&gs, &host, run](int b) {
    if (run(gs, host, b) != 0 || fp(gs, 30, b) != 0) return;
    // The handler changed the order and asks to go on with it: once more this phase, and
    // never again, whatever the new order answers (a fleet that cannot move may keep
    // switching orders forever).
    setFp(gs, 30, b, 1);
    run(gs, host, b);
  });
}

void fleetOrdersLoop(gameState& gs, Host& host) { fleetOrdersLoop(gs, host, &runFleetOrder); }

void portRouting(gameState& gs, Host& host) {
  const int n = planPortVisits(gs);
  sendShipsToPort(gs, host, n);
}

void updateFleetTotals(gameState& gs) {
  const int side = phaseSideOf(gs);
  const int first = firstSlotOfSide(side);
  const int end = slotEndOfSide(gs, side);
  if (gs.fp.size() < static_cast<std::size_t>(FLEET_PARAMS)) return;
  for (int i = first; i < end; ++i) {
    if (fp(gs, 2, i) != 0 || fp(gs, 13, i) <= 0) continue;
    int sunk = 0, fire = 0, fireSpent = 0, hull = 0, damage = 0;
    // Members lie in consecutive slots of the side; a count that does not fit stops at the
    // side's last slot.
    for (int j = i; j < memberEnd(gs, i); ++j) {
      const int unit = slotUnit(gs, j);
      if (!isUnitSlot(unit) || up(gs, 2, unit) <= 0) continue;
      if (up(gs, 12, unit) == 1) ++sunk;
      fire += up(gs, 4, unit);
      fireSpent += up(gs, 9, unit);
      hull += up(gs, 7, unit);
      damage += up(gs, 10, unit);
    }
    setFp(gs, 28, i, sunk);
    setFp(gs, 14, i, fire - fireSpent);
    setFp(gs, 15, i, fire);
    setFp(gs, 16, i, hull - damage);
    setFp(gs, 17, i, hull);
    setFp(gs, 30, i, 0);
  }
}

void runComputerPhase(gameState& gs, Host& host) {
  // 1. Busy; the game's menus shut until a user's phase opens them; the side's windows away.
  gs.computerBusy = YES;
  host.stopTimer(TimerId::ComThinkTimer);
  setGameMenusEnabled(gs.screen.shell.menus, false);
  hideSideWindows(gs, host);
  // 2, 3. Port services and the first repair sweep, for every ship of the side.
  servicePorts(gs, host);
  repairSweep(gs, host);
  // 4. Fleet totals, flagship succession (and withdrawal), sightings.
  updateFleetTotals(gs);
  handOverFlagships(gs);
  respondToSightings(gs);
  // 5 to 8. The computer's fleets: convoys, scouting groups, fighting groups, then every
  // fleet's order.
  convoyLoop(gs);
  scoutingLoop(gs);
  fightingLoop(gs, host);
  fleetOrdersLoop(gs, host);
  // 9, 10. Port routing and the second repair sweep, again for every ship of the side.
  portRouting(gs, host);
  repairSweep(gs, host);
  // 11. Done: the phase cycle closes the phase once nothing else is busy.
  gs.computerBusy = NO;
  if (computerPlays(gs, gs.phaseSide)) gs.messageBusy = NO;
  host.startTimer(TimerId::NextturnTimer, NEXTTURN_INTERVAL_MS);
}

}  // namespace volcane
