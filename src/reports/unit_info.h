// The ship information window: one ship's picture, name, side, class, who controls it,
// its fleet, its state and its fighting values as numbers and bar gauges. Every opening
// copies the ship's values afresh; the window keeps nothing of its own.
#pragma once

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

// The window's bit in openWindows of a side.
constexpr int UNIT_INFO_OPEN_BIT = 1;

// Fills the information window for ship `unit` (declared with the phase cycle's links as
// showUnitInfo): copies its values, sets every label and gauge, and shows it, marking it
// open for the phase side. A unit outside the table or an empty slot leaves it unchanged.
void showUnitInfo(gameState& gs, Host& host, int unit);

// Fills the screen model only (no window shown, no bit set); showUnitInfo calls it.
void fillUnitInfo(gameState& gs, const Host& host, int unit);

// The window was closed: clears its bit for the phase side.
void closeUnitInfo(gameState& gs);

}  // namespace volcane
