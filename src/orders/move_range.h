// Movement range and paths: which hexes a ship can reach this phase (the marks the user
// clicks), and the path of single steps with headings to a chosen hex. The user's moves,
// fleet moves and the computer player's moves all use these.
#pragma once

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

// Fills blockedLayer and passLayer for the phase side; mode 0 before a range, mode 1
// before executing a move (also blocks every afloat own ship).
void buildMoveBlocks(gameState& gs, int mode);

// Marks in markLayer the hexes unit u can reach in at most p moves (the number of moves
// needed); -1 when done, 0 (nothing marked) when u cannot move at all.
int markMoveRange(gameState& gs, int u, int p);

// The path from (sc, sr) to the marked hex (tc, tr) with the ship's heading h: fills
// pathCol, pathRow, pathDir and returns the number of points including the start.
int tracePath(gameState& gs, int sc, int sr, int tc, int tr, int h);

// The user's move order of the selected ship to (col, row).
void moveSelectedTo(gameState& gs, Host& host, int col, int row);

}  // namespace volcane
