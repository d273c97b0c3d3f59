/*
 * Answers read-only questions about fleet slots by scanning the slot table gs.fp, where parameter
 * 1 holds a slot's fleet number, parameter 2 marks a flagship or displaced slot, and parameter 3
 * holds the unit number plus one. Each side's slots run from firstSlotOfSide up to slotEndOfSide,
 * and most queries walk that range for the phase side. Through fp, out-of-range parameters and
 * slots read as 0, so bad input yields 0 instead of an out-of-bounds read.
 */
#include "units/fleet_slots.h"

#include <algorithm>

namespace volcane {

namespace {

bool validSide(int side) { return side >= 0 && side < SIDES; }

int fp(const gameState& gs, int param, int slot) {
  if (param < 0 || param >= static_cast<int>(gs.fp.size())) return 0;
  if (slot < 0 || slot >= FLEET_SLOTS) return 0;
  return gs.fp[static_cast<std::size_t>(param)][static_cast<std::size_t>(slot)];
}

}  // namespace

int firstSlotOfSide(int side) { return side * UNITS_PER_SIDE; }

int slotEndOfSide(const gameState& gs, int side) {
  if (!validSide(side)) return 0;
  // The clamp keeps a negative or oversized unitCount from stretching the range into the next
  // side's slots; a count of 60 ends at first + UNITS_PER_SIDE.
  const int count = std::clamp<int>(gs.unitCount[static_cast<std::size_t>(side)], 0, UNITS_PER_SIDE);
  return firstSlotOfSide(side) + count;
}

// An empty slot stores 0 and so gives -1, as does a slot off the table.
int slotUnit(const gameState& gs, int slot) { return fp(gs, 3, slot) - 1; }

int fleetCount(const gameState& gs, int side) {
  if (!validSide(side)) return 0;
  int n = 0;
  for (int s = firstSlotOfSide(side); s < slotEndOfSide(gs, side); ++s)
    if (fp(gs, 2, s) == FLEET_SLOT_FLAGSHIP) ++n;
  return n;
}

int fleetSize(const gameState& gs, int f) {
  const int side = gs.phaseSide;
  if (!validSide(side)) return 0;
  int n = 0;
  for (int s = firstSlotOfSide(side); s < slotEndOfSide(gs, side); ++s)
    if (fp(gs, 1, s) == f) ++n;
  return n;
}

int fleetOfUnit(const gameState& gs, int u) {
  const int side = gs.phaseSide;
  if (!validSide(side) || !isUnitSlot(u)) return 0;  // u + 1 = 0 would find an empty slot
  int fleet = 0;
  for (int s = firstSlotOfSide(side); s < slotEndOfSide(gs, side); ++s) {
    // Slots run in fleet order, so the last flagship seen before u's slot heads u's fleet; fleet
    // stays 0 when u comes before any flagship.
    if (fp(gs, 2, s) == FLEET_SLOT_FLAGSHIP) fleet = fp(gs, 1, s);
    if (fp(gs, 3, s) == u + 1) return fleet;
  }
  return 0;
}

namespace {
int findSlot(const gameState& gs, int u) {
  if (!isUnitSlot(u)) return -1;
  // The search uses the unit's own side from up[3], not the phase side.
  const int side = gs.up[3][static_cast<std::size_t>(u)];
  if (!validSide(side)) return -1;
  for (int s = firstSlotOfSide(side); s < slotEndOfSide(gs, side); ++s)
    if (fp(gs, 3, s) == u + 1) return s;
  return -1;
}
}  // namespace

// std::max turns a miss (-1) into slot 0.
int slotOfUnit(const gameState& gs, int u) { return std::max(findSlot(gs, u), 0); }

bool unitHasSlot(const gameState& gs, int u) { return findSlot(gs, u) >= 0; }

int fleetAfloat(const gameState& gs, int f) {
  const int side = gs.phaseSide;
  if (!validSide(side)) return 0;
  int n = 0;
  for (int s = firstSlotOfSide(side); s < slotEndOfSide(gs, side); ++s) {
    if (fp(gs, 1, s) != f) continue;
    const int u = slotUnit(gs, s);
    // A ship counts as afloat here only when up[12] is 0.
    if (isUnitSlot(u) && gs.up[12][static_cast<std::size_t>(u)] == 0) ++n;
  }
  return n;
}

int flagshipSlot(const gameState& gs, int f) {
  const int side = gs.phaseSide;
  if (!validSide(side)) return 0;
  const int first = firstSlotOfSide(side);
  // Searching backward returns the highest flagship slot of f when several match; the lowest
  // displaced slot is taken only when none does.
  for (int s = slotEndOfSide(gs, side) - 1; s >= first; --s)
    if (fp(gs, 1, s) == f && fp(gs, 2, s) == FLEET_SLOT_FLAGSHIP) return s;
  for (int s = first; s < slotEndOfSide(gs, side); ++s)
    if (fp(gs, 1, s) == f && fp(gs, 2, s) == FLEET_SLOT_DISPLACED) return s;
  return 0;
}

}  // namespace volcane
