// The move range against a plain reference: the same scan-line fill written the simple way,
// testing the map's edge, the terrain and the opened hexes at every neighbour and filling
// markLayer directly. The range's tables of closed hexes, its closed border, its reach and
// the neighbours it carries over from hex to hex must give the very same marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "map/search.h"
#include "movement_fixture.h"

using namespace volcane;
using namespace volcane::movetest;

namespace {

// Scan-line fill of markLayer from the ship at (sc_, sr_) with reach p_: seeds walk a column one
// move per row, each row is scanned east and west, and new seeds start where an adjacent row
// opens. Marks are only ever set or lowered; pending_ counts queued seeds per hex so that a walk
// meeting a waiting seed lowers that seed's cost instead of covering the same ground twice.
class ReferenceFill {
 public:
  ReferenceFill(gameState& gs, int col, int row, int p, std::span<const HexEntry> open)
      : gs_(gs), sc_(col), sr_(row), p_(p), open_(open), pending_(MAP_HEXES, 0) {}

  // L is the column of the left diagonal neighbours for this row's parity, L + 1 that of the right
  // ones. Five neighbours are queued at cost 1 and the east one is processed at once; the queue is
  // then drained in order, each seed leaving the pending count before it is processed.
  void run() {
    const int L = sc_ + rowParity(sr_) - 1;
    append({L, sr_ - 1, 1, -1});
    append({L, sr_ + 1, 1, +1});
    append({L + 1, sr_ - 1, 1, -1});
    append({L + 1, sr_ + 1, 1, +1});
    append({sc_ - 1, sr_, 1, +1});
    process({sc_ + 1, sr_, 1, +1});
    while (head_ < queue_.size()) {
      const Seed s = queue_[head_++];
      if (onMap(s.col, s.row)) --pending(s.col, s.row);
      process(s);
    }
  }

 private:
  // cost is the mark the seed's first hex gets; dir is +1 for a walk to higher rows, -1 to lower
  // ones.
  struct Seed {
    int col, row, cost, dir;
  };

  i16& mark(int c, int r) { return gs_.markLayer[r][c]; }
  int& pending(int c, int r) { return pending_[static_cast<std::size_t>(r * MAP_COLS + c)]; }
  // A hex is closed off the map, on fixed terrain not listed in open_, or when it holds a ship and
  // blockedLayer marks it; a ship on an unblocked hex, or a blocked hex without a ship, stays
  // open.
  bool closed(int c, int r) {
    if (!onMap(c, r)) return true;
    const bool opened = std::any_of(open_.begin(), open_.end(),
                                    [&](const HexEntry& h) { return h.col == c && h.row == r; });
    if (fixedTerrain(gs_.hexmap[r][c][0]) && !opened) return true;
    return gs_.umap[r][c] > 0 && gs_.blockedLayer[r][c] > 0;
  }
  // Marks an open neighbour with m + 1 when that is within p_ and lower than its mark; returns
  // whether the hex is open whatever its mark, and false for the ship's own hex.
  bool probe(int c, int r, int m) {
    if (closed(c, r) || (c == sc_ && r == sr_)) return false;
    if (m + 1 <= p_ && (mark(c, r) == 0 || mark(c, r) > m + 1))
      mark(c, r) = static_cast<i16>(m + 1);
    return true;
  }
  void append(const Seed& s) {
    queue_.push_back(s);
    if (onMap(s.col, s.row)) ++pending(s.col, s.row);
  }
  // Lowers every not yet processed seed on (c, r) to cost, never raising one.
  void lowerWaiting(int c, int r, int cost) {
    for (std::size_t i = head_; i < queue_.size(); ++i)
      if (queue_[i].col == c && queue_[i].row == r && queue_[i].cost >= cost) queue_[i].cost = cost;
  }
  // A seed is dropped when it costs more than p_ or the hex already has a lower mark; an equal
  // mark still lets it through. When a seed for the hex is waiting, that seed takes the lower cost
  // instead of a second one being queued.
  void seed(int c, int r, int cost, int dir) {
    const int mk = mark(c, r);
    if (cost > p_ || (mk != 0 && mk < cost)) return;
    mark(c, r) = static_cast<i16>(cost);
    if (pending(c, r) > 0) {
      lowerWaiting(c, r, cost);
      return;
    }
    append({c, r, cost, dir});
  }
  // Walks the column from the seed's row in its direction, one more move per row, scanning each
  // row both ways. It stops at the top or bottom row, past p_, at a closed hex, or on a hex with a
  // waiting seed, lowering that seed's cost if this walk is cheaper so the waiting seed carries
  // the walk on.
  void process(const Seed& s) {
    for (int y = s.row, c = s.cost;; y += s.dir, ++c) {
      if (y < 0 || y > MAX_ROW || c > p_ || closed(s.col, y)) return;
      if (pending(s.col, y) > 0) {
        for (std::size_t i = head_; i < queue_.size(); ++i) {
          if (queue_[i].col != s.col || queue_[i].row != y || c >= queue_[i].cost) continue;
          queue_[i].cost = c;
          mark(s.col, y) = static_cast<i16>(c);
        }
        return;
      }
      scan(s.col, y, c, +1);
      scan(s.col, y, c, -1);
    }
  }
  // Walks row y from column L in direction k at mark m. The rear diagonal neighbours of the next
  // hex are the front ones of this hex, so a seed into an adjacent row is needed only where the
  // front neighbour is open and the rear one is not, e.g. where a wall in that row ends.
  void scan(int L, int y, int m, int k) {
    while (true) {
      // A lower mark means a cheaper walk has already covered this hex and what lies past it.
      if (mark(L, y) != 0 && mark(L, y) < m) return;
      const int n = L + rowParity(y) - 1;
      const int rear = k > 0 ? n : n + 1, front = k > 0 ? n + 1 : n;
      const bool rearUpper = probe(rear, y - 1, m), rearLower = probe(rear, y + 1, m);
      const bool frontUpper = probe(front, y - 1, m), frontLower = probe(front, y + 1, m);
      if (frontUpper && !rearUpper) seed(front, y - 1, m + 1, -1);
      if (frontLower && !rearLower) seed(front, y + 1, m + 1, +1);
      // The ship's own hex is never marked, and a hex in passLayer reached with the last
      // affordable move is neither marked at m here nor walked past.
      if (mark(L, y) < m || (L == sc_ && y == sr_) || (m == p_ && gs_.passLayer[y][L] > 0))
        return;
      mark(L, y) = static_cast<i16>(m);
      L += k;
      if (L < 0 || L > MAX_COL || !probe(L, y, m)) return;
      // The next hex keeps cost m only if another walk has already marked it m; otherwise it costs
      // one more.
      m = mark(L, y) == m ? m : m + 1;
      if (m > p_) return;
    }
  }

