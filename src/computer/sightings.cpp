#include "computer/sightings.h"

#include "units/fleet_slots.h"
#include "units/fleets.h"

namespace volcane {

namespace {

constexpr int MISSION_HUNT = 5;
constexpr int ORDER_MOVE_TO = 1;   // the fleet order that sails to the target point
constexpr int ORDER_PATROLLING = 2;
constexpr int SCOUT_CLASSES = 6;   // classes from here on are scouting groups

i16& fpAt(gameState& gs, int param, int slot) {
  return gs.fp[static_cast<std::size_t>(param)][static_cast<std::size_t>(slot)];
}

int at(const gameState& gs, int param, int u) {
  return gs.up[static_cast<std::size_t>(param)][static_cast<std::size_t>(u)];
}

// The phase side's slot heading fleet f, or -1 when the fleet has none on that side.
int fleetSlot(const gameState& gs, int f) {
  const int slot = flagshipSlot(gs, f);
  if (slot < firstSlotOfSide(gs.phaseSide) || slot >= slotEndOfSide(gs, gs.phaseSide)) return -1;
  if (gs.fp[1][static_cast<std::size_t>(slot)] != f) return -1;
  return slot;
}

// The fleet class that hunts a ship of this type: 1 the capital ships, 2 heavy cruisers,
// 3 everything lighter; 0 for a type outside the table.
int hunterClass(int type) {
  if (type == 7 || type == 8) return 1;
  if (type == 6) return 2;
  if (type >= 0 && type <= 5) return 3;
  return 0;
}

// Sends the fleet of `slot` hunting toward (col, row), dropping its previous order.
void sendHunting(gameState& gs, int slot, int col, int row) {
  fpAt(gs, 5, slot) = MISSION_HUNT;
  fpAt(gs, 6, slot) = ORDER_MOVE_TO;
  fpAt(gs, 7, slot) = 0;
  fpAt(gs, 8, slot) = to16(col);
  fpAt(gs, 9, slot) = to16(row);
}

// The first computer fleet free to be drawn into hunting (missions 0 and 1, a fighting
// group, an order below refit) with fleet class `wanted` when that is not 0; else -1.
int freeHunter(const gameState& gs, int wanted) {
  const int fleets = fleetCount(gs, gs.phaseSide);
  for (int f = 1; f <= fleets; ++f) {
    const int slot = fleetSlot(gs, f);
    if (slot < 0) continue;
    const auto S = static_cast<std::size_t>(slot);
    const int cls = gs.fp[4][S];
    if (gs.fp[0][S] > 0 && gs.fp[5][S] < 2 && cls < SCOUT_CLASSES && gs.fp[6][S] < 6 &&
        (wanted == 0 || cls == wanted))
      return slot;
  }
  return -1;
}

void huntPriorityTarget(gameState& gs, int e, int col, int row) {
  const int fleets = fleetCount(gs, gs.phaseSide);
  for (int f = 1; f <= fleets; ++f) {
    const int slot = fleetSlot(gs, f);
    if (slot < 0) continue;
    const auto S = static_cast<std::size_t>(slot);
    if (gs.fp[0][S] <= 0 || gs.fp[2][S] != FLEET_SLOT_FLAGSHIP) continue;
    const int order = gs.fp[6][S];
    if (order == ORDER_PATROLLING || order > 5 || gs.fp[4][S] >= 5) continue;
    pushFleetOrder(gs, slot);
    fpAt(gs, 5, slot) = MISSION_HUNT;
    fpAt(gs, 6, slot) = ORDER_MOVE_TO;
    fpAt(gs, 8, slot) = to16(col);
    fpAt(gs, 9, slot) = to16(row);
    fpAt(gs, 19, slot) = to16(e + 1);
    fpAt(gs, 20, slot) = to16(col);
    fpAt(gs, 21, slot) = to16(row);
  }
}

void followReport(gameState& gs, int e, int col, int row) {
  bool hunted = false;
  for (int slot = firstSlotOfSide(gs.phaseSide); slot < slotEndOfSide(gs, gs.phaseSide); ++slot) {
    const auto S = static_cast<std::size_t>(slot);
    if (gs.fp[19][S] != e + 1 || gs.fp[2][S] != FLEET_SLOT_FLAGSHIP || gs.fp[6][S] > 4) continue;
    hunted = true;
    fpAt(gs, 8, slot) = to16(col);
    fpAt(gs, 9, slot) = to16(row);
    fpAt(gs, 20, slot) = to16(col);
    fpAt(gs, 21, slot) = to16(row);
  }
  if (hunted) return;

  const int wanted = hunterClass(at(gs, 31, e));
  if (wanted == 0) return;
  const int slot = freeHunter(gs, wanted);
  if (slot < 0) return;
  sendHunting(gs, slot, col, row);
  fpAt(gs, 19, slot) = to16(e + 1);
  fpAt(gs, 20, slot) = to16(col);
  fpAt(gs, 21, slot) = to16(row);
}

}  // namespace

void respondToSightings(gameState& gs) {
  if (gs.phaseSide < 0 || gs.phaseSide >= SIDES || gs.fp.size() < FLEET_PARAMS) return;
  const auto side = static_cast<std::size_t>(gs.phaseSide);
  const int oldest = gs.phaseNo() - 2;

  for (int k = 0; k < NEWS_ENTRIES; ++k) {
    const auto K = static_cast<std::size_t>(k);
    const int e = gs.unitNews[0][K][side] - 1;
    if (e < 0) break;  // the first free entry ends the list
    if (!isUnitSlot(e) || at(gs, 12, e) >= 1 || gs.unitNews[1][K][side] < oldest) continue;
    const int col = gs.unitNews[2][K][side], row = gs.unitNews[3][K][side];
    if (!onMap(col, row)) continue;
    if (gs.priorityTarget[side] == e + 1) huntPriorityTarget(gs, e, col, row);
    else followReport(gs, e, col, row);
  }

  // A ship lost in the last turn draws a free fleet to where it went down.
  for (int u = firstSlotOfSide(gs.phaseSide); u < slotEndOfSide(gs, gs.phaseSide); ++u) {
    if (at(gs, 12, u) < 1 || at(gs, 38, u) < gs.turnNo - 1) continue;
    const int col = at(gs, 0, u), row = at(gs, 1, u);
    if (!onMap(col, row)) continue;
    const int slot = freeHunter(gs, 0);
    if (slot >= 0) sendHunting(gs, slot, col, row);
  }
}

}  // namespace volcane
