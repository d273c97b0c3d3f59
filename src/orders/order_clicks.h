// Mouse presses on the map in every interaction mode: a ship icon DSPunit(u), a map cell
// DSPhex(n) and a port icon DSPport(k). A press on a cell or a port acts on the hex under
// the pointer (hoverCol, hoverRow), which the pointer's moves keep current.
//
// Presses that cannot lead to an order (outside the map, on a sunk ship, on an unmarked hex,
// a target out of range, while an animation or a message is pending, in a mode that takes
// no press) change nothing.
#pragma once

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

// button: 1 left, 2 right (MouseButton of map/viewport.h); other buttons do nothing.
void unitMouseDown(gameState& gs, Host& host, int u, int button);
void cellMouseDown(gameState& gs, Host& host, int n, int button);
void portMouseDown(gameState& gs, Host& host, int k, int button);

}  // namespace volcane
