// Moving one ship along a path, one hex at a time: AP, heading, smoke, both sides' view of
// the map, sighting ahead, being sighted, reaction fire from passing enemies and the stop
// question. Every move of every ship, user's or computer's, runs through executeMove.
#pragma once

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

// Moves u along the first n points of the path; answer = 1 when it sighted an enemy or
// was stopped, else 0.
void executeMove(gameState& gs, Host& host, int n, int u);

// Appends the hexes of the straight line (c1, r1) .. (c2, r2) to lineHexes.
void traceLine(gameState& gs, int c1, int r1, int c2, int r2);

}  // namespace volcane
