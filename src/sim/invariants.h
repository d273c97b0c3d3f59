// What must hold of a game's state between phases, whatever the players did: the map and
// the ships agree on where every ship is, the remaining-ships count matches the ships afloat,
// every unit value lies in its range, no ship stands on land, off the map or on another
// ship's hex, the fleet slots name their members consistently and the event log's records
// are well formed. The soak of computer-played games checks it after every phase; a test
// may check it after any step.
#pragma once

#include <string>
#include <vector>

#include "state/game_state.h"

namespace volcane {

// Every broken invariant as one readable line naming the unit, slot, hex or record (empty
// when the state is sound). The list is cut after `limit` lines, with a last line saying
// how many more there were, so a badly broken state does not flood the output.
std::vector<std::string> brokenInvariants(const gameState& gs, std::size_t limit = 50);

}  // namespace volcane
