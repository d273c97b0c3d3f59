#include "units/move_range.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "map/hex_geometry.h"
#include "map/search.h"

namespace volcane {

namespace {

// The map code of a hex: layer 0 of hexmap, where fixed terrain (3, 7) never changes.
bool fixedHex(const gameState& gs, int col, int row) {
  return fixedTerrain(gs.hexmap[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)][0]);
}

// Fixed terrain that a range may not enter: every hex of code 3 or 7 but the listed ones.
bool closedTerrain(const gameState& gs, int col, int row, std::span<const HexEntry> open) {
  if (!fixedHex(gs, col, row)) return false;
  return std::none_of(open.begin(), open.end(),
                      [&](const HexEntry& h) { return h.col == col && h.row == row; });
}

int unitsOfSide(const gameState& gs, int side) {
  return std::clamp<int>(gs.unitCount[static_cast<std::size_t>(side)], 0, UNITS_PER_SIDE);
}

i16& at(MapLayer& layer, int col, int row) {
  return layer[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

// The afloat ships of one side, in unit order.
template <typename Visit>
void forEachShipOfSide(const gameState& gs, int side, Visit&& visit) {
  for (int k = 0; k < unitsOfSide(gs, side); ++k) {
    const int u = side * UNITS_PER_SIDE + k;
    if (shipAfloat(gs, u)) visit(u);
  }
}

// The fill works on tables of the map with a border one hex wide round it, so that the
// neighbours of an edge hex need no bounds tests: hex (col, row) is entry
// (row + 1) * PADDED_WIDTH + col + 1, and the rows above and below are PADDED_WIDTH away.
constexpr int PADDED_WIDTH = MAP_COLS + 2;
constexpr std::size_t PADDED_HEXES = static_cast<std::size_t>(PADDED_WIDTH * (MAP_ROWS + 2));

// (col, row) lies on the map or in the border round it.
bool inPadded(int col, int row) { return col >= -1 && col <= MAP_COLS && row >= -1 && row <= MAP_ROWS; }
int paddedIndex(int col, int row) { return (row + 1) * PADDED_WIDTH + col + 1; }

// One entry of the seed queue: a column to walk from (col, row) up (dir -1) or down (+1),
// reached with `cost` moves.
struct Seed {
  int col, row, cost, dir;
};

// The scan-line fill of a move range. Each seed walks its column row by row away from the
// ship; on every row it scans left and right while the cost grows by at most one per hex,
// marking the diagonal neighbours ahead, and leaves new seeds where a shadow of closed
// hexes ends, so that the fill turns round land and blocked ships.
//
// What the fill asks of a hex is worked out once per range: whether it is closed for
// entering (off the map, fixed terrain not opened, or a ship on a blocked hex) and whether
// the ship stands there. The marks are filled in a bordered copy of markLayer, which also
// holds those answers as negative marks (CLOSED, SHIP), so that a probe reads one table: a
// closed hex never has a mark, and the ship's own hex never gets one.
//
// Every mark is the length of a walk from the ship, so the fill never looks further from the
// ship than one hex past its range (two for a range below one, whose first seeds still scan):
// the hexes are worked out within that reach only, and all others are left closed.
class RangeFill {
 public:
  RangeFill(gameState& gs, int startCol, int startRow, int p, std::span<const HexEntry> open)
      : gs_(gs), startCol_(startCol), startRow_(startRow), p_(p) {
    const int reach = std::max(p, 1) + 1;
    firstRow_ = std::max(startRow - reach, 0);
    lastRow_ = std::min(startRow + reach, MAX_ROW);
    firstCol_ = std::max(startCol - reach, 0);
    lastCol_ = std::min(startCol + reach, MAX_COL);
    queue_.reserve(QUEUE_ROOM);
    pending_.fill(0);
    marks_.fill(CLOSED);
    const auto cols = static_cast<std::size_t>(lastCol_ - firstCol_ + 1);
    for (int row = firstRow_; row <= lastRow_; ++row) {
      const auto r = static_cast<std::size_t>(row);
      const auto* terrain = &gs.hexmap[r][static_cast<std::size_t>(firstCol_)];
      const i16* ships = &gs.umap[r][static_cast<std::size_t>(firstCol_)];
      const i16* blocked = &gs.blockedLayer[r][static_cast<std::size_t>(firstCol_)];
      const i16* marks = &gs.markLayer[r][static_cast<std::size_t>(firstCol_)];
      i16* to = &marks_[static_cast<std::size_t>(paddedIndex(firstCol_, row))];
      for (std::size_t col = 0; col < cols; ++col) {
        const int t = terrain[col][0];
        const bool fixed = (t == VIEW_FIXED_A) | (t == VIEW_FIXED_B);
        const bool blockedShip = (ships[col] > 0) & (blocked[col] > 0);
        to[col] = fixed | blockedShip ? CLOSED : marks[col];
      }
    }
    for (const HexEntry& h : open) {
      if (!onMap(h.col, h.row) || !fixedHex(gs, h.col, h.row)) continue;
      const bool blockedShip = volcane::at(gs.umap, h.col, h.row) > 0 &&
                               volcane::at(gs.blockedLayer, h.col, h.row) > 0;
      mark(paddedIndex(h.col, h.row)) = blockedShip ? CLOSED : volcane::at(gs.markLayer, h.col, h.row);
    }
    i16& start = mark(paddedIndex(startCol, startRow));
    if (start != CLOSED) start = SHIP;
  }

  void run() {
    const int col = startCol_, row = startRow_;
    const int L = col + rowParity(row) - 1;
    append({L, row - 1, 1, -1});
    append({L, row + 1, 1, +1});
    append({L + 1, row - 1, 1, -1});
    append({L + 1, row + 1, 1, +1});
    append({col - 1, row, 1, +1});
    process({col + 1, row, 1, +1});
    while (head_ < queue_.size()) {
      const Seed seed = queue_[head_];
      if (onMap(seed.col, seed.row)) --pending(paddedIndex(seed.col, seed.row));
      ++head_;
      process(seed);
    }
    const auto cols = static_cast<std::size_t>(lastCol_ - firstCol_ + 1);
    for (int row = firstRow_; row <= lastRow_; ++row) {
      const i16* from = &marks_[static_cast<std::size_t>(paddedIndex(firstCol_, row))];
      std::transform(from, from + cols, &gs_.markLayer[static_cast<std::size_t>(row)][static_cast<std::size_t>(firstCol_)],
                     [](i16 mk) { return std::max<i16>(mk, 0); });
    }
  }

 private:
  // The marks of a closed hex and of the ship's own; every real mark is 1 or more, 0 is none.
  static constexpr i16 CLOSED = -1;
  static constexpr i16 SHIP = -2;

  i16& mark(int i) { return marks_[static_cast<std::size_t>(i)]; }
  std::uint8_t& pending(int i) { return pending_[static_cast<std::size_t>(i)]; }

  // Probes a neighbour of a hex of cost m: an open one gets mark m + 1 when that is within
  // the range and better than what it has. Returns whether it is open; the ship's own hex
  // is closed as a neighbour.
  bool probe(int i, int m) {
    const int mk = mark(i);
    if (mk < 0) return false;
    // Written without a branch, which the fill could not foretell: a mark of 0 (none) wraps
    // round to the largest unsigned number, above any cost.
    const int offer = m + 1;
    const bool better = static_cast<unsigned>(mk - 1) >= static_cast<unsigned>(offer) && offer <= p_;
    mark(i) = to16(better ? offer : mk);
    return true;
  }

  void append(const Seed& seed) {
    queue_.push_back(seed);
    if (onMap(seed.col, seed.row)) ++pending(paddedIndex(seed.col, seed.row));
  }

  // A new seed at (col, row) with `cost` moves; a hex already waiting in the queue only has
  // its cost lowered.
  void seed(int col, int row, int cost, int dir) {
    const int i = paddedIndex(col, row);
    const int mk = mark(i);
    if (cost > p_ || (mk != 0 && mk < cost)) return;
    mark(i) = to16(cost);
    if (pending(i) > 0) {
      for (std::size_t q = head_; q < queue_.size(); ++q) {
        Seed& entry = queue_[q];
        if (entry.col == col && entry.row == row && entry.cost >= cost) entry.cost = cost;
      }
      return;
    }
    append({col, row, cost, dir});
  }

  void process(const Seed& s) {
    // The seed walks its own column: x never leaves it, so a closed hex ends the seed.
    const int x = s.col;
    int y = s.row, c = s.cost;
    if (!inPadded(x, y)) return;
    while (true) {
      const int i = paddedIndex(x, y);
      if (mark(i) == CLOSED) return;
      // The queue test: a hex that is still waiting in the queue is left to that entry,
      // which takes over the cost when this walk reaches it more cheaply.
      if (pending(i) > 0) {
        for (std::size_t q = head_; q < queue_.size(); ++q) {
          Seed& entry = queue_[q];
          if (entry.col != x || entry.row != y || c >= entry.cost) continue;
          entry.cost = c;
          mark(i) = to16(c);
        }
        return;
      }
      scan<+1>(x, y, c);
      scan<-1>(x, y, c);
      y += s.dir;
      ++c;
      if (y < 0 || y > MAX_ROW || c > p_) return;
    }
  }

  // Scans row y from column x in direction K (+1 right, -1 left) starting with cost c.
  template <int K>
  void scan(int x, int y, int c) {
    int L = x, m = c;
    int i = paddedIndex(L, y);
    // The diagonal neighbours of row y lie in the rows above and below, shifted by the
    // row's parity: the rear one where the scan comes from, the front one where it goes.
    // The front neighbours of one hex are the rear ones of the next, probed already with a
    // cost no higher: only whether they are open carries over.
    const int n = rowParity(y) - 1;
    const int rear = K > 0 ? n : n + 1;
    const int front = K > 0 ? n + 1 : n;
    // The ship's own hex starts a scan as a hex without a mark.
    int mk = mark(i);
    if (mk > 0 && mk < m) return;
    bool rearUpper = probe(i - PADDED_WIDTH + rear, m);
    bool rearLower = probe(i + PADDED_WIDTH + rear, m);
    while (true) {
      const bool frontUpper = probe(i - PADDED_WIDTH + front, m);
      const bool frontLower = probe(i + PADDED_WIDTH + front, m);
      if (frontUpper && !rearUpper) seed(L + front, y - 1, m + 1, -1);
      if (frontLower && !rearLower) seed(L + front, y + 1, m + 1, +1);

      // A hex still without a mark ends the scan; so does the ship's own (a negative mark).
      mk = mark(i);
      if (mk < m || (m == p_ && volcane::at(gs_.passLayer, L, y) > 0)) return;
      mark(i) = to16(m);
      L += K;
      i += K;
      // Past the map's edge the border is closed: the probe ends the scan there.
      if (!probe(i, m)) return;
      const int cost = mark(i) == m ? m : m + 1;
      if (cost > p_) return;
      m = cost;
      mk = mark(i);
      if (mk != 0 && mk < m) return;
      rearUpper = frontUpper;
      rearLower = frontLower;
    }
  }

  gameState& gs_;
  const int startCol_, startRow_, p_;
  int firstRow_, lastRow_, firstCol_, lastCol_;  // the hexes within the fill's reach
  std::array<i16, PADDED_HEXES> marks_;
  // Queue entries not yet processed, per hex: never more than one, as a hex waiting in the
  // queue is not queued again.
  std::array<std::uint8_t, PADDED_HEXES> pending_;
  // Room for the seeds of a range across the whole map, reserved at once.
  static constexpr std::size_t QUEUE_ROOM = 512;
  std::vector<Seed> queue_;
  std::size_t head_ = 0;
};

}  // namespace

bool shipOutOfAction(const gameState& gs, int u) {
  if (!isUnitSlot(u)) return false;
  const auto c = static_cast<std::size_t>(u);
  return gs.up[10][c] * 2 >= gs.up[7][c];
}

int neighbourDirection(int c1, int r1, int c2, int r2) {
  for (int dir = 0; dir < 6; ++dir) {
    int c = c1, r = r1;
    stepHex(c, r, dir);
    if (c == c2 && r == r2) return dir;
  }
  return -1;
}

void buildMoveBlocks(gameState& gs, int mode) {
  gs.passLayer = MapLayer{};
  const int side = gs.phaseSide;
  if (side < 0 || side >= SIDES) {
    gs.blockedLayer = MapLayer{};
    return;
  }

  // Fixed terrain blocks its hexes; the ships' blocks are added to it.
  for (std::size_t row = 0; row < static_cast<std::size_t>(MAP_ROWS); ++row) {
    const auto& terrain = gs.hexmap[row];
    auto& blocked = gs.blockedLayer[row];
    for (std::size_t col = 0; col < static_cast<std::size_t>(MAP_COLS); ++col)
      blocked[col] = fixedTerrain(terrain[col][0]) ? 1 : 0;
  }

  auto block = [&gs](int col, int row) {
    if (onMap(col, row)) at(gs.blockedLayer, col, row) = to16(at(gs.blockedLayer, col, row) | 1);
  };

  // An own ship with an enemy next to it cannot be passed; any other may be passed through.
  forEachShipOfSide(gs, side, [&](int u) {
    const int col = gs.up[0][static_cast<std::size_t>(u)], row = gs.up[1][static_cast<std::size_t>(u)];
    if (!onMap(col, row)) return;
    int enemies = 0;
    for (int dir = 0; dir < 6; ++dir) {
      int c = col, r = row;
      stepHex(c, r, dir);
      const int e = shipOn(gs, c, r);
      if (e >= 0 && shipAfloat(gs, e) && gs.up[3][static_cast<std::size_t>(e)] != side) ++enemies;
    }
    if (enemies > 0) {
      block(col, row);
    } else {
      at(gs.passLayer, col, row) = 1;
    }
  });

  // Enemies the side knows of block their hexes; unseen ones are met on the way.
  for (int s = 0; s < SIDES; ++s) {
    if (s == side) continue;
    forEachShipOfSide(gs, s, [&](int e) {
      const auto c = static_cast<std::size_t>(e);
      if (gs.up[13][c] > 0 || gs.up[37][c] == 1) block(gs.up[0][c], gs.up[1][c]);
    });
  }

  if (mode == 1) {
    forEachShipOfSide(gs, side, [&](int u) {
      block(gs.up[0][static_cast<std::size_t>(u)], gs.up[1][static_cast<std::size_t>(u)]);
    });
  }
}

int markMoveRange(gameState& gs, int u, int p) { return markMoveRange(gs, u, p, {}); }

int markMoveRange(gameState& gs, int u, int p, std::span<const HexEntry> openHexes) {
  for (auto& line : gs.markLayer) line.fill(0);
  if (!isUnitSlot(u)) return NO;
  const auto c = static_cast<std::size_t>(u);
  // A move cost of 0 (or less, damaged data) would make every step free: no range at all.
  if (gs.up[23][c] <= 0 || gs.up[21][c] < gs.up[23][c]) return NO;
  const int col = gs.up[0][c], row = gs.up[1][c];
  if (!onMap(col, row)) return NO;

  for (int dir = 0; dir < 6; ++dir) {
    int nc = col, nr = row;
    stepHex(nc, nr, dir);
    if (!onMap(nc, nr) || closedTerrain(gs, nc, nr, openHexes)) continue;
    // An opened hex is blocked as terrain by buildMoveBlocks; only a ship on it closes it.
    const bool opened = fixedHex(gs, nc, nr);
    if (at(gs.blockedLayer, nc, nr) != 0 && !(opened && at(gs.umap, nc, nr) == 0)) continue;
    // With a single move the ship cannot end on an own ship's hex.
    if (p > 1 || (p == 1 && at(gs.passLayer, nc, nr) == 0)) at(gs.markLayer, nc, nr) = 1;
  }

  RangeFill fill(gs, col, row, p, openHexes);
  fill.run();
  return YES;
}

int tracePath(gameState& gs, int sc, int sr, int tc, int tr, int h) {
  gs.pathCol.fill(0);
  gs.pathRow.fill(0);
  gs.pathDir.fill(0);
  gs.pathOccupant[0] = 0;
  if (!onMap(sc, sr) || !onMap(tc, tr)) return 0;
  at(gs.markLayer, sc, sr) = 0;
  const int T = at(gs.markLayer, tc, tr);
  // The path lists hold the target at index T and the end mark after the last point.
  if (T < 1 || T > PATH_STEPS - 2) return 0;
  gs.pathCol[static_cast<std::size_t>(T)] = to16(tc);
  gs.pathRow[static_cast<std::size_t>(T)] = to16(tr);
  gs.pathCol[0] = to16(sc);
  gs.pathRow[0] = to16(sr);

  if (T < 2) {
    gs.pathDir[1] = to16(std::max(0, neighbourDirection(sc, sr, tc, tr)));
    gs.pathCol[2] = 255;
    gs.pathRow[2] = 255;
    return 2;
  }

  // The direction the walk back from the target prefers, so that the path leaves the ship
  // close to its heading and runs along a row where it can.
  const int dc = std::abs(sc - tc);
  const int half = ((tr - rowParity(tr)) - (sr - rowParity(sr))) / 2;
  const bool rightward = h >= 1 && h <= 3;
  int t;
  if (dc < std::abs(half) && tr != sr) {
    if (sr < tr) {
      t = rightward ? 1 : 0;
    } else {
      t = rightward ? 3 : 4;
    }
  } else {
    const int d = rightward ? sc + half : sc - half;
    if (tr == sr || (h != 2 && h != 5)) {
      t = tc < d ? 2 : 5;
    } else if (sr < tr) {
      t = tc < d ? 1 : 0;
    } else {
      t = tc < d ? 3 : 4;
    }
  }

  // Walk back from the target to ever lower marks. A neighbour with a lower mark than the
  // one looked for lowers it, and the count-down goes on from there.
  struct Record {
    int col, row, dir;
  };
  std::array<Record, PATH_STEPS> record{};
  record[0] = {tc, tr, 0};
  int count = 1;
  int curCol = tc, curRow = tr;
  for (int i = T - 1; i >= 1; --i) {
    bool matched = false;
    for (int n = 5; n >= 0; --n) {
      const int u = (t + n) % 6;
      int c = curCol, r = curRow;
      stepHex(c, r, u);
      if (!onMap(c, r)) continue;
      const int mk = at(gs.markLayer, c, r);
      if (mk == 0) continue;
      if (mk < i) i = mk;
      if (mk == i) {
        record[static_cast<std::size_t>(count)] = {c, r, (u + 3) % 6};
        matched = true;
      }
    }
    if (matched) ++count;
    curCol = record[static_cast<std::size_t>(count - 1)].col;
    curRow = record[static_cast<std::size_t>(count - 1)].row;
  }

  for (int k = 1; k <= count; ++k) {
    const Record& r = record[static_cast<std::size_t>(count - k)];
    gs.pathCol[static_cast<std::size_t>(k)] = to16(r.col);
    gs.pathRow[static_cast<std::size_t>(k)] = to16(r.row);
    gs.pathDir[static_cast<std::size_t>(k + 1)] = to16(r.dir);
  }
  gs.pathDir[1] = to16(std::max(0, neighbourDirection(sc, sr, gs.pathCol[1], gs.pathRow[1])));
  gs.pathCol[static_cast<std::size_t>(count + 1)] = 255;
  gs.pathRow[static_cast<std::size_t>(count + 1)] = 255;
  return count + 1;
}

}  // namespace volcane
