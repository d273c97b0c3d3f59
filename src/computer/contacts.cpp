#include "computer/contacts.h"

#include <algorithm>

#include "map/hex_geometry.h"
#include "map/search.h"

namespace volcane {

namespace {

// Lists 4 and 8 name ships: room for as many as a side's report list holds.
constexpr int SHIP_LIST_ROOM = NEWS_ENTRIES;  // 52
constexpr int LIST_ENEMY_SHIPS = 4;
constexpr int LIST_FIRE_REPORTS = 3;
constexpr int LIST_REPORTED = 8;

int listRoom(int list) {
  return list == LIST_ENEMY_SHIPS || list == LIST_REPORTED ? SHIP_LIST_ROOM : MAP_HEXES;
}

// Appends a hex to a list; false when the list is full.
bool append(gameState& gs, int list, int col, int row) {
  const auto L = static_cast<std::size_t>(list);
  const int n = gs.contactCount[L];
  if (n < 0 || n >= listRoom(list)) return false;
  auto& entries = gs.contactLists[L];
  const auto N = static_cast<std::size_t>(n);
  entries[0][N] = to16(col);
  entries[1][N] = to16(row);
  entries[2][N] = 0;
  gs.contactCount[L] = to16(n + 1);
  return true;
}

// One more enemy ship of type `type` seen; a type outside the table is not counted.
void countType(gameState& gs, int type) {
  if (type >= 0 && type < SHIP_TYPES) ++gs.typeCount[static_cast<std::size_t>(type)];
}

int at(const gameState& gs, int param, int u) {
  return gs.up[static_cast<std::size_t>(param)][static_cast<std::size_t>(u)];
}

// The fire reports of the other side's last phase that s was close enough to see.
void listFireReports(gameState& gs, int s) {
  const int p = gs.phaseNo();
  if (p == 0 || at(gs, 12, s) >= 1) return;
  const int col = at(gs, 0, s), row = at(gs, 1, s), sight = at(gs, 20, s);
  const int first = std::max((gs.turnNo - 1) * SIDES + gs.phaseSide + 1, 0);
  const int last = std::min(p - 1, SHOT_PHASES - 1);
  for (int q = first; q <= last; ++q) {
    const auto Q = static_cast<std::size_t>(q);
    const int reports = std::clamp<int>(gs.firect[Q], 0, SHOT_REPORTS);
    for (int j = 0; j < reports; ++j) {
      const auto J = static_cast<std::size_t>(j);
      const int x = gs.firepx[J][Q], y = gs.firepy[J][Q];
      if (!onMap(x, y)) continue;  // damaged data: a list entry is always a hex of the map
      if ((x == col && y == row) || hexDistance(col, row, x, y) <= sight)
        append(gs, LIST_FIRE_REPORTS, x, y);
    }
  }
}

// Recent reports of enemy ships that are neither exposed nor sunk, within r of s.
void listReports(gameState& gs, int s, int r) {
  const auto side = static_cast<std::size_t>(gs.phaseSide);
  const int oldest = gs.phaseNo() - 2;
  const int col = at(gs, 0, s), row = at(gs, 1, s);
  for (int k = 0; k < NEWS_ENTRIES; ++k) {
    const auto K = static_cast<std::size_t>(k);
    const int e = gs.unitNews[0][K][side] - 1;
    if (e < 0) break;  // the first free entry ends the list
    if (!isUnitSlot(e)) continue;
    if (at(gs, 13, e) != 0 || at(gs, 12, e) >= 1) continue;
    if (gs.unitNews[1][K][side] < oldest) continue;
    const int x = gs.unitNews[2][K][side], y = gs.unitNews[3][K][side];
    if (!onMap(x, y) || hexDistance(col, row, x, y) > r) continue;
    if (append(gs, LIST_REPORTED, x, y)) countType(gs, at(gs, 31, e));
  }
}

// Scans around s with `times` the larger of its main-gun and search ranges.
void scanTimes(gameState& gs, int s, int times) {
  if (!isUnitSlot(s)) {
    gs.contactCount.fill(0);
    gs.typeCount.fill(0);
    return;
  }
  const int r = times * std::max(at(gs, 5, s), at(gs, 20, s));
  fillRangeRows(gs, at(gs, 0, s), at(gs, 1, s), r);
  scanContacts(gs, s, r);
}

}  // namespace

void scanContacts(gameState& gs, int s, int r) {
  gs.contactCount.fill(0);
  gs.typeCount.fill(0);
  if (!isUnitSlot(s) || gs.phaseSide < 0 || gs.phaseSide >= SIDES) return;
  const int side = gs.phaseSide;
  const auto S = static_cast<std::size_t>(side);
  const bool afterFirstTurn = gs.turnNo != 0;

  visitRangeRows(gs, r, [&](int x, int y) {
    const auto X = static_cast<std::size_t>(x), Y = static_cast<std::size_t>(y);
    const int e = gs.umap[Y][X] - 1;
    if (isUnitSlot(e) && at(gs, 3, e) != side && at(gs, 12, e) < 1 &&
        (at(gs, 13, e) != 0 || at(gs, 37, e) != 0)) {
      if (append(gs, LIST_ENEMY_SHIPS, x, y)) countType(gs, at(gs, 31, e));
    }
    const int view = gs.hexmap[Y][X][S];
    if (view >= VIEW_SUSPECTED_1 && view <= VIEW_CONTACT) append(gs, view - VIEW_SUSPECTED_1, x, y);
    if (afterFirstTurn) {
      const int before = gs.firemap[Y][X][S];
      if (before >= VIEW_SUSPECTED_1 && before <= VIEW_CONTACT)
        append(gs, 5 + before - VIEW_SUSPECTED_1, x, y);
    }
  });

  listFireReports(gs, s);
  listReports(gs, s, r);
}

void scanAround(gameState& gs, int s) { scanTimes(gs, s, 1); }

void scanWide(gameState& gs, int s) { scanTimes(gs, s, 2); }

int contactTotal(const gameState& gs) {
  int total = 0;
  for (const i16 count : gs.contactCount) total += count;
  return total;
}

bool noUsefulContacts(const gameState& gs) {
  for (int list = 0; list < CONTACT_LISTS; ++list)
    if (list != 3 && gs.contactCount[static_cast<std::size_t>(list)] > 0) return false;
  return true;
}

}  // namespace volcane
