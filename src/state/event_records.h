// Kinds of the event log records (kind, a, b, c) that logEvent appends. The battle record
// replays them in order; an attack writes its 2, 3 or 13 record, then 18 when it reaches a
// ship, 7 when the ship is damaged and 8 when it sinks; every phase begins with 9, then 16
// and the 10/11 + 20 pairs of the side's ships.
#pragma once

namespace volcane {

enum EventKind : int {
  EVENT_MOVE = 1,              // unit, column, row: a moving ship enters a hex
  EVENT_MAIN_ATTACK = 2,       // attacker, target column, target row
  EVENT_TORPEDO_ATTACK = 3,    // attacker, target column, target row
  EVENT_SUPPLY = 4,            // unit, column, row: takes on supplies
  EVENT_PORT_REPAIR = 5,       // unit, column, row: repaired in port
  EVENT_DAMAGE = 7,            // target, damage points dealt, 0
  EVENT_SUNK = 8,              // unit, column, row: sunk by an attack
  EVENT_PHASE = 9,             // phase number, 0, 0
  EVENT_START_AFLOAT = 10,     // unit, column, row: start position of a ship afloat
  EVENT_START_SUNK = 11,       // unit, column, row: as 10, for a sunk ship
  EVENT_SECONDARY_ATTACK = 13, // attacker, target column, target row
  EVENT_WEATHER = 16,          // phase number (phase start) or turn number (new turn), weather, 0
  EVENT_SCUTTLED = 17,         // unit, column, row
  EVENT_REACHED = 18,          // target, attacker's up[13] + up[37], 0
  EVENT_EMERGENCY_REPAIR = 19, // unit, column, row
  EVENT_SHIP_STATE = 20,       // up[10], up[11], up[28] of the ship of the 10 or 11 before
};

// Kinds the battle record can print though no rule appends them: reaction and return fire
// are logged as ordinary attacks.
enum EventKindReserved : int {
  EVENT_REACTION_MAIN = 6,
  EVENT_RETURN_MAIN = 12,
  EVENT_REACTION_SECONDARY = 14,
  EVENT_RETURN_SECONDARY = 15,
};

}  // namespace volcane
