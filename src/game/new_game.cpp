/*
 * Starts a game once its scenario is loaded. It resets the per-game values and gives every unit a
 * control flag from its side's controller, copying that flag to the fleet slot the unit heads. It
 * logs the opening events and then hands over to the phase cycle's advancePhase and beginPhase,
 * after which both sides search and the map is drawn.
 */
#include "game/new_game.h"

#include "game/flow_links.h"
#include "game/phase_cycle.h"
#include "map/map_drawing.h"
#include "map/viewport.h"

namespace volcane {

namespace {

// Clamps the stored count into 0..UNITS_PER_SIDE so that a bad count never reaches past the side's
// block of unit slots.
int unitsOf(const gameState& gs, int side) {
  const int n = gs.unitCount[static_cast<std::size_t>(side)];
  return n < 0 ? 0 : (n > UNITS_PER_SIDE ? UNITS_PER_SIDE : n);
}

}  // namespace

void computeUserSide(gameState& gs) {
  const bool user0 = gs.controller[0] != NO, user1 = gs.controller[1] != NO;
  if (user0 == user1) {
    gs.userSide = gs.phaseSide;
  } else {
    gs.userSide = user0 ? 0 : 1;
  }
}

void assignUnitControl(gameState& gs) {
  // With fewer than four fleet rows there is no fp[3] to search, so only the units' own flags are
  // set.
  const bool fleets = gs.fp.size() >= 4;
  for (int s = 0; s < SIDES; ++s) {
    const int first = s * UNITS_PER_SIDE;
    for (int k = 0; k < unitsOf(gs, s); ++k) {
      const int u = first + k;
      gs.up[26][u] = gs.controller[static_cast<std::size_t>(s)] == NO ? 1 : gs.up[27][u];
      if (!fleets) continue;
      for (int slot = first; slot < first + UNITS_PER_SIDE; ++slot) {
        // fp[3] holds a unit number one above its index, so a zero entry matches no unit; the
        // first matching slot takes the flag and the search stops.
        if (gs.fp[3][slot] == u + 1) {
          gs.fp[0][slot] = gs.up[26][u];
          break;
        }
      }
    }
  }
}

void startNewGame(gameState& gs, Host& host) {
  clearMessageLog(gs);
  gs.phaseSide = 0;
  gs.random.reseed();
  gs.turnNo = 0;
  gs.eventLog.clear();
  gs.eventCount = 0;
  gs.weather = 1;
  logEvent(gs, 9, 0, 0, 0);
  logEvent(gs, 16, 0, 1, 0);
  assignUnitControl(gs);

  for (int s = 0; s < SIDES; ++s) {
    for (int k = 0; k < unitsOf(gs, s); ++k) {
      const int u = s * UNITS_PER_SIDE + k;
      // up[42] starts at half of up[7], rounded up: 7 gives (7+1)/2 = 4, and 6 gives 3.
      gs.up[42][u] = to16((gs.up[7][u] + 1) / 2);
      gs.up[41][u] = 0;
      for (int p = 43; p <= 49; ++p) gs.up[p][u] = 0;
    }
  }
  // Only the second side's starting positions are logged here, because beginPhase logs the phase
  // side's units.
  for (int k = 0; k < unitsOf(gs, 1); ++k) {
    const int u = UNITS_PER_SIDE + k;
    logEvent(gs, 10, u, gs.up[0][u], gs.up[1][u]);
    logEvent(gs, 20, gs.up[10][u], gs.up[11][u], gs.up[28][u]);
  }

  setOriginToCapital(gs);
  for (int s = 0; s < SIDES; ++s) {
    gs.autoSupply[static_cast<std::size_t>(s)] = YES;
    gs.openWindows[static_cast<std::size_t>(s)] = 0;
  }
  // stay is true, so phase side 0 and turn 0 are kept and the first phase's events 9 and 16,
  // already logged above, are not written twice.
  advancePhase(gs, true);
  beginPhase(gs, host);
  searchForSide(gs, host, 0);
  searchForSide(gs, host, 1);
  redrawMap(gs);
  placeUnitIcons(gs);
}

}  // namespace volcane
