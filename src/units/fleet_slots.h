// Fleet slots: which fleet a ship is in, which slot heads a fleet, how many ships a fleet
// has. Slots mirror unit slots (side s owns s*51 .. s*51 + unitCount[s] - 1); a fleet is a
// run of consecutive slots starting with its flagship slot (fp[2] = 0), and the fleets of a
// side are numbered 1, 2, ... in slot order.
//
// Procedures without a side argument work on the phase side's slots.
#pragma once

#include "state/game_state.h"

namespace volcane {

// fp[2] of a slot: heads a fleet, or received a sunk flagship at a succession.
constexpr int FLEET_SLOT_FLAGSHIP = 0;
constexpr int FLEET_SLOT_DISPLACED = 255;

// fp[3][slot] - 1: the unit in the slot (-1 when the slot holds none).
int slotUnit(const gameState& gs, int slot);
// Number of the side's slots that head a fleet.
int fleetCount(const gameState& gs, int side);
// Number of the phase side's slots of fleet f.
int fleetSize(const gameState& gs, int f);
// The fleet number of unit u among the phase side's slots; 0 when u is in none.
int fleetOfUnit(const gameState& gs, int u);
// The slot of u's side holding u; 0 when none (also a valid slot number: callers that may
// pass a unit in no slot test with unitHasSlot first).
int slotOfUnit(const gameState& gs, int u);
bool unitHasSlot(const gameState& gs, int u);
// Number of the phase side's slots of fleet f whose ship is afloat.
int fleetAfloat(const gameState& gs, int f);
// The phase side's slot heading fleet f (last to first), else the lowest displaced slot of
// f, else 0.
int flagshipSlot(const gameState& gs, int f);

// The slots of side s: s*51 .. s*51 + unitCount[s] - 1 (unitCount clamped to 0..51).
int firstSlotOfSide(int side);
int slotEndOfSide(const gameState& gs, int side);  // one past the last

}  // namespace volcane
