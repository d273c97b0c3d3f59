// What happens to the units, the weather and the smoke when a phase begins.
#pragma once

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

// Every unit of both sides, sunk or not: action points and the costs of an attack and of
// one hex refilled (a unit moves speed - speed loss hexes at full AP), the per-phase flags
// cleared; the new phase side's units also have their hexes moved cleared and their
// position, damage, speed loss and experience logged.
void resetUnitsForPhase(gameState& gs);

// Exposure of ships that fired or were fired at wears off by the weather value; ships still
// exposed and ships on a coast watched by the enemy are reported to the enemy; contact
// marks are set from the search ranges of the previous search.
void updateExposure(gameState& gs);

// The weather of a new turn: from clear it can only turn foggy, from storm only foggy;
// scenario 6 is foggier and stormier. Logged with the turn number. Only at the start of a
// turn after the first (the caller tests it).
void changeWeather(gameState& gs);

// One phase of smoke gone in clear weather; fog and storm blow all of it away.
void decaySmoke(gameState& gs);

// The scenario whose seas are rougher.
constexpr int STORMY_SCENARIO = 6;

}  // namespace volcane
