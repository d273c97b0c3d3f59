#include "map/map_drawing.h"

#include <algorithm>

#include "map/hex_geometry.h"
#include "map/map_layout.h"
#include "map/search.h"
#include "map/status_line.h"
#include "map/world_map.h"

namespace volcane {

namespace {

bool validCell(int n) { return n >= 0 && n < SCREEN_CELLS; }

// The unit in a hex, from umap (unit + 1, 0 for none); -1 for none or a value that names no
// slot (a damaged table must not reach outside the unit table).
int unitAt(const gameState& gs, int col, int row) {
  if (!onMap(col, row)) return -1;
  const int u = gs.umap[row][col] - 1;
  return isUnitSlot(u) ? u : -1;
}

// Place of an icon on hex (col, row) for the viewport with origin (originCol, originRow).
int iconLeftFor(int originCol, int col, int row) {
  return (col - originCol) * CELL_PITCH_X + rowParity(row) * CELL_HALF_SHIFT;
}
int iconTopFor(int originRow, int row) { return (row - originRow) * CELL_PITCH_Y; }

bool inViewFor(const gameState& gs, int originCol, int originRow, int col, int row) {
  return col >= originCol && col < originCol + gs.viewCols && row >= originRow &&
         row < originRow + gs.viewRows;
}

int viewCellCount(const gameState& gs) {
  if (gs.viewCols <= 0 || gs.viewRows <= 0) return 0;
  return std::min(SCREEN_CELLS, gs.viewCols * gs.viewRows);
}

// Shows a ship's icon at (left, top), in front of everything placed before it.
void showUnitIcon(gameState& gs, int unit, int left, int top) {
  MapScreen& screen = gs.screen.map;
  showIcon(screen, screen.unitIcons[unit], gs.up[2][unit], left, top);
}

void hideShipIconsOnMap(gameState& gs) {
  MapScreen& screen = gs.screen.map;
  for (int row = 0; row < MAP_ROWS; ++row) {
    for (int col = 0; col < MAP_COLS; ++col) {
      const int u = unitAt(gs, col, row);
      if (u >= 0) hideIcon(screen, screen.unitIcons[u]);
    }
  }
}

}  // namespace

// ---- Screen model edits ---------------------------------------------------------------------

void beginScreenChange(MapScreen& screen) {
  ++screen.revision;
  screen.changedCells.clear();
}

void setCellPicture(MapScreen& screen, int n, int picture) {
  if (!validCell(n)) return;
  CellImage& cell = screen.cells[n];
  if (cell.picture == picture) return;
  cell.picture = picture;
  if (cell.changedAt != screen.revision) screen.changedCells.push_back(n);
  cell.changedAt = screen.revision;
  ++screen.cellPictureWrites;
}

void setCellVisible(MapScreen& screen, int n, bool visible) {
  if (!validCell(n)) return;
  CellImage& cell = screen.cells[n];
  if (cell.visible == visible) return;
  cell.visible = visible;
  if (cell.changedAt != screen.revision) screen.changedCells.push_back(n);
  cell.changedAt = screen.revision;
}

void setCellPlace(MapScreen& screen, int n, int left, int top) {
  if (!validCell(n)) return;
  CellImage& cell = screen.cells[n];
  if (cell.left == left && cell.top == top) return;
  cell.left = left;
  cell.top = top;
  if (cell.changedAt != screen.revision) screen.changedCells.push_back(n);
  cell.changedAt = screen.revision;
}

void showIcon(MapScreen& screen, IconImage& icon, int picture, int left, int top) {
  icon.picture = picture;
  icon.left = left;
  icon.top = top;
  icon.visible = true;
  icon.z = ++screen.zCounter;
  icon.changedAt = screen.revision;
}

void hideIcon(MapScreen& screen, IconImage& icon) {
  if (!icon.visible) return;
  icon.visible = false;
  icon.changedAt = screen.revision;
}

void hideAllEndMarks(MapScreen& screen) {
  for (EndMarkImage& mark : screen.endMarks) {
    if (!mark.visible) continue;
    mark.visible = false;
    mark.changedAt = screen.revision;
  }
}

void hideAllPortIcons(MapScreen& screen) {
  for (IconImage& icon : screen.portIcons) hideIcon(screen, icon);
}

// ---- Rules ------------------------------------------------------------------------------------

void computeViewSide(gameState& gs) {
  const bool userPlays = gs.controller[0] == YES || gs.controller[1] == YES;
  gs.viewSide = userPlays ? gs.userSide : gs.phaseSide;
}

bool unitShown(gameState& gs, int unit) {
  gs.answer = NO;
  gs.screen.map.undetectedShown = false;
  if (!isUnitSlot(unit)) return false;
  if (gs.up[12][unit] != 0) return false;  // sunk: never, whatever the search setting
  computeViewSide(gs);
  bool shown = true;
  bool undetected = false;
  if (gs.up[3][unit] != gs.viewSide && gs.up[13][unit] <= 0 && gs.up[37][unit] <= 0) {
    shown = false;
    undetected = true;
  }
  if (gs.searchOn == NO) {
    shown = true;  // search off: every ship afloat shows, undetected ones marked
  } else {
    undetected = false;
  }
  gs.answer = shown ? YES : NO;
  gs.screen.map.undetectedShown = undetected;
  return shown;
}

int cellPicture(const gameState& gs, int col, int row) {
  if (!onMap(col, row)) return NO_PICTURE;
  const int side = gs.viewSide == 1 ? 1 : 0;
  const int v = gs.hexmap[row][col][side];
  if (gs.smokemap[row][col] >= 1 && v >= 2) return PIC_SMOKE;
  if (gs.watermap[row][col] >= 1) return PIC_SPLASH;
  return v;
}

void placeEndMark(gameState& gs, int unit, int left, int top) {
  if (!isUnitSlot(unit)) return;
  if (gs.up[16][unit] != 1 || gs.up[3][unit] != gs.viewSide) return;
  const int phase = gs.phaseSide == 1 ? 1 : 0;
  if (gs.controller[phase] != YES) return;
  const int k = unit - gs.up[3][unit] * UNITS_PER_SIDE;
  if (k < 0 || k >= SCREEN_END_MARKS) return;
  MapScreen& screen = gs.screen.map;
  EndMarkImage& mark = screen.endMarks[k];
  mark.left = left + END_MARK_RIGHT;
  mark.top = top + END_MARK_DOWN;
  mark.visible = true;
  mark.z = ++screen.zCounter;
  mark.changedAt = screen.revision;
}

namespace {

// The phase side's ports on the map (the first SCREEN_PORT_ICONS have icons, further ones
// none); none when they are hidden from the viewing side.
int shownPortCount(const gameState& gs) {
  const int side = gs.phaseSide == 1 ? 1 : 0;
  const int count = std::min<int>(gs.portCount[side], PORTS_PER_SIDE);
  if (count <= 0) return 0;
  if (side != gs.viewSide && gs.searchOn != NO) return 0;
  return std::min(count, SCREEN_PORT_ICONS);
}

// Places the port icons of the hex (col, row) for the given origin, or of every hex in view
// when col is -1.
void placePortsOn(gameState& gs, int originCol, int originRow, int onCol, int onRow) {
  const int side = gs.phaseSide == 1 ? 1 : 0;
  const int count = shownPortCount(gs);
  MapScreen& screen = gs.screen.map;
  for (int k = 0; k < count; ++k) {
    const int col = gs.portX[k][side], row = gs.portY[k][side];
    if (onCol >= 0 && (col != onCol || row != onRow)) continue;
    if (!inViewFor(gs, originCol, originRow, col, row)) continue;
    showIcon(screen, screen.portIcons[k], PIC_PORT, iconLeftFor(originCol, col, row),
             iconTopFor(originRow, row));
  }
}

}  // namespace

void placePorts(gameState& gs, int originCol, int originRow) {
  placePortsOn(gs, originCol, originRow, -1, -1);
}

void placePorts(gameState& gs) { placePorts(gs, gs.viewCol, gs.viewRow); }

bool rangeOverlayOnScreen(const gameState& gs) {
  if (!gs.screen.map.rangeOverlayShown) return false;
  switch (gs.uiMode) {
    case UI_MOVE_TARGET:
    case UI_TARGET_MAIN:
    case UI_TARGET_TORPEDO:
    case UI_TARGET_SECONDARY:
    case UI_FLEET_MOVE:
    case UI_FLEET_FIRE:
      return true;
    default:
      return false;
  }
}

// The marks of the order being given, drawn again over the repainted cells. Taking them
// off needs nothing: every repaint gives the cells their own pictures.
void redrawRangeOverlay(gameState& gs) { showMarks(gs, 2); }
void removeRangeOverlay(gameState& /*gs*/) {}

void requestRefresh(gameState& gs, bool alsoHeldByPhaseEnd) {
  if (gs.animationBusy != 0) return;
  if (alsoHeldByPhaseEnd && gs.phaseEndBusy != 0) return;
  ++gs.screen.map.refreshRequests;
}

void clearFireTraces(gameState& gs) {
  FireTraceScreen& traces = gs.screen.fireTraces;
  if (traces.pieces.empty()) return;
  traces.pieces.clear();
  ++traces.revision;
}

void redrawMap(gameState& gs, bool noShips) {
  MapScreen& screen = gs.screen.map;
  beginScreenChange(screen);
  // The whole map is painted anew: no arc of an earlier shot, phase or game stays over it.
  clearFireTraces(gs);
  screen.picture1Visible = false;
  hideShipIconsOnMap(gs);
  hideAllPortIcons(screen);
  hideAllEndMarks(screen);
  computeViewSide(gs);

  placePorts(gs);

  screen.originCol = gs.viewCol;
  screen.originRow = gs.viewRow;
  const int cells = viewCellCount(gs);
  for (int n = 0; n < cells; ++n) {
    const HexPos hex = cellHex(gs, n);
    setCellPicture(screen, n, cellPicture(gs, hex.col, hex.row));
    setCellVisible(screen, n, true);
    if (noShips) continue;
    const int u = unitAt(gs, hex.col, hex.row);
    if (u < 0 || !unitShown(gs, u)) continue;
    if (screen.undetectedShown) setCellPicture(screen, n, PIC_UNDETECTED);
    const int left = iconLeft(gs, hex.col, hex.row), top = iconTop(gs, hex.row);
    showUnitIcon(gs, u, left, top);
    placeEndMark(gs, u, left, top);
  }

  if (rangeOverlayOnScreen(gs)) redrawRangeOverlay(gs);
  showOriginText(gs);
  screen.picture1Visible = true;
  redrawWorldMap(gs);
}

void parkAllShipIcons(MapScreen& screen) {
  for (IconImage& icon : screen.unitIcons) {
    if (icon.visible || icon.left != ICON_PARKED_LEFT) {
      icon.visible = false;
      icon.left = ICON_PARKED_LEFT;
      icon.changedAt = screen.revision;
    }
  }
}

void placeUnitIcons(gameState& gs) {
  MapScreen& screen = gs.screen.map;
  beginScreenChange(screen);
  parkAllShipIcons(screen);
  hideAllPortIcons(screen);
  hideAllEndMarks(screen);
  computeViewSide(gs);
  placePorts(gs);

  for (int side = 0; side < SIDES; ++side) {
    const int count = std::clamp<int>(gs.unitCount[side], 0, UNITS_PER_SIDE);
    for (int k = 0; k < count; ++k) {
      const int u = side * UNITS_PER_SIDE + k;
      if (!unitShown(gs, u)) continue;
      const int col = gs.up[0][u], row = gs.up[1][u];
      if (!hexInView(gs, col, row)) continue;
      const bool undetected = screen.undetectedShown;
      const int left = iconLeft(gs, col, row), top = iconTop(gs, row);
      showUnitIcon(gs, u, left, top);
      if (undetected) {
        setCellPicture(screen, (row - gs.viewRow) * gs.viewCols + (col - gs.viewCol),
                       PIC_UNDETECTED);
      }
      placeEndMark(gs, u, left, top);
    }
  }
  requestRefresh(gs, true);
}

void redrawUnit(gameState& gs, int unit) {
  if (!isUnitSlot(unit)) return;
  MapScreen& screen = gs.screen.map;
  if (!unitShown(gs, unit)) {
    beginScreenChange(screen);
    hideIcon(screen, screen.unitIcons[unit]);
    return;
  }
  const int col = gs.up[0][unit], row = gs.up[1][unit];
  if (!hexInView(gs, col, row)) bringIntoView(gs, col, row);
  // The scroll asked the visibility of other ships; ask again for this one.
  unitShown(gs, unit);
  const bool undetected = screen.undetectedShown;
  beginScreenChange(screen);
  const int left = iconLeft(gs, col, row), top = iconTop(gs, row);
  showUnitIcon(gs, unit, left, top);
  plotWorldHex(gs, col, row, WORLD_MAP_WHITE);
  redrawWorldFrame(gs);
  if (undetected && hexInView(gs, col, row)) {
    setCellPicture(screen, (row - gs.viewRow) * gs.viewCols + (col - gs.viewCol), PIC_UNDETECTED);
  }
  placeEndMark(gs, unit, left, top);
  requestRefresh(gs);
}

// ---- The scroll repaint and the rest of the viewport's followers -----------------------------

void MapScreenObserver::repaintViewport(gameState& gs, int newCol, int newRow) {
  MapScreen& screen = gs.screen.map;
  beginScreenChange(screen);
  screen.picture1Visible = false;
  hideAllPortIcons(screen);
  hideAllEndMarks(screen);
  computeViewSide(gs);

  const int cells = viewCellCount(gs);
  const int across = std::max<int>(1, gs.viewCols);

  // Take the ships of the old viewport off it; a cell that showed an undetected enemy
  // shows its hex again.
  // (j, i): the cell's place in the view, kept as n runs rather than divided out of it.
  for (int n = 0, j = 0, i = 0; n < cells; ++n, j = j + 1 == across ? (++i, 0) : j + 1) {
    const int col = gs.viewCol + j, row = gs.viewRow + i;
    const int u = unitAt(gs, col, row);
    if (u < 0) continue;
    hideIcon(screen, screen.unitIcons[u]);
    if (unitShown(gs, u) && screen.undetectedShown) {
      setCellPicture(screen, n, cellPicture(gs, col, row));
    }
  }

  if (rangeOverlayOnScreen(gs)) removeRangeOverlay(gs);

  screen.originCol = newCol;
  screen.originRow = newRow;
  // Replace only the cells whose picture changes. The comparison is with what the cell
  // shows, so a picture left from an earlier state (a fall-of-shot mark since cleared)
  // never travels with the scroll to another hex.
  for (int n = 0, j = 0, i = 0; n < cells; ++n, j = j + 1 == across ? (++i, 0) : j + 1) {
    const int col = newCol + j, row = newRow + i;
    setCellPicture(screen, n, cellPicture(gs, col, row));
    // The hex's port first, then its ship in front of it: a ship in port stays visible.
    placePortsOn(gs, newCol, newRow, col, row);
    const int u = unitAt(gs, col, row);
    if (u < 0 || !unitShown(gs, u)) continue;
    if (screen.undetectedShown) setCellPicture(screen, n, PIC_UNDETECTED);
    const int left = iconLeftFor(newCol, col, row), top = iconTopFor(newRow, row);
    showUnitIcon(gs, u, left, top);
    placeEndMark(gs, u, left, top);
  }
}

void MapScreenObserver::viewportMoved(gameState& gs) {
  if (rangeOverlayOnScreen(gs)) redrawRangeOverlay(gs);
  gs.screen.map.picture1Visible = true;
}

void MapScreenObserver::originChanged(gameState& gs) { showOriginText(gs); }

void MapScreenObserver::worldFrameChanged(gameState& gs) {
  moveWorldFrame(gs);
  requestRefresh(gs);
}

void MapScreenObserver::layoutMainWindow(gameState& gs) {
  volcane::layoutMainWindow(gs, screenWidthPixels);
}

void MapScreenObserver::redrawViewport(gameState& gs) { redrawMap(gs, false); }

MapScreenObserver& mapScreenObserver() {
  static MapScreenObserver observer;
  return observer;
}

int unitAtHexShown(const gameState& gs, int col, int row) {
  if (!onMap(col, row)) return NO;
  const int u = gs.umap[row][col] - 1;
  if (!isUnitSlot(u)) return NO;
  const auto up = [&](int p) { return gs.up[static_cast<std::size_t>(p)][static_cast<std::size_t>(u)]; };
  if (up(12) != 0) return NO;
  if (gs.searchOn == NO) return YES;
  if (up(3) == gs.viewSide) return YES;
  return (up(13) > 0 || up(37) > 0) ? YES : NO;
}

void showMarks(gameState& gs, int mode) {
  MapScreen& screen = gs.screen.map;
  beginScreenChange(screen);
  const int view = gs.viewSide == 1 ? 1 : 0;
  const bool moveMarks = gs.uiMode == UI_MOVE_TARGET || gs.uiMode == UI_FLEET_MOVE;
  const int cells =
      (gs.viewCols <= 0 || gs.viewRows <= 0) ? 0 : std::min(SCREEN_CELLS, gs.viewCols * gs.viewRows);
  for (int n = 0; n < cells; ++n) {
    const HexPos hex = cellHex(gs, n);
    const int col = hex.col, row = hex.row;
    if (!onMap(col, row) || gs.markLayer[row][col] <= 0) continue;
    const int code = gs.hexmap[row][col][view];
    if (code == 3 || code == 7) continue;  // fixed terrain (ports lie on 7) is never marked
    if (moveMarks && unitAtHexShown(gs, col, row) == YES) continue;
    const bool water = gs.watermap[row][col] > 0;
    const bool smoke = gs.smokemap[row][col] > 0 && code != 1;
    int picture;
    if (mode == 0 || mode == 2) {
      picture = code + 103;
      if (water) picture = 115;
      if (smoke) picture = 112;
      if (moveMarks && inOwnZone(gs, gs.phaseSide, col, row)) picture = 38;
    } else {
      picture = code;
      if (water) picture = PIC_SPLASH;
      if (smoke) picture = PIC_SMOKE;
      if (mode == 1) gs.markLayer[row][col] = 0;
    }
    setCellPicture(screen, n, picture);
  }
  screen.rangeOverlayShown = gs.rangeOverlayShown == YES;
  placeUnitIcons(gs);
}

}  // namespace volcane
