// Movement range and paths: which hexes a ship can reach this phase (the marks the user
// clicks), and the path of single steps with headings to a chosen hex. The user's moves,
// fleet moves and the computer player's moves all use these.
#pragma once

#include <span>

#include "state/game_state.h"

namespace volcane {

// Fills blockedLayer and passLayer for the phase side; mode 0 before a range, mode 1
// before executing a move (also blocks every afloat own ship).
void buildMoveBlocks(gameState& gs, int mode);

// Marks in markLayer the hexes unit u can reach in at most p moves (the number of moves
// needed); -1 when done, 0 (nothing marked) when u cannot move at all.
int markMoveRange(gameState& gs, int u, int p);
// The same range, with the listed hexes open although their map code is fixed terrain (a
// port the computer routes a ship to: it may be marked and a path may end on it). A ship
// standing there still closes the hex when blockedLayer is set. Every other hex of code 3
// or 7 stays closed; the user's move order never opens any.
int markMoveRange(gameState& gs, int u, int p, std::span<const HexEntry> openHexes);

// The path from (sc, sr) to the marked hex (tc, tr) with the ship's heading h: fills
// pathCol, pathRow, pathDir and returns the number of points including the start.
// A target without a mark, or one too far for the path lists, gives no path (0).
int tracePath(gameState& gs, int sc, int sr, int tc, int tr, int h);

// ---- Small questions about ships and hexes, shared by the movement code ----------------------

// The ship standing on (col, row): the unit whose number + 1 umap holds there when that
// names a slot in use; -1 for none, off the map, or a value naming no ship.
// (Both are asked for every neighbour of every ship by the computer player: inline.)
inline int shipOn(const gameState& gs, int col, int row) {
  if (!onMap(col, row)) return -1;
  const int u = gs.umap[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] - 1;
  if (!isUnitSlot(u) || gs.up[2][static_cast<std::size_t>(u)] <= 0) return -1;
  return u;
}
// A slot in use whose ship is not sunk.
inline bool shipAfloat(const gameState& gs, int u) {
  if (!isUnitSlot(u)) return false;
  const auto c = static_cast<std::size_t>(u);
  return gs.up[2][c] > 0 && gs.up[12][c] == 0;
}
// Out of action: damage at least half the durability.
bool shipOutOfAction(const gameState& gs, int u);
// The direction 0..5 of the step from (c1, r1) to its neighbour (c2, r2); -1 when the two
// hexes are not neighbours.
int neighbourDirection(int c1, int r1, int c2, int r2);

}  // namespace volcane
