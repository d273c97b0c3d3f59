// Moving one ship along a path, one hex at a time: AP, heading, smoke, both sides' view of
// the map, sighting ahead, being sighted, reaction fire from passing enemies and the stop
// question. Every move of every ship, user's or computer's, runs through executeMove.
#pragma once

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

constexpr const char* MOVE_SOUND = "billow2.wav";
constexpr const char* MOVE_STOP_QUESTION = "敵艦です。移動を続行しますか？";
constexpr int MOVE_STOP_KIND = 5;  // "継 続" / "中 断"

// Moves u along the first n points of the path; answer = 1 when it sighted an enemy or
// was stopped, else 0.
//
// A path is cut before its first break, with a beep for every break: a step to a hex that
// is not a neighbour of the one before (a jump), or a point off the map.
void executeMove(gameState& gs, Host& host, int n, int u);

// Appends the hexes of the straight line (c1, r1) .. (c2, r2) to lineHexes.
void traceLine(gameState& gs, int c1, int r1, int c2, int r2);

}  // namespace volcane
