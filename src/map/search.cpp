#include "map/search.h"

#include <algorithm>
#include <cmath>

#include "map/hex_geometry.h"
#include "map/map_drawing.h"
#include "map/viewport.h"
#include "map/world_map.h"

namespace volcane {

namespace {

EnemyListRebuild enemyListRebuild = nullptr;

bool validSide(int side) { return side >= 0 && side < SIDES; }

// Units of a side that the tables can hold: the first unitCount slots, at most 51.
int unitsOf(const gameState& gs, int side) {
  return std::clamp<int>(gs.unitCount[side], 0, UNITS_PER_SIDE);
}

// The ship standing on an on-map hex, or -1 (none, or a value naming no slot).
int shipAt(const gameState& gs, int col, int row) {
  const int u = gs.umap[row][col] - 1;
  return isUnitSlot(u) ? u : -1;
}

// A slot that holds a ship (picture number above 0) that is not sunk.
bool afloat(const gameState& gs, int u) { return gs.up[2][u] > 0 && gs.up[12][u] != 1; }

// Whether a mark may be written at (col, row): on the map and not fixed terrain.
bool markable(const gameState& gs, int col, int row) {
  return onMap(col, row) && !fixedTerrain(gs.hexmap[row][col][0]);
}

// Sets the cell of an in-view hex and paints the hex on the world map. shipCode asks for
// colour code 8 where a ship the viewing side sees stands.
void paintHex(gameState& gs, int col, int row, int value, bool shipCode) {
  MapScreen& screen = gs.screen.map;
  const int n = (row - gs.viewRow) * gs.viewCols + (col - gs.viewCol);
  const int picture = (gs.smokemap[row][col] >= 1 && value != VIEW_UNSEARCHED) ? PIC_SMOKE : value;
  setCellPicture(screen, n, picture);
  int code = value;
  if (shipCode) {
    const int u = shipAt(gs, col, row);
    if (u >= 0 && unitShown(gs, u)) code = WORLD_MAP_WHITE;
  }
  plotWorldHex(gs, col, row, code);
}

// markHex without starting a repaint path of its own (the full search starts one).
void markOne(gameState& gs, int side, int col, int row, int value) {
  if (!validSide(side) || !markable(gs, col, row)) return;
  gs.hexmap[row][col][side] = to16(value);
  computeViewSide(gs);
  if (side == gs.viewSide && hexInView(gs, col, row)) paintHex(gs, col, row, value, true);
}

void markOthers(gameState& gs, int side, int col, int row, int value) {
  if (!markable(gs, col, row)) return;
  for (int i = 0; i < SIDES; ++i) {
    if (i != side) gs.hexmap[row][col][i] = to16(value);
  }
  computeViewSide(gs);
  if (side != gs.viewSide && hexInView(gs, col, row)) paintHex(gs, col, row, value, false);
}

}  // namespace

int searchRange(int base, int searchClass, int weather) {
  if (weather < 1 || weather > 3) weather = 1;
  int range = base;
  if (searchClass == 0) {
    range = static_cast<int>(std::nearbyint(static_cast<double>(base) / weather));
  } else if (searchClass == 1 && weather == 3) {
    range = static_cast<int>(std::nearbyint(static_cast<double>(base) * 2.0 / 3.0));
  }
  if (range == 0) range = 1;
  return range;
}

bool inOwnZone(const gameState& gs, int side, int col, int row) {
  if (side < 0 || side > 7 || !onMap(col, row)) return false;
  return (gs.defmap[row][col] & (1 << side)) != 0;
}

bool inForeignZone(const gameState& gs, int side, int col, int row) {
  if (side < 0 || side > 7 || !onMap(col, row)) return false;
  return (gs.defmap[row][col] & 0xFF & ~(1 << side)) != 0;
}

void repaintSearchHex(gameState& gs, int col, int row, int value) {
  if (!onMap(col, row)) return;
  if (!hexInView(gs, col, row)) return;
  paintHex(gs, col, row, value, true);
}

void markHex(gameState& gs, int side, int col, int row, int value) {
  if (!validSide(side) || !markable(gs, col, row)) return;
  computeViewSide(gs);
  if (side == gs.viewSide && hexInView(gs, col, row)) beginScreenChange(gs.screen.map);
  markOne(gs, side, col, row, value);
}

void markHexForOthers(gameState& gs, int side, int col, int row, int value) {
  if (!markable(gs, col, row)) return;
  computeViewSide(gs);
  if (side != gs.viewSide && hexInView(gs, col, row)) beginScreenChange(gs.screen.map);
  markOthers(gs, side, col, row, value);
}

void runSearch(gameState& gs, int side) {
  if (!validSide(side)) return;
  beginScreenChange(gs.screen.map);

  // 1. The fall-of-shot marks of the last phase go.
  for (auto& line : gs.watermap) line.fill(0);

  // 2. Keep what the side knew, then start again from nothing.
  for (int row = 0; row < MAP_ROWS; ++row) {
    for (int col = 0; col < MAP_COLS; ++col) {
      gs.firemap[row][col][side] = gs.hexmap[row][col][side];
      markOne(gs, side, col, row, VIEW_UNSEARCHED);
    }
  }

  // 3. The side's own watch zone is always searched.
  for (int row = 0; row < MAP_ROWS; ++row) {
    for (int col = 0; col < MAP_COLS; ++col) {
      if (inOwnZone(gs, side, col, row)) markOne(gs, side, col, row, VIEW_SEARCHED);
    }
  }

  // 4. No contact yet; every ship's range for this weather.
  for (int s = 0; s < SIDES; ++s) {
    for (int k = 0; k < unitsOf(gs, s); ++k) {
      const int u = s * UNITS_PER_SIDE + k;
      gs.up[37][u] = 0;
      gs.up[20][u] = to16(searchRange(gs.up[40][u], gs.up[39][u], gs.weather));
    }
  }

  // 5. Enemies that gave themselves away are known wherever they are.
  for (int s = 0; s < SIDES; ++s) {
    if (s == side) continue;
    for (int k = 0; k < unitsOf(gs, s); ++k) {
      const int u = s * UNITS_PER_SIDE + k;
      if (!afloat(gs, u) || gs.up[13][u] <= 0) continue;
      markOne(gs, side, gs.up[0][u], gs.up[1][u], VIEW_CONTACT);
      markOthers(gs, s, gs.up[0][u], gs.up[1][u], VIEW_CONTACT);
    }
  }

  // 6. The side's ships search around them.
  for (int k = 0; k < unitsOf(gs, side); ++k) {
    const int u = side * UNITS_PER_SIDE + k;
    if (!afloat(gs, u)) continue;
    forEachHexWithin(gs, gs.up[0][u], gs.up[1][u], gs.up[20][u], [&](int col, int row) {
      if (gs.hexmap[row][col][side] == VIEW_UNSEARCHED) markOne(gs, side, col, row, VIEW_SEARCHED);
      const int e = shipAt(gs, col, row);
      if (e < 0 || gs.up[3][e] == side || !afloat(gs, e)) return;
      gs.up[37][e] = 1;
      markOne(gs, side, col, row, VIEW_CONTACT);
      markOthers(gs, gs.up[3][e], col, row, VIEW_CONTACT);
    });
  }

  // 7 and 8. The side's own ships are in contact where the other side's ranges reach them.
  for (int k = 0; k < unitsOf(gs, side); ++k) gs.up[37][side * UNITS_PER_SIDE + k] = 0;
  for (int s = 0; s < SIDES; ++s) {
    if (s == side) continue;
    for (int k = 0; k < unitsOf(gs, s); ++k) {
      const int u = s * UNITS_PER_SIDE + k;
      if (!afloat(gs, u) || gs.up[20][u] <= 0) continue;
      forEachHexWithin(gs, gs.up[0][u], gs.up[1][u], gs.up[20][u], [&](int col, int row) {
        const int own = shipAt(gs, col, row);
        if (own < 0 || gs.up[3][own] != side || !afloat(gs, own)) return;
        gs.up[37][own] = 1;
        markOthers(gs, side, col, row, VIEW_CONTACT);
      });
    }
  }
}

int findReport(const gameState& gs, int side, int unit) {
  if (!validSide(side)) return -1;
  for (int e = 0; e < NEWS_ENTRIES; ++e) {
    const int held = gs.unitNews[0][e][side];
    if (held == 0) return -1;
    if (held == unit + 1) return e;
  }
  return -1;
}

void reportUnit(gameState& gs, int kind, int col, int row, int unit) {
  if (!isUnitSlot(unit)) return;
  const int owner = gs.up[3][unit];
  for (int s = 0; s < SIDES; ++s) {
    if (s == owner) continue;
    // The list can hold one entry per ship of the owning side; without an owner on the
    // board, every entry may be used.
    const int limit = validSide(owner) ? unitsOf(gs, owner) : NEWS_ENTRIES;
    int entry = -1, firstFree = -1;
    for (int e = 0; e < std::min(limit, NEWS_ENTRIES); ++e) {
      const int held = gs.unitNews[0][e][s];
      if (held == unit + 1) {
        entry = e;
        break;
      }
      if (held == 0 && firstFree < 0) firstFree = e;
    }
    if (entry < 0) {
      if (firstFree < 0) continue;  // the list is full
      entry = firstFree;
      gs.unitNews[0][entry][s] = to16(unit + 1);
    }
    gs.unitNews[1][entry][s] = to16(gs.phaseNo());
    gs.unitNews[2][entry][s] = to16(col);
    gs.unitNews[3][entry][s] = to16(row);
    gs.unitNews[4][entry][s] = gs.up[10][unit];
    gs.unitNews[5][entry][s] = to16(kind);
  }
  const int phase = gs.phaseSide == 1 ? 1 : 0;
  if ((gs.openWindows[phase] & ENEMY_LIST_OPEN_BIT) != 0 && enemyListRebuild != nullptr) {
    enemyListRebuild(gs);
  }
}

EnemyListRebuild setEnemyListRebuild(EnemyListRebuild rebuild) {
  const EnemyListRebuild previous = enemyListRebuild;
  enemyListRebuild = rebuild;
  return previous;
}

}  // namespace volcane
