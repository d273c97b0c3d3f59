#include "map/hex_geometry.h"

#include <cstdlib>
#include <utility>

namespace volcane {

namespace {

// Column change of one step in each direction, for an even row and for an odd row, and the
// row change. Odd rows are shifted right, so the diagonal steps of an odd row lean right.
constexpr int STEP_COL[2][6] = {{-1, 0, 1, 0, -1, -1}, {0, 1, 1, 1, 0, -1}};
constexpr int STEP_ROW[6] = {-1, -1, 0, 1, 1, 0};

// The number of even rows from `first` to `last` (none when last < first), negative rows too:
// halving rounds down with the arithmetic shift.
int evenRows(int first, int last) { return last < first ? 0 : (last >> 1) - ((first - 1) >> 1); }

void store(HexEntry& entry, int col, int row) {
  entry.col = to16(col);
  entry.row = to16(row);
}

}  // namespace

void stepHex(int& col, int& row, int dir) {
  dir %= 6;
  if (dir < 0) dir += 6;
  col += STEP_COL[rowParity(row)][dir];
  row += STEP_ROW[dir];
}

void fillNeighbours(gameState& gs, int col, int row) {
  for (int dir = 0; dir < 6; ++dir) {
    int c = col, r = row;
    stepHex(c, r, dir);
    store(gs.neighbourTable[dir], c, r);
  }
}

void fillSecondRing(gameState& gs, int col, int row) {
  const int p = rowParity(row);
  const int ring[12][2] = {
      {col - 1, row - 2},     {col, row - 2},         {col + 1, row - 2},
      {col + p + 1, row - 1}, {col + 2, row},         {col + p + 1, row + 1},
      {col + 1, row + 2},     {col, row + 2},         {col - 1, row + 2},
      {col + p - 2, row + 1}, {col - 2, row},         {col + p - 2, row - 1},
  };
  for (int i = 0; i < 12; ++i) store(gs.neighbourTable[6 + i], ring[i][0], ring[i][1]);
}

int fillRangeRows(gameState& gs, int col, int row, int r) {
  if (r < 0) return -1;
  if (r > MAX_RANGE_RADIUS) r = MAX_RANGE_RADIUS;

  // Corners: r steps from the centre in each of the six directions. A diagonal step up or
  // down moves one column left from an even row (left-hand directions) or one column right
  // from an odd row (right-hand directions), so a corner lies as many columns over as the
  // rows stepped from hold even or odd rows.
  const int evenAbove = evenRows(row - r + 1, row), evenBelow = evenRows(row, row + r - 1);
  const int cornerCol[6] = {col - evenAbove, col + (r - evenAbove), col + r,
                            col + (r - evenBelow), col - evenBelow, col - r};
  const int cornerRow[6] = {row - r, row - r, row, row + r, row + r, row};
  for (int dir = 0; dir < 6; ++dir) store(gs.neighbourTable[dir], cornerCol[dir], cornerRow[dir]);

  auto put = [&gs](int k, int left, int y, int right, int count) {
    auto& line = gs.rangeRows[k];
    line[0] = to16(left);
    line[1] = to16(y);
    line[2] = to16(right);
    line[3] = to16(y);
    line[4] = to16(count);
  };

  // Upper half, from the top edge (between corners 0 and 1) down to the row above the
  // centre; the hexagon widens by one hex per row.
  int left = cornerCol[0], right = cornerCol[1], y = row - r;
  for (int k = 0; k < r; ++k) {
    put(k, left, y, right, r + 1 + k);
    ++y;
    if (rowParity(y) == 1) --left;       // entering an odd row: the left edge leans out
    if (rowParity(y - 1) == 1) ++right;  // leaving an odd row: the right edge leans out
  }

  // Lower half, from the centre row (corners 5 and 2) down to the bottom edge; the
  // hexagon narrows by one hex per row.
  left = col - r;
  right = col + r;
  y = row;
  for (int g = 0; g <= r; ++g) {
    put(r + g, left, y, right, 2 * r + 1 - g);
    if (rowParity(y) == 1) ++left;  // leaving an odd row: the left edge leans in
    ++y;
    if (rowParity(y) == 1) --right;  // entering an odd row: the right edge leans in
  }
  return r;
}

}  // namespace volcane
