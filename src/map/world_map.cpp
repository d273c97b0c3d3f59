#include "map/world_map.h"

#include <algorithm>

#include "map/hex_geometry.h"
#include "map/map_drawing.h"
#include "map/viewport.h"

namespace volcane {

namespace {

WorldMapScreen& worldScreen(gameState& gs) { return gs.screen.map.worldMap; }

// The hex of a picture pixel, also left of or above the picture (the pointer may leave it
// while the button is held).
int pixelHex(int pixel) { return pixel >= 0 ? pixel / 3 : -((2 - pixel) / 3); }

// A pointer's way in hexes as whole scroll steps, to the nearest step, halves away from
// zero: the same way in every direction.
int wholeSteps(int hexes, int step) {
  const int steps = (2 * (hexes < 0 ? -hexes : hexes) + step) / (2 * step);
  return hexes < 0 ? -steps : steps;
}

void loadPicture(gameState& gs) {
  WorldMapScreen& w = worldScreen(gs);
  if (w.pictureLoaded) return;
  for (auto& line : w.pixels) line.fill(WORLD_MAP_NAVY);
  w.pictureLoaded = true;
  w.changedAt = gs.screen.map.revision;
}

void setPixel(WorldMapScreen& w, int x, int y, int code) {
  if (x < 0 || x >= WORLD_MAP_WIDTH || y < 0 || y >= WORLD_MAP_HEIGHT) return;
  w.pixels[y][x] = static_cast<std::uint8_t>(code);
}

// Paints a hex with its own code, skipping codes the picture has no colour for.
void repaintHex(gameState& gs, int col, int row) {
  const int code = worldHexCode(gs, col, row);
  if (code >= 0 && code < WORLD_MAP_CODES) plotWorldHex(gs, col, row, code);
}

int lastFrameCol(const gameState& gs) { return MAP_COLS - gs.viewCols; }
int lastFrameRow(const gameState& gs) { return MAP_ROWS - gs.viewRows; }

void drawFrameAt(gameState& gs, int col, int row) {
  drawWorldFrame(gs, 3 * col + 1, 3 * row, 3 * (col + gs.viewCols) - 1,
                 3 * (row + gs.viewRows) - 1);
}

}  // namespace

int worldHexCode(gameState& gs, int col, int row) {
  if (!onMap(col, row)) return -1;
  computeViewSide(gs);
  const int side = gs.viewSide == 1 ? 1 : 0;
  const int u = gs.umap[row][col] - 1;
  if (isUnitSlot(u) && unitShown(gs, u)) return gs.up[3][u] == gs.viewSide ? 8 : 9;
  return gs.hexmap[row][col][side];
}

void plotWorldHex(gameState& gs, int col, int row, int code) {
  if (!onMap(col, row) || code < 0 || code >= WORLD_MAP_CODES) return;
  loadPicture(gs);
  WorldMapScreen& w = worldScreen(gs);
  const int x0 = 3 * col + rowParity(row), y0 = 3 * row;
  for (int y = y0; y < y0 + 3; ++y) {
    for (int x = x0; x < x0 + 3; ++x) setPixel(w, x, y, code);
  }
  w.changedAt = gs.screen.map.revision;
}

void drawWorldFrame(gameState& gs, int left, int top, int right, int bottom) {
  loadPicture(gs);
  WorldMapScreen& w = worldScreen(gs);
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  // Only the part inside the picture is drawn: a huge rectangle from damaged values costs
  // no more than the picture's own size.
  const int x0 = std::max(left, 0), x1 = std::min(right, WORLD_MAP_WIDTH - 1);
  const int y0 = std::max(top, 0), y1 = std::min(bottom, WORLD_MAP_HEIGHT - 1);
  for (int x = x0; x <= x1; ++x) {
    setPixel(w, x, top, WORLD_MAP_WHITE);
    setPixel(w, x, bottom, WORLD_MAP_WHITE);
  }
  for (int y = y0; y <= y1; ++y) {
    setPixel(w, left, y, WORLD_MAP_WHITE);
    setPixel(w, right, y, WORLD_MAP_WHITE);
  }
  w.frameLeft = left;
  w.frameTop = top;
  w.frameRight = right;
  w.frameBottom = bottom;
  w.frameDrawn = true;
  w.changedAt = gs.screen.map.revision;
}

void redrawWorldFrame(gameState& gs) {
  const WorldMapScreen& w = worldScreen(gs);
  if (!w.frameDrawn) return;
  drawWorldFrame(gs, w.frameLeft, w.frameTop, w.frameRight, w.frameBottom);
}

void redrawWorldMap(gameState& gs) {
  loadPicture(gs);
  for (int row = 0; row < MAP_ROWS; ++row) {
    for (int col = 0; col < MAP_COLS; ++col) repaintHex(gs, col, row);
  }
  drawFrameAt(gs, gs.viewCol, gs.viewRow);
  WorldMapScreen& w = worldScreen(gs);
  w.drawnFrameCol = gs.viewCol;
  w.drawnFrameRow = gs.viewRow;
}

void moveWorldFrame(gameState& gs) {
  WorldMapScreen& w = worldScreen(gs);
  const int c0 = w.drawnFrameCol, r0 = w.drawnFrameRow;
  const int c1 = c0 + gs.viewCols - 1, r1 = r0 + gs.viewRows - 1;
  for (int col = c0; col <= c1; ++col) {
    repaintHex(gs, col, r0);
    repaintHex(gs, col, r1);
  }
  for (int row = r0; row <= r1; ++row) {
    repaintHex(gs, c0, row);
    repaintHex(gs, c1, row);
  }
  drawFrameAt(gs, gs.frameCol, gs.frameRow);
  w.drawnFrameCol = gs.frameCol;
  w.drawnFrameRow = gs.frameRow;
}

void worldMapMouseDown(gameState& gs, int button, int x, int y) {
  if (button != MOUSE_LEFT) return;
  WorldMapScreen& w = worldScreen(gs);
  w.dragging = true;
  // The frame keeps its place under the pointer: the pointer's hex plus these offsets is the
  // frame's origin when the button goes down.
  w.dragOffsetCol = gs.viewCol - pixelHex(x);
  w.dragOffsetRow = gs.viewRow - pixelHex(y);
}

void worldMapMouseMove(gameState& gs, int x, int y) {
  WorldMapScreen& w = worldScreen(gs);
  if (!w.dragging) return;
  const int stepX = std::max<int>(1, gs.scrollStepX), stepY = std::max<int>(1, gs.scrollStepY);
  // The frame follows the pointer's way since the press in whole steps, to the nearest step
  // in either direction: a way of half a step or more left, right, up or down moves it.
  int col = gs.viewCol + wholeSteps(pixelHex(x) + w.dragOffsetCol - gs.viewCol, stepX) * stepX;
  int row = gs.viewRow + wholeSteps(pixelHex(y) + w.dragOffsetRow - gs.viewRow, stepY) * stepY;
  col = std::clamp(col, 0, std::max(0, lastFrameCol(gs)));
  row = std::clamp(row, 0, std::max(0, lastFrameRow(gs)));
  gs.frameCol = to16(col);
  gs.frameRow = to16(row);
  if (col != w.drawnFrameCol || row != w.drawnFrameRow) {
    beginScreenChange(gs.screen.map);
    moveWorldFrame(gs);
  }
}

void worldMapMouseUp(gameState& gs) {
  worldMapTargetToRequest(gs);
  worldScreen(gs).dragging = false;
  scrollView(gs);
}

void toggleWorldMap(gameState& gs) {
  const int side = gs.phaseSide == 1 ? 1 : 0;
  WorldMapScreen& w = worldScreen(gs);
  if (gs.openWindows[side] & WORLD_MAP_OPEN_BIT) {
    gs.openWindows[side] = to16(gs.openWindows[side] & ~WORLD_MAP_OPEN_BIT);
    w.visible = false;
    gs.worldMapShown = NO;
    return;
  }
  w.visible = true;
  gs.openWindows[side] = to16(gs.openWindows[side] | WORLD_MAP_OPEN_BIT);
  beginScreenChange(gs.screen.map);
  redrawWorldMap(gs);
  gs.worldMapShown = YES;
}

void worldMapClosed(gameState& gs) {
  const int side = gs.phaseSide == 1 ? 1 : 0;
  gs.openWindows[side] = to16(gs.openWindows[side] & ~WORLD_MAP_OPEN_BIT);
  worldScreen(gs).visible = false;
  worldScreen(gs).dragging = false;
  gs.worldMapShown = NO;
}

void mainWindowMouseMove(gameState& gs) {
  if (gs.worldMapShown == YES) ++worldScreen(gs).raiseRequests;
}

}  // namespace volcane
