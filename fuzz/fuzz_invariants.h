// The game's invariants as the fuzz targets check them after every input.
//
// Damaged data is taken as stored where the game's own rules say so (a scenario may put two
// ships on one hex, or mark hexes in umap that no ship stands on), so the checks come in two
// strengths: the tables (every count, index and code the game uses to index a table is
// within it) always hold; the positions (every ship afloat stands on the map and its hex
// names it, no hex names a ship that is not there) hold from a start where they held.
#pragma once

#include <string>

#include "state/game_state.h"

namespace volcane::fuzz {

// Empty when every table-level invariant holds, otherwise what broke.
std::string checkTables(const gameState& gs);

// Empty when every ship in use and afloat stands on the map on a hex that names it, and
// every hex that names a ship holds that ship.
std::string checkPositions(const gameState& gs);

// The tables, and the positions too when `positions`: empty when all hold, otherwise what
// broke, prefixed with `when` ("after a phase of play: ...").
std::string checkGame(const gameState& gs, bool positions, const std::string& when);

}  // namespace volcane::fuzz
