#include "units/fleets.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "map/hex_geometry.h"
#include "text/number_format.h"
#include "units/fleet_slots.h"
#include "units/move_range.h"

namespace volcane {

namespace {

bool validSlot(int slot) { return slot >= 0 && slot < FLEET_SLOTS; }

int fpAt(const gameState& gs, int param, int slot) {
  if (param < 0 || param >= static_cast<int>(gs.fp.size()) || !validSlot(slot)) return 0;
  return gs.fp[static_cast<std::size_t>(param)][static_cast<std::size_t>(slot)];
}

void setFp(gameState& gs, int param, int slot, int value) {
  if (param < 0 || !validSlot(slot)) return;
  ensureFleetParams(gs, param + 1);
  gs.fp[static_cast<std::size_t>(param)][static_cast<std::size_t>(slot)] = to16(value);
}

int upAt(const gameState& gs, int param, int u) {
  return gs.up[static_cast<std::size_t>(param)][static_cast<std::size_t>(u)];
}

bool afloat(const gameState& gs, int u) { return isUnitSlot(u) && upAt(gs, 12, u) == 0; }
bool fit(const gameState& gs, int u) {
  return afloat(gs, u) && upAt(gs, 10, u) * 2 < upAt(gs, 7, u);
}

// One past the phase side's last slot.
int phaseSlotEnd(const gameState& gs) { return slotEndOfSide(gs, gs.phaseSide); }

// The phase side's slot heading fleet f; -1 when the side has no such fleet (the slot
// procedures answer 0 then, which may be another side's slot).
int phaseFlagshipSlot(const gameState& gs, int f) {
  const int b = flagshipSlot(gs, f);
  const int first = firstSlotOfSide(gs.phaseSide == 1 ? 1 : 0);
  if (b < first || b >= phaseSlotEnd(gs) || fpAt(gs, 1, b) != f) return -1;
  return b;
}

// Less than half of a fleet total left; a total of 0 (unarmed ships, totals never
// computed) gives no percentage and no withdrawal.
bool belowHalf(int left, int total) { return total != 0 && left * 100 / total < 50; }

// The heading's angle in radians, as the formation rules use it.
constexpr std::array<double, 6> HEADING_RADIANS = {
    2.0245819323135557,  // 0
    1.1170107212764444,  // 1
    0.0,                 // 2
    5.166174585903556,   // 3
    4.2586033748664445,  // 4
    3.1415926535900005,  // 5
};

int sign(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

}  // namespace

void succeedFlagships(gameState& gs) {
  const int fleets = fleetCount(gs, gs.phaseSide);
  for (int f = 1; f <= fleets; ++f) succeedFlagship(gs, f);
}

int succeedFlagship(gameState& gs, int f) {
  const int b = phaseFlagshipSlot(gs, f);
  if (b < 0) return NO;
  const int z = fleetSize(gs, f);
  const int g = slotUnit(gs, b);
  if (fit(gs, g) && upAt(gs, 18, g) >= 1) return NO;

  const int end = std::min(b + z, phaseSlotEnd(gs));
  int chosen = -1;
  for (int j = b + 1; j < end && chosen < 0; ++j)
    if (fpAt(gs, 1, j) == f && fit(gs, slotUnit(gs, j))) chosen = j;
  for (int j = b + 1; j < end && chosen < 0; ++j)
    if (fpAt(gs, 1, j) == f && afloat(gs, slotUnit(gs, j))) chosen = j;

  int result = NO;
  if (chosen >= 0) {
    const int old = fpAt(gs, 3, b);
    setFp(gs, 3, b, fpAt(gs, 3, chosen));
    setFp(gs, 3, chosen, old);
    if (isUnitSlot(g) && upAt(gs, 12, g) == 1) {
      setFp(gs, 2, chosen, FLEET_SLOT_DISPLACED);
      setFp(gs, 28, b, fpAt(gs, 28, b) - 1);
    }
    result = YES;
  }

  if (belowHalf(fpAt(gs, 16, b), fpAt(gs, 17, b))) withdrawFleet(gs, f);
  if (belowHalf(fpAt(gs, 14, b), fpAt(gs, 15, b))) withdrawFleet(gs, f);
  return result;
}

void withdrawFleet(gameState& gs, int f) {
  const int b = phaseFlagshipSlot(gs, f);
  if (b < 0) return;
  if (!(fpAt(gs, 6, b) < ORDER_REFIT && fpAt(gs, 4, b) < 5)) return;
  pushFleetOrder(gs, b);
  setFp(gs, 7, b, fpAt(gs, 6, b));
  setFp(gs, 6, b, ORDER_REFIT);

  // Another computer fleet of the same class, free of orders, takes over the mission.
  const int fleets = fleetCount(gs, gs.phaseSide);
  for (int i = 1; i <= fleets; ++i) {
    const int c = phaseFlagshipSlot(gs, i);
    if (c < 0) continue;
    if (fpAt(gs, 0, c) == 1 && fpAt(gs, 4, c) == fpAt(gs, 4, b) && fpAt(gs, 5, c) < 2 &&
        fpAt(gs, 6, c) == 0) {
      for (int p : {5, 8, 9, 10, 11, 19, 20, 21}) setFp(gs, p, c, fpAt(gs, p, b));
      break;
    }
  }
}

// The order stack lies in parameters 32 .. 49 of the flagship slot, the last ones a saved
// game keeps; when it is full the oldest entry gives way, so a fleet that is sent the same
// way phase after phase never loses its recent orders to a save and a load.
constexpr int ORDER_STACK_FIRST = 32;
constexpr int ORDER_STACK_ROOM = FLEET_PARAMS - ORDER_STACK_FIRST;  // 18 entries

void pushFleetOrder(gameState& gs, int slot) {
  if (!validSlot(slot)) return;
  if (fpAt(gs, 7, slot) != 0) {
    int depth = std::clamp(fpAt(gs, 31, slot), 0, ORDER_STACK_ROOM);
    if (depth == ORDER_STACK_ROOM) {
      for (int k = 1; k < ORDER_STACK_ROOM; ++k)
        setFp(gs, ORDER_STACK_FIRST + k - 1, slot, fpAt(gs, ORDER_STACK_FIRST + k, slot));
      --depth;
    }
    setFp(gs, ORDER_STACK_FIRST + depth, slot, fpAt(gs, 7, slot));
    setFp(gs, 31, slot, depth + 1);
  }
  setFp(gs, 7, slot, fpAt(gs, 6, slot));
}

void popFleetOrder(gameState& gs, int slot) {
  if (!validSlot(slot)) return;
  setFp(gs, 6, slot, fpAt(gs, 7, slot));
  // A depth beyond the stack's room (damaged data) counts as a full stack.
  const int depth = std::min(fpAt(gs, 31, slot), ORDER_STACK_ROOM);
  if (depth > 0) {
    setFp(gs, 7, slot, fpAt(gs, ORDER_STACK_FIRST + depth - 1, slot));
    setFp(gs, 31, slot, depth - 1);
  } else {
    setFp(gs, 7, slot, 0);
    setFp(gs, 31, slot, 0);
  }
}

HexPoint stationPoint(gameState& gs, int slot, int baseCol, int baseRow, int dx, int dy, int h) {
  dx = std::clamp(dx, -100, 100);
  dy = std::clamp(dy, -100, 100);
  const double a = HEADING_RADIANS[static_cast<std::size_t>(((h % 6) + 6) % 6)];
  const int p = nearest(-(dx * 200 * std::sin(a) + dy * 200 * std::cos(a)));
  const int q = nearest(dx * 200 * std::cos(a) - dy * 200 * std::sin(a));
  const int r = nearest(p / 5.0 + sign(p) * 20) / 40;
  const double g = q / 5.0;
  int c;
  if (rowParity(r) == 0) {
    c = nearest(g + sign(q) * 20) / 40;
  } else if (rowParity(baseRow) == 0) {
    c = nearest(g - 20 + sign(g - 20) * 20) / 40;
  } else {
    c = nearest(g + 20 + sign(g + 20) * 20) / 40;
  }
  const HexPoint point{std::clamp(baseCol + c, 0, MAX_COL), std::clamp(baseRow + r, 0, MAX_ROW)};
  setFp(gs, 8, slot, point.col);
  setFp(gs, 9, slot, point.row);
  return point;
}

bool setFleetControl(gameState& gs, bool computer) {
  const int u = gs.selUnit;
  if (!unitHasSlot(gs, u)) return false;
  const int s = slotOfUnit(gs, u), f = fleetOfUnit(gs, u), z = fleetSize(gs, f);
  const int value = computer ? 1 : 0;
  const int end = std::min(s + z, slotEndOfSide(gs, upAt(gs, 3, u)));
  for (int i = s; i < end; ++i) {
    if (fpAt(gs, 1, i) != f) continue;
    setFp(gs, 0, i, value);
    const int m = slotUnit(gs, i);
    if (isUnitSlot(m)) {
      gs.up[26][static_cast<std::size_t>(m)] = to16(value);
      gs.up[27][static_cast<std::size_t>(m)] = to16(value);
    }
  }
  gs.uiMode = UI_IDLE;
  return true;
}

}  // namespace volcane