  gameState& gs_;
  const int sc_, sr_, p_;
  const std::span<const HexEntry> open_;
  std::vector<Seed> queue_;
  std::size_t head_ = 0;
  // One counter per hex, indexed row * MAP_COLS + col, of seeds queued and not yet taken off the
  // queue.
  std::vector<int> pending_;
};

class RangeReferenceTest : public MovementTest {
 protected:
  static constexpr int SHIP = 0;

  // markMoveRange's marks after the same first ring of marks and the reference fill.
  void expectSameAsReference(int p, std::span<const HexEntry> open, const std::string& what) {
    // The fast result is copied before markLayer is cleared for the reference fill.
    ASSERT_EQ(markMoveRange(gs(), SHIP, p, open), YES) << what;
    const MapLayer fast = gs().markLayer;
    // The first ring as markMoveRange marks it, then the plain fill.
    for (auto& line : gs().markLayer) line.fill(0);
    const int sc = gs().up[0][SHIP], sr = gs().up[1][SHIP];
    // The first ring follows markMoveRange's own rules rather than closed(): a blocked hex is
    // skipped unless it is fixed terrain without a ship, a pass hex stays unmarked when p is 1,
    // and p of 0 marks nothing.
    for (int dir = 0; dir < 6; ++dir) {
      int c = sc, r = sr;
      stepHex(c, r, dir);
      if (!onMap(c, r)) continue;
      const bool fixed = fixedTerrain(gs().hexmap[r][c][0]);
      const bool listed = std::any_of(open.begin(), open.end(),
                                      [&](const HexEntry& h) { return h.col == c && h.row == r; });
      if (fixed && !listed) continue;
      if (gs().blockedLayer[r][c] != 0 && !(fixed && gs().umap[r][c] == 0)) continue;
      if (p > 1 || (p == 1 && gs().passLayer[r][c] == 0)) gs().markLayer[r][c] = 1;
    }
    ReferenceFill(gs(), sc, sr, p, open).run();
    for (int r = 0; r < MAP_ROWS; ++r)
      for (int c = 0; c < MAP_COLS; ++c)
        ASSERT_EQ(fast[r][c], gs().markLayer[r][c]) << what << ", hex " << c << "," << r;
  }

