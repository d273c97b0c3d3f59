#include "computer/port_routing.h"

#include <algorithm>
#include <array>
#include <span>

#include "combat/move_execution.h"
#include "computer/ship_manoeuvres.h"
#include "logistics/supply_repair.h"
#include "map/hex_geometry.h"
#include "map/search.h"
#include "map/viewport.h"
#include "units/fleet_slots.h"
#include "units/move_range.h"

namespace volcane {

namespace {

constexpr int NEVER = 255;          // a port the ship cannot reach, or no free turn
constexpr int ROUTE_BUDGET = 120;   // moves of the widest range the routing draws
constexpr int CLEAR_WEATHER = 1;

std::size_t ix(int v) { return static_cast<std::size_t>(v); }
int up(const gameState& gs, int param, int u) { return gs.up[ix(param)][ix(u)]; }
void setUp(gameState& gs, int param, int u, int v) { gs.up[ix(param)][ix(u)] = to16(v); }
i16& at(MapLayer& layer, int col, int row) { return layer[ix(row)][ix(col)]; }

int sideOf(const gameState& gs) { return gs.phaseSide == 1 ? 1 : 0; }
bool validSide(const gameState& gs) { return gs.phaseSide == 0 || gs.phaseSide == 1; }

int portsOf(const gameState& gs) {
  return validSide(gs) ? std::clamp<int>(gs.portCount[ix(gs.phaseSide)], 0, PORTS_PER_SIDE) : 0;
}
int portCol(const gameState& gs, int k) { return gs.portX[ix(k)][ix(sideOf(gs))]; }
int portRow(const gameState& gs, int k) { return gs.portY[ix(k)][ix(sideOf(gs))]; }
bool portOnMap(const gameState& gs, int k) { return onMap(portCol(gs, k), portRow(gs, k)); }

// The last turn + 1 that may be booked: the turn limit, never past the schedule's rows.
int bookingEnd(const gameState& gs) { return std::clamp<int>(gs.MAX_TURNS, 0, SCHEDULE_TURNS); }

// The port services act on a ship the computer plays, on every ship of a side that has its
// supply left to the computer, and on every ship of a user's side.
bool underControl(const gameState& gs, int u) {
  const auto side = ix(sideOf(gs));
  return up(gs, 26, u) != 0 || gs.autoSupply[side] != 0 || gs.controller[side] == YES;
}

bool ownAfloat(const gameState& gs, int u) {
  return shipAfloat(gs, u) && up(gs, 3, u) == gs.phaseSide;
}

bool finished(const gameState& gs, int u) { return up(gs, 16, u) > 0; }

// The afloat own ship on port k, or -1.
int shipInPort(const gameState& gs, int k) {
  const int s = shipOn(gs, portCol(gs, k), portRow(gs, k));
  return s >= 0 && ownAfloat(gs, s) ? s : -1;
}

// An afloat ship of another side holds port k: nobody is booked there.
bool enemyHolds(const gameState& gs, int k) {
  const int s = shipOn(gs, portCol(gs, k), portRow(gs, k));
  return s >= 0 && shipAfloat(gs, s) && up(gs, 3, s) != gs.phaseSide;
}

bool standsOn(const gameState& gs, int u, int k) {
  return up(gs, 0, u) == portCol(gs, k) && up(gs, 1, u) == portRow(gs, k);
}

// Turns in port a ship needs: one per 5 points of damage begun, and one more to take on
// main-gun ammunition or else torpedoes.
int turnsNeeded(const gameState& gs, int u) {
  int n = std::max(0, (up(gs, 10, u) + 4) / 5);
  if (up(gs, 18, u) < up(gs, 14, u) || up(gs, 19, u) < up(gs, 15, u)) ++n;
  return n;
}

bool crippled(const gameState& gs, int u) { return up(gs, 10, u) * 2 >= up(gs, 7, u); }

// A computer ship nearly out of main-gun ammunition (below 20 percent). A ship that carries
// none is never short of it.
bool shortOfShells(const gameState& gs, int u) {
  const int capacity = up(gs, 14, u);
  return up(gs, 26, u) == 1 && capacity > 0 && up(gs, 18, u) * 100 / capacity < 20;
}

// Hexes a move cost of c lets the ship pay with its AP; none for a cost of 0.
int payableHexes(const gameState& gs, int u) {
  const int cost = up(gs, 23, u);
  return cost > 0 ? std::max(0, up(gs, 21, u) / cost) : 0;
}

// The phase side's ports on the map that no enemy holds: the hexes the routing opens.
struct OpenPorts {
  std::array<HexEntry, PORTS_PER_SIDE> hexes{};
  int count = 0;
  std::span<const HexEntry> span() const { return {hexes.data(), ix(count)}; }
};

OpenPorts ownOpenPorts(const gameState& gs) {
  OpenPorts open;
  for (int k = 0; k < portsOf(gs); ++k)
    if (portOnMap(gs, k) && !enemyHolds(gs, k))
      open.hexes[ix(open.count++)] = {to16(portCol(gs, k)), to16(portRow(gs, k))};
  return open;
}

void book(gameState& gs, int port, int from, int to, int u) {
  const int end = std::min(to + 1, bookingEnd(gs));
  for (int t = std::max(0, from); t < end; ++t) gs.portSchedule[ix(t)][ix(port)] = to16(u + 1);
}

// Books u at its best port and records the port in up[32]: the earliest service turn,
// ties to the lower port; later bookings in the way are shifted back by as much as needed.
void bookCandidate(gameState& gs, int k, int u) {
  const int ports = portsOf(gs);
  int best = 0, earliest = NEVER;
  for (int l = 0; l < ports; ++l) {
    const int a = gs.portCandidates[ix(k)][ix(l + 1)];
    if (a < earliest) {
      earliest = a;
      best = l;
    }
  }
  setUp(gs, 32, u, best);
  if (earliest >= NEVER) return;  // no port within reach: counted, but neither booked nor sent

  const int need = turnsNeeded(gs, u);
  const int last = earliest + need - 1;
  const int end = bookingEnd(gs);
  auto& schedule = gs.portSchedule;
  for (int g = earliest; g <= last && g < end; ++g) {
    if (schedule[ix(g)][ix(best)] == 0) continue;
    const int shift = earliest + need - g;
    for (int t = end - 1; t >= g + shift; --t) schedule[ix(t)][ix(best)] = schedule[ix(t - shift)][ix(best)];
    break;
  }
  book(gs, best, earliest, last, u);
}

// The earliest turn port l can serve u: the arrival turn from u's range marks, then the
// first free turn of the schedule from there; NEVER when out of reach or fully booked.
int earliestService(const gameState& gs, int l, int u) {
  if (!portOnMap(gs, l) || enemyHolds(gs, l)) return NEVER;
  const int mark = gs.markLayer[ix(portRow(gs, l))][ix(portCol(gs, l))];
  const int speed = up(gs, 8, u) - up(gs, 11, u);
  if (mark <= 0 || speed <= 0) return NEVER;  // a ship that makes no way reaches no port
  const int arrival = gs.turnNo + (mark - 1) / speed;
  for (int t = std::max(0, arrival); t < bookingEnd(gs); ++t)
    if (gs.portSchedule[ix(t)][ix(l)] == 0) return t;
  return NEVER;
}

// Moves m to the nearest marked empty hex within what it can pay, along `heading`'s path.
// Returns whether m changed its hex.
bool moveToNearestFree(gameState& gs, Host& host, int m, int heading, bool skipTerrain,
                       std::array<int, UNITS_PER_SIDE>* blockers, int* blockerCount,
                       int incoming) {
  const int col = up(gs, 0, m), row = up(gs, 1, m);
  const int h = payableHexes(gs, m);
  if (markMoveRange(gs, m, h) == NO) return false;
  int bestCol = -1, bestRow = -1, bestCost = 0;
  const int side = gs.phaseSide;
  forEachHexWithin(gs, col, row, h, [&](int c, int r) {
    if (skipTerrain && fixedTerrain(gs.hexmap[ix(r)][ix(c)][ix(sideOf(gs))])) return;
    const int cost = gs.markLayer[ix(r)][ix(c)];
    if (cost <= 0) return;
    const int v = shipOn(gs, c, r);
    if (v < 0) {
      if (bestCol < 0 || cost < bestCost) {
        bestCol = c;
        bestRow = r;
        bestCost = cost;
      }
      return;
    }
    if (blockers == nullptr || v == incoming || v == m || up(gs, 3, v) != side ||
        !shipAfloat(gs, v) || payableHexes(gs, v) < 1)
      return;
    auto& list = *blockers;
    if (std::find(list.begin(), list.begin() + *blockerCount, v) == list.begin() + *blockerCount &&
        *blockerCount < UNITS_PER_SIDE)
      list[ix((*blockerCount)++)] = v;
  });
  if (bestCol < 0) return false;
  const int n = tracePath(gs, col, row, bestCol, bestRow, heading);
  bringIntoView(gs, col, row);
  if (n > 1) executeMove(gs, host, n, m);
  return up(gs, 0, m) != col || up(gs, 1, m) != row;
}

// The second try of a ship to step aside: every own ship now blocks, terrain is left to the
// range itself.
bool stepAside(gameState& gs, Host& host, int m) {
  if (!ownAfloat(gs, m)) return false;
  buildMoveBlocks(gs, 1);
  return moveToNearestFree(gs, host, m, up(gs, 29, m), false, nullptr, nullptr, -1);
}

}  // namespace

void blockEnemiesAndLand(gameState& gs) {
  for (auto& line : gs.blockedLayer) line.fill(0);
  for (auto& line : gs.passLayer) line.fill(0);
  for (int u = 0; u < UNIT_SLOTS; ++u) {
    if (!shipAfloat(gs, u) || up(gs, 3, u) == gs.phaseSide) continue;
    if (up(gs, 13, u) + up(gs, 37, u) <= 0) continue;
    const int col = up(gs, 0, u), row = up(gs, 1, u);
    if (onMap(col, row)) at(gs.blockedLayer, col, row) = 1;
  }
  for (int row = 0; row < MAP_ROWS; ++row)
    for (int col = 0; col < MAP_COLS; ++col)
      if (fixedTerrain(gs.hexmap[ix(row)][ix(col)][0])) at(gs.blockedLayer, col, row) = 1;
}

int planPortVisits(gameState& gs) {
  const int ports = portsOf(gs);
  if (ports == 0) return 0;
  for (auto& line : gs.portSchedule) line.fill(0);
  for (auto& line : gs.portCandidates) line.fill(0);

  const int side = gs.phaseSide;
  const int first = side * UNITS_PER_SIDE;
  const int count = std::clamp<int>(gs.unitCount[ix(side)], 0, UNITS_PER_SIDE);
  int candidates = 0;
  for (int u = first; u < first + count; ++u) {
    if (!ownAfloat(gs, u) || !underControl(gs, u)) continue;
    if (!crippled(gs, u) && !shortOfShells(gs, u)) continue;
    gs.portCandidates[ix(candidates++)][0] = to16(u + 1);
  }
  if (candidates == 0) return 0;

  // The ships in port keep it for the turns they still need.
  for (int k = 0; k < ports; ++k) {
    if (!portOnMap(gs, k)) continue;
    const int s = shipInPort(gs, k);
    if (s < 0 || (up(gs, 10, s) <= 0 && !needsSupply(gs, s))) continue;
    book(gs, k, gs.turnNo, gs.turnNo + turnsNeeded(gs, s) - 1, s);
  }

  const OpenPorts open = ownOpenPorts(gs);
  for (int k = 0; k < candidates; ++k) {
    const int u = gs.portCandidates[ix(k)][0] - 1;
    blockEnemiesAndLand(gs);
    for (const HexEntry& p : open.span()) at(gs.blockedLayer, p.col, p.row) = 0;
    markMoveRange(gs, u, ROUTE_BUDGET, open.span());

    int standing = -1;
    for (int l = 0; l < ports; ++l) {
      if (portOnMap(gs, l) && standsOn(gs, u, l)) {
        standing = l;
        gs.portCandidates[ix(k)][ix(l + 1)] = gs.turnNo;
        continue;
      }
      gs.portCandidates[ix(k)][ix(l + 1)] = to16(earliestService(gs, l, u));
    }
    if (standing >= 0) {
      setUp(gs, 32, u, standing);  // already in port: booked with the occupants
    } else {
      bookCandidate(gs, k, u);
    }
  }
  return candidates;
}

void sendShipsToPort(gameState& gs, Host& host, int n) {
  const int ports = portsOf(gs);
  const int end = bookingEnd(gs);
  auto firstBooked = [&](int k) {
    for (int t = std::max<int>(0, gs.turnNo); t < end; ++t)
      if (gs.portSchedule[ix(t)][ix(k)] != 0) return gs.portSchedule[ix(t)][ix(k)] - 1;
    return -1;
  };

  if (n > 0 && ports > 0) {
    // Ships done in port make room for the ships booked there.
    for (int j = 0; j < ports; ++j) {
      if (!portOnMap(gs, j)) continue;
      const int s = shipInPort(gs, j);
      if (s < 0 || !unitHasSlot(gs, s) || !underControl(gs, s)) continue;
      if (up(gs, 10, s) != 0 || up(gs, 18, s) < up(gs, 14, s) || up(gs, 19, s) < up(gs, 15, s))
        continue;
      const int next = firstBooked(j);
      clearPortHex(gs, host, next >= 0 ? next : s, s);
    }

    // Every booked ship is repaired where it stands and heads for its port.
    for (int k = 0; k < ports; ++k) {
      if (!portOnMap(gs, k)) continue;
      const HexEntry port{to16(portCol(gs, k)), to16(portRow(gs, k))};
      const std::span<const HexEntry> open(&port, 1);
      int previous = -1;
      for (int t = std::max<int>(0, gs.turnNo); t < end; ++t) {
        const int d = gs.portSchedule[ix(t)][ix(k)] - 1;
        if (d < 0 || d == previous) continue;
        previous = d;
        if (!ownAfloat(gs, d)) continue;
        repairShip(gs, host, d);
        if (!unitHasSlot(gs, d) || standsOn(gs, d, k) || finished(gs, d)) continue;
        const int slot = slotOfUnit(gs, d);
        if (gs.fp[0][ix(slot)] == 0 && gs.autoSupply[ix(sideOf(gs))] == 0) continue;

        const int col = up(gs, 0, d), row = up(gs, 1, d);
        buildMoveBlocks(gs, 1);
        markMoveRange(gs, d, 2 * hexDistance(col, row, port.col, port.row), open);
        if (gs.markLayer[ix(port.row)][ix(port.col)] == 0) {
          buildMoveBlocks(gs, 1);
          markMoveRange(gs, d, ROUTE_BUDGET, open);
        }
        const int mark = gs.markLayer[ix(port.row)][ix(port.col)];
        if (mark == 0) continue;
        const int points = tracePath(gs, col, row, port.col, port.row, up(gs, 29, d));
        bringIntoView(gs, col, row);
        const int steps = std::min({moveSteps(gs, d), mark + 1, points});
        // In clear weather a ship making for port hides its way behind smoke.
        if (gs.weather == CLEAR_WEATHER) setUp(gs, 51, d, 1);
        if (steps > 1) executeMove(gs, host, steps, d);
      }
    }
  }

  // The ships in port are served: repaired first, supplied once nothing is left to repair.
  for (int j = 0; j < ports; ++j) {
    if (!portOnMap(gs, j)) continue;
    const int s = shipInPort(gs, j);
    if (s < 0 || finished(gs, s) || !underControl(gs, s)) continue;
    if (up(gs, 10, s) > 0) {
      repairShip(gs, host, s);
    } else if (needsSupply(gs, s)) {
      supplyShip(gs, host, s);
    }
  }
}

void clearPortHex(gameState& gs, Host& host, int incoming, int occupant) {
  if (!validSide(gs) || !ownAfloat(gs, occupant)) return;
  const int o = occupant;
  blockEnemiesAndLand(gs);
  std::array<int, UNITS_PER_SIDE> blockers{};
  int blockerCount = 0;
  if (moveToNearestFree(gs, host, o, 0, true, &blockers, &blockerCount, incoming)) return;
  if (blockerCount == 0) return;

  bool moved = false;
  for (int i = 0; i < blockerCount && !moved; ++i) moved = stepAside(gs, host, blockers[ix(i)]);
  if (!moved) return;
  stepAside(gs, host, o);
}

}  // namespace volcane
