// Hex geometry of the map: neighbours, the second ring, distances and the rows of the
// hexagon of all hexes within a radius.
//
// A hex is written (col, row). Hexes stand in horizontal rows; every odd row is shifted
// half a hex to the right of the even rows. Directions are numbered 0..5 clockwise from the
// upper left: 0 upper left, 1 upper right, 2 right, 3 lower right, 4 lower left, 5 left.
//
// The filling routines write the shared working tables of the game state
// (`neighbourTable`, `rangeRows`); the caller reads them right after the call. Entries may
// lie off the map (negative or past the last row or column): every caller checks bounds.
#pragma once

#include "state/game_state.h"

namespace volcane {

// Largest radius whose hexagon (2r + 1 rows) fits the RANGE_ROWS rows of `rangeRows`.
constexpr int MAX_RANGE_RADIUS = (RANGE_ROWS - 1) / 2;  // 53

// Parity of a row, 0 or 1, also for negative rows (walks near the top edge pass through
// them; the C++ remainder would give -1 there).
constexpr int rowParity(int row) { return row & 1; }

// One step from (col, row) in direction dir (0..5; other values are taken modulo 6).
void stepHex(int& col, int& row, int dir);

// Distance in hex steps between two hexes; symmetric; any hexes, on or off the map.
// Coordinates are the 16-bit values of the tables.
//
// In skewed coordinates, where a hex's neighbours below it are (q, r + 1) and (q - 1, r + 1),
// the distance is the larger of the three coordinate differences. An odd row is shifted
// right, so q is the column less the rows above it halved; rows are even after the parity
// is taken off, so the halving is exact for negative rows too.
constexpr int hexDistance(int col1, int row1, int col2, int row2) {
  const int q1 = col1 - (row1 - rowParity(row1)) / 2;
  const int q2 = col2 - (row2 - rowParity(row2)) / 2;
  const int dq = q2 - q1, dr = row2 - row1;
  const auto abs = [](int v) { return v < 0 ? -v : v; };
  return (abs(dq) + abs(dr) + abs(dq + dr)) / 2;
}

// neighbourTable[0..5] = the six neighbours of (col, row), by direction.
void fillNeighbours(gameState& gs, int col, int row);

// neighbourTable[6..17] = the twelve hexes at distance two, in the fixed order: the three
// above-above from left to right, then clockwise round to the upper left.
void fillSecondRing(gameState& gs, int col, int row);

// Fills rangeRows[0..2r] with the rows of the hexagon of hexes within r of (col, row)
// (leftCol, row, rightCol, row, count) and neighbourTable[0..5] with its six corners.
//
// The table holds 2 * MAX_RANGE_RADIUS + 1 rows, so a larger radius is lowered to
// MAX_RANGE_RADIUS (53 reaches every row of the map from any hex, though not every far
// corner of it); a negative radius describes no hex and leaves both tables untouched.
// Returns the radius actually filled, -1 for none: callers walk rows 0..2 * that value.
int fillRangeRows(gameState& gs, int col, int row, int r);

// Visits every on-map hex of the rows left in rangeRows by a fillRangeRows call that
// returned `filledRadius`, row by row from the top, left to right: visit(col, row).
template <typename Visit>
void visitRangeRows(const gameState& gs, int filledRadius, Visit&& visit) {
  if (filledRadius > MAX_RANGE_RADIUS) filledRadius = MAX_RANGE_RADIUS;
  for (int k = 0; k <= 2 * filledRadius; ++k) {
    const auto& line = gs.rangeRows[k];
    const int y = line[1];
    if (y < 0 || y > MAX_ROW) continue;
    int first = line[0];
    int last = first + line[4] - 1;
    if (first < 0) first = 0;
    if (last > MAX_COL) last = MAX_COL;
    for (int x = first; x <= last; ++x) visit(x, y);
  }
}

// Fills rangeRows for (col, row, r) and visits every on-map hex within distance r of
// (col, row), the centre included. Returns the radius filled (see fillRangeRows).
template <typename Visit>
int forEachHexWithin(gameState& gs, int col, int row, int r, Visit&& visit) {
  const int filled = fillRangeRows(gs, col, row, r);
  visitRangeRows(gs, filled, visit);
  return filled;
}

}  // namespace volcane