  // Row 18 is land except columns 12 and 40, column 30 is land from row 30 down except row 44, and
  // scattered hexes are land except within one hex of (26, 26), where the ship stands.
  void wallWithHoles() {
    for (int c = 0; c < MAP_COLS; ++c)
      if (c != 12 && c != 40) land(c, 18);
    for (int r = 30; r < MAP_ROWS; ++r)
      if (r != 44) land(30, r);
    for (int r = 0; r < MAP_ROWS; ++r)
      for (int c = 0; c < MAP_COLS; ++c)
        if ((c * 7 + r * 13) % 17 == 0 && hexDistance(c, r, 26, 26) > 1) land(c, r);
  }
};

TEST_F(RangeReferenceTest, OpenSeaFromTheMiddleTheEdgesAndTheCorners) {
  const std::pair<int, int> places[] = {{25, 26}, {0, 0},  {51, 53}, {0, 53},
                                        {51, 0},  {0, 27}, {51, 26}, {20, 1}};
  for (auto [c, r] : places) {
    for (int p : {0, 1, 2, 7, 120}) {
      // umap is cleared each time because addShip writes the new hex but leaves the ship's
      // previous one set.
      gs().umap = {};
      addShip(SHIP, c, r);
      buildMoveBlocks(gs(), 0);
      expectSameAsReference(p, {}, "ship at " + std::to_string(c) + "," + std::to_string(r) +
                                       " p " + std::to_string(p));
    }
  }
}

TEST_F(RangeReferenceTest, LandWallsHolesIslandsAndShips) {
  wallWithHoles();
  addShip(SHIP, 26, 26);
  addShip(1, 27, 26);                                // an own ship next to the ship
  addShip(2, 24, 30);
  addShip(51, 23, 30);                               // an enemy beside it closes it
  gs().up[13][51] = 1;
  addShip(52, 33, 20);                               // an enemy in contact
  gs().up[37][52] = 1;
  addShip(53, 20, 24);                               // an unseen enemy
  for (int mode : {0, 1}) {
    for (int p : {1, 2, 3, 6, 11, 25, 120}) {
      buildMoveBlocks(gs(), mode);
      expectSameAsReference(p, {}, "mode " + std::to_string(mode) + " p " + std::to_string(p));
    }
  }
}

TEST_F(RangeReferenceTest, OpenedPortsWithAndWithoutAShipOnThem) {
  wallWithHoles();
  land(10, 10);
  land(41, 40);
  land(27, 27);
  addShip(SHIP, 26, 26);
  addShip(1, 41, 40);                                // an own ship in the second port
  const HexEntry ports[] = {{10, 10}, {41, 40}, {27, 27}};
  for (int mode : {0, 1}) {
    for (int p : {1, 4, 30, 120}) {
      buildMoveBlocks(gs(), mode);
      expectSameAsReference(p, ports, "mode " + std::to_string(mode) + " p " + std::to_string(p));
    }
  }
}

// Many maps drawn at random from fixed seeds: scattered land and clusters of it, ports
// opened, own ships beside enemies, enemies seen and unseen, both modes of blocks and
// ranges from one move to across the map. The cases where walks cross and recross, lower
// marks already given and meet seeds still waiting are the ones the fill's short cuts
// must get right.
TEST_F(RangeReferenceTest, RandomMapsGiveTheSameMarks) {
  std::mt19937 random(20261214);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 400; ++round) {
    for (int r = 0; r < MAP_ROWS; ++r)
      for (int c = 0; c < MAP_COLS; ++c) gs().hexmap[r][c] = {2, 2};
    gs().umap = {};
    // Clears up[2] for both sides so that the check on up[2] below, and the occupancy helper, see
    // no ship left from the last round.
    for (int k = 0; k < 2 * UNITS_PER_SIDE; ++k) gs().up[2][k] = 0;
    // Either 0, 60, 120 or 180 scattered land hexes.
    const int scattered = below(4) * 60;
    for (int k = 0; k < scattered; ++k) land(below(MAP_COLS), below(MAP_ROWS));
    const int clusters = below(8);
    for (int k = 0; k < clusters; ++k) {
      const int cc = below(MAP_COLS), cr = below(MAP_ROWS), radius = 1 + below(5);
      forEachHexWithin(gs(), cc, cr, radius, [&](int c, int r) {
        if (below(4) != 0) land(c, r);
      });
    }
    int sc = below(MAP_COLS), sr = below(MAP_ROWS);
    // The ship's hex is set back to sea in case land was drawn on it.
    gs().hexmap[sr][sc] = {2, 2};
    addShip(SHIP, sc, sr);
    std::vector<HexEntry> ports;
    const int portCount = below(4);
    for (int k = 0; k < portCount; ++k) {
      const int c = below(MAP_COLS), r = below(MAP_ROWS);
      // A port is never put under a ship; its hex is made land and then listed as opened.
      if (gs().umap[r][c] != 0) continue;
      land(c, r);
      ports.push_back({static_cast<i16>(c), static_cast<i16>(r)});
    }
    const int others = below(40);
    for (int k = 0; k < others; ++k) {
      const int c = below(MAP_COLS), r = below(MAP_ROWS);
      if (gs().umap[r][c] != 0) continue;
      // Own ships come from 1 to UNITS_PER_SIDE - 1, leaving index 0 to the ranged ship; enemies
      // come from the whole second side.
      const int u = below(2) == 0 ? 1 + below(UNITS_PER_SIDE - 1) : UNITS_PER_SIDE + below(UNITS_PER_SIDE);
      if (gs().up[2][u] > 0) continue;
      addShip(u, c, r);
      if (u >= UNITS_PER_SIDE) {
        gs().up[13][u] = static_cast<i16>(below(2));
        gs().up[37][u] = static_cast<i16>(below(3) == 0 ? 1 : 0);
      }
    }
    const int mode = below(2);
    const int ranges[] = {1, 2, 3, 5, 8, 13, 21, 40, 120};
    const int p = ranges[below(9)];
    buildMoveBlocks(gs(), mode);
    expectSameAsReference(p, ports, "round " + std::to_string(round) + " mode " +
                                        std::to_string(mode) + " p " + std::to_string(p));
  }
}

}  // namespace
