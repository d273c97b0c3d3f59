// The computer player's eyes: a contact scan collects around one ship everything its side
// knows or suspects about the enemy into nine contact lists (gameState::contactLists,
// contactCount, typeCount).
//
//   0, 1, 2  hexes the side's view holds as 4, 5 (suspected) and 6 (contact)
//   3        fire reports of the other side's last phase that the ship could see
//   4        hexes holding an afloat enemy ship that is exposed or in contact
//   5, 6, 7  the previous view's values 4, 5, 6 (not in the first turn)
//   8        recent reports of enemy ships neither exposed nor sunk, within the radius
#pragma once

#include <array>

#include "state/game_state.h"

namespace volcane {

// The order in which the computer takes the first useful list; list 3 never gives targets.
inline constexpr std::array<int, 8> CONTACT_PRIORITY{4, 8, 2, 7, 1, 6, 0, 5};

// Fills the nine lists and typeCount for ship s; rangeRows must hold the hexagon of radius r
// around s (fillRangeRows just before).
void scanContacts(gameState& gs, int s, int r);
// Radius max(main-gun range, search range): fillRangeRows, then scanContacts.
void scanAround(gameState& gs, int s);
// As scanAround with twice that radius.
void scanWide(gameState& gs, int s);

// Entries of all nine lists together.
int contactTotal(const gameState& gs);
// The lists 0, 1, 2 and 4 to 8 all empty (list 3 is only counted).
bool noUsefulContacts(const gameState& gs);

}  // namespace volcane
