#include "map/viewport.h"

#include <algorithm>
#include <limits>

#include "map/hex_geometry.h"

namespace volcane {

namespace {

ViewportObserver quietObserver;
ViewportObserver* currentObserver = &quietObserver;

// Scroll steps as divisors. A step below 1 only arises from a state that no view size
// produces; it is taken as 1 so that no division fails.
int stepX(const gameState& gs) { return std::max<int>(1, gs.scrollStepX); }
int stepY(const gameState& gs) { return std::max<int>(1, gs.scrollStepY); }

// Requests are 16-bit; one aimed at a hex far off the map saturates instead of wrapping.
i16 request16(int v) {
  return to16(std::clamp<int>(v, std::numeric_limits<i16>::min(), std::numeric_limits<i16>::max()));
}

int lastViewCol(const gameState& gs) { return MAP_COLS - gs.viewCols; }
int lastViewRow(const gameState& gs) { return MAP_ROWS - gs.viewRows; }

int cellsAcross(const gameState& gs) { return std::max<int>(1, gs.viewCols); }

}  // namespace

ViewportObserver& viewportObserver() { return *currentObserver; }

ViewportObserver* setViewportObserver(ViewportObserver* observer) {
  ViewportObserver* previous = currentObserver;
  currentObserver = observer ? observer : &quietObserver;
  return previous == &quietObserver ? nullptr : previous;
}

void clampView(gameState& gs) {
  if (gs.viewCol < 0) gs.viewCol = 0;
  if (gs.viewCol > lastViewCol(gs)) gs.viewCol = to16(lastViewCol(gs));
  if (gs.viewRow < 0) gs.viewRow = 0;
  if (gs.viewRow > lastViewRow(gs)) gs.viewRow = to16(lastViewRow(gs));
}

bool hexInView(const gameState& gs, int col, int row) {
  return col >= gs.viewCol && col < gs.viewCol + gs.viewCols && row >= gs.viewRow &&
         row < gs.viewRow + gs.viewRows;
}

HexPos scrollTarget(const gameState& gs) {
  int a = gs.viewCol, b = gs.viewRow;
  if (gs.scrollReqX < 0 && gs.viewCol > 0) {
    a = std::max(0, gs.viewCol + stepX(gs) * gs.scrollReqX);
  }
  if (gs.scrollReqY < 0 && gs.viewRow > 0) {
    b = std::max(0, gs.viewRow + stepY(gs) * gs.scrollReqY);
  }
  if (gs.scrollReqX > 0 && gs.viewCol + gs.viewCols < MAP_COLS) {
    a = gs.viewCol + stepX(gs) * gs.scrollReqX;
    if (a + gs.viewCols > MAP_COLS) a = lastViewCol(gs);
  }
  if (gs.scrollReqY > 0 && gs.viewRow + gs.viewRows < MAP_ROWS) {
    b = gs.viewRow + stepY(gs) * gs.scrollReqY;
    if (b + gs.viewRows > MAP_ROWS) b = lastViewRow(gs);
  }
  return {a, b};
}

void scrollView(gameState& gs) { scrollView(gs, viewportObserver()); }

void scrollView(gameState& gs, ViewportObserver& observer) {
  const HexPos target = scrollTarget(gs);
  observer.repaintViewport(gs, target.col, target.row);
  gs.viewCol = to16(target.col);
  gs.viewRow = to16(target.row);
  gs.frameCol = gs.viewCol;
  gs.frameRow = gs.viewRow;
  observer.viewportMoved(gs);
  observer.originChanged(gs);
  observer.worldFrameChanged(gs);
}

void bringIntoView(gameState& gs, int col, int row) {
  if (hexInView(gs, col, row)) return;
  // C++ division truncates towards zero, as the request wants: a hex just beyond an edge
  // asks for the step that brings it in, never for one that overshoots.
  gs.scrollReqX = request16((col - gs.viewCols / 2 - gs.viewCol) / stepX(gs));
  gs.scrollReqY = request16((row - gs.viewRows / 2 - gs.viewRow) / stepY(gs));
  scrollView(gs);
}

void bringUnitIntoView(gameState& gs, int unit) {
  if (!isUnitSlot(unit)) return;
  if (gs.up[7][unit] <= 0) return;
  bringIntoView(gs, gs.up[0][unit], gs.up[1][unit]);
}

bool scrollButtonsActive(const gameState& gs) {
  switch (gs.uiMode) {
    case UI_IDLE:
    case UI_MOVE_TARGET:
    case UI_WEAPON_CHOSEN:
    case UI_TARGET_MAIN:
    case UI_TARGET_TORPEDO:
    case UI_FLEET_MOVE:
    case UI_FLEET_FIRE:
      return true;
    default:
      return false;
  }
}

void dirCommandMouseDown(gameState& gs, int index, int button) {
  if (index < 0 || index >= DIR_BUTTONS) return;
  if (!scrollButtonsActive(gs)) return;
  if (button == MOUSE_LEFT) {
    gs.scrollReqX = to16(DIR_REQUEST_X[index]);
    gs.scrollReqY = to16(DIR_REQUEST_Y[index]);
  } else if (button == MOUSE_RIGHT) {
    // Enough steps to cross the whole map; the scroll stops at the edge.
    gs.scrollReqX = to16(DIR_REQUEST_X[index] * ((MAP_COLS - gs.viewCols) / stepX(gs) + 1));
    gs.scrollReqY = to16(DIR_REQUEST_Y[index] * ((MAP_ROWS - gs.viewRows) / stepY(gs) + 1));
  }
  // Any other button leaves the request of the previous scroll in place and scrolls by it
  // again, as the game always has: after a left click that is one more step the same way,
  // after bringing a hex into view it is that same move once more from the new origin.
  scrollView(gs);
}

void worldMapTargetToRequest(gameState& gs) {
  // The world map offers only frames a whole number of steps from the origin.
  gs.scrollReqX = request16((gs.frameCol - gs.viewCol) / stepX(gs));
  gs.scrollReqY = request16((gs.frameRow - gs.viewRow) / stepY(gs));
  // A frame on an edge asks for more steps than the map has, so the scroll stops exactly
  // at that edge.
  if (gs.frameCol == lastViewCol(gs)) gs.scrollReqX = to16(MAP_COLS / stepX(gs) + 1);
  if (gs.frameCol == 0) gs.scrollReqX = to16(-(MAP_COLS / stepX(gs)) - 1);
  if (gs.frameRow == lastViewRow(gs)) gs.scrollReqY = to16(MAP_ROWS / stepY(gs) + 1);
  if (gs.frameRow == 0) gs.scrollReqY = to16(-(MAP_ROWS / stepY(gs)) - 1);
}

bool validViewSize(int cols, int rows) {
  return cols >= 2 && cols <= MAP_COLS && rows >= 4 && rows <= MAP_ROWS && rowParity(rows) == 0 &&
         cols * rows <= CELL_IMAGES;
}

void setOriginToCapital(gameState& gs) {
  const int side = gs.phaseSide == 1 ? 1 : 0;
  int row = gs.capitalY[side];
  // The origin row must be even (see the header); a capital on an odd row is shown from
  // the row above it, so it still stands in the top rows of the view.
  row -= rowParity(row);
  gs.viewCol = gs.capitalX[side];
  gs.viewRow = to16(row);
  clampView(gs);
  gs.frameCol = gs.viewCol;
  gs.frameRow = gs.viewRow;
}

bool layOutMapSize(gameState& gs, int cols, int rows) {
  if (!validViewSize(cols, rows)) return false;
  gs.viewCols = to16(cols);
  gs.viewRows = to16(rows);
  setOriginToCapital(gs);
  viewportObserver().layoutMainWindow(gs);
  gs.scrollStepX = to16(cols / 2);
  gs.scrollStepY = to16(rows / 2 - rowParity(rows / 2));
  return true;
}

void setMapSize(gameState& gs, int cols, int rows) {
  if (layOutMapSize(gs, cols, rows)) viewportObserver().redrawViewport(gs);
}

int cellLeft(const gameState& gs, int n) {
  const int across = cellsAcross(gs);
  return (n % across) * CELL_PITCH_X + rowParity(n / across) * CELL_HALF_SHIFT;
}

int cellTop(const gameState& gs, int n) { return (n / cellsAcross(gs)) * CELL_PITCH_Y; }

HexPos cellHex(const gameState& gs, int n) {
  const int across = cellsAcross(gs);
  return {gs.viewCol + n % across, gs.viewRow + n / across};
}

int iconLeft(const gameState& gs, int col, int row) {
  return (col - gs.viewCol) * CELL_PITCH_X + rowParity(row) * CELL_HALF_SHIFT;
}

int iconTop(const gameState& gs, int row) { return (row - gs.viewRow) * CELL_PITCH_Y; }

}  // namespace volcane
