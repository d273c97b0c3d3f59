/*
 * Lays out the main window for a viewport of viewCols × viewRows hexes, and picks that size from a
 * small dialog or from the screen height. layoutMainWindow is the core: it blanks every screen
 * cell, sets the origin, places and pictures the cells in view, then derives each rectangle in
 * twips from the cell pitch. The dialog functions only choose one of MAP_SIZES and pass it to
 * setMapSize. adaptMapSizeToScreen keeps the world map's left edge on screen, records the screen
 * size in the map observer, and lays out the size chosen for that height.
 */
#include "map/map_layout.h"

#include <algorithm>

#include "map/map_drawing.h"
#include "map/world_map.h"

namespace volcane {

namespace {

enum DirButton { DIR_N = 0, DIR_E = 1, DIR_S = 2, DIR_W = 3, DIR_NW = 4, DIR_NE = 5, DIR_SW = 6, DIR_SE = 7 };

void storeWorldMapLeft(gameState& gs, int left) {
  for (int side = 0; side < SIDES; ++side) gs.windowLeft[WORLD_MAP_WINDOW_SLOT][side] = left;
}

}  // namespace

// Searches from the last option down to 1, so a size that matches none of them, or only option 0,
// gives 0.
int mapSizeOptionIndex(int cols, int rows) {
  for (int k = MAP_SIZE_OPTIONS - 1; k >= 1; --k) {
    if (MAP_SIZES[k].cols == cols && MAP_SIZES[k].rows == rows) return k;
  }
  return 0;
}

void openMapSizeWindow(gameState& gs) {
  MapSizeWindow& w = gs.screen.map.sizeWindow;
  const ScreenRect& main = gs.screen.map.layout.window;
  w.top = main.top + (main.height - MAP_SIZE_WINDOW_HEIGHT) / 2;
  // Only the top adds the main window's offset; the left needs none, because layoutMainWindow puts
  // the window rectangle at left 0.
  w.left = (main.width - MAP_SIZE_WINDOW_WIDTH) / 2;
  w.selected = mapSizeOptionIndex(gs.viewCols, gs.viewRows);
  w.visible = true;
}

void mapSizeOptionClick(gameState& gs, int index) {
  // An out-of-range index leaves both the selection and the map size as they were.
  if (index < 0 || index >= MAP_SIZE_OPTIONS) return;
  gs.screen.map.sizeWindow.selected = index;
  setMapSize(gs, MAP_SIZES[index].cols, MAP_SIZES[index].rows);
}

void closeMapSizeWindow(gameState& gs) { gs.screen.map.sizeWindow.visible = false; }

void layoutMainWindow(gameState& gs, int screenWidthPixels) {
  const int C = gs.viewCols, R = gs.viewRows;
  // A size outside 1..MAP_COLS × 1..MAP_ROWS leaves the layout and every cell untouched.
  if (C > MAP_COLS || R > MAP_ROWS || C <= 0 || R <= 0) return;
  MapScreen& screen = gs.screen.map;
  MainWindowLayout& L = screen.layout;
  beginScreenChange(screen);

  // The origin must be set first: cellLeft, cellTop and cellHex below read viewCol and viewRow.
  setOriginToCapital(gs);

  screen.picture1Visible = false;
  L.dspMapVisible = false;
  // All SCREEN_CELLS are cleared, not just the new C × R, so shrinking the view leaves no stale
  // cell behind. The cells stay hidden until a repaint such as redrawMap shows them.
  for (int n = 0; n < SCREEN_CELLS; ++n) {
    setCellVisible(screen, n, false);
    setCellPicture(screen, n, NO_PICTURE);
  }
  computeViewSide(gs);
  const int side = gs.viewSide == 1 ? 1 : 0;
  const int cells = std::min(SCREEN_CELLS, C * R);
  screen.originCol = gs.viewCol;
  screen.originRow = gs.viewRow;
  for (int n = 0; n < cells; ++n) {
    setCellPlace(screen, n, cellLeft(gs, n), cellTop(gs, n));
    const HexPos hex = cellHex(gs, n);
    // Off-map hexes keep NO_PICTURE. The raw layer value is used, without the smoke and splash
    // rules of cellPicture.
    if (onMap(hex.col, hex.row)) setCellPicture(screen, n, gs.hexmap[hex.row][hex.col][side]);
  }

  L.viewCols = C;
  L.viewRows = R;
  // These margins, 1130 and 1840, must match the ones mapSizeFitsScreen checks.
  L.window = {0, 0, C * CELL_PITCH_X + 1130, R * CELL_PITCH_Y + 1840};
  L.dspMap = {0, 0, C * CELL_PITCH_X + 1005, R * CELL_PITCH_Y + 1235};
  // Picture1 keeps the top that start-up gave it; the layout sets only its size.
  L.picture1 = {PICTURE1_LEFT, gs.screen.shell.mapViewTop, C * CELL_PITCH_X + 255,
                R * CELL_PITCH_Y + 165};
  L.dspPicture = {0, 0, L.picture1.width, L.picture1.height};

  const int eastLeft = C * CELL_PITCH_X + 615;
  const int southTop = R * CELL_PITCH_Y + 510;
  const int sideHeight = R * CELL_PITCH_Y + 150;
  const int barWidth = C * CELL_PITCH_X + 255;
  auto& b = L.dirButtons;
  b[DIR_N].rect = {PICTURE1_LEFT, 0, barWidth, DIR_BAR_THICKNESS};
  b[DIR_S].rect = {PICTURE1_LEFT, southTop, barWidth, DIR_BAR_THICKNESS};
  b[DIR_W].rect = {0, DIR_SIDE_TOP, DIR_SIDE_WIDTH, sideHeight};
  b[DIR_E].rect = {eastLeft, DIR_SIDE_TOP, DIR_SIDE_WIDTH, sideHeight};
  b[DIR_NW].rect = {0, 0, DIR_SIDE_WIDTH, DIR_SIDE_WIDTH};
  b[DIR_NE].rect = {eastLeft, 0, DIR_SIDE_WIDTH, DIR_SIDE_WIDTH};
  b[DIR_SW].rect = {0, southTop, DIR_SIDE_WIDTH, DIR_SIDE_WIDTH};
  b[DIR_SE].rect = {eastLeft, southTop, DIR_SIDE_WIDTH, DIR_SIDE_WIDTH};
  for (int k = 0; k < DIR_BUTTONS; ++k) {
    b[k].caption = DIR_CAPTIONS[k];
    b[k].largeFont = k == DIR_N || k == DIR_S;
  }

  const int labelTop = R * CELL_PITCH_Y + 900;
  L.dspXy = {DSPXY_LEFT, labelTop, DSPXY_WIDTH, STATUS_LABEL_HEIGHT};
  // The right label keeps its right edge 135 twips inside the window; on the narrowest
  // window it is made narrower rather than laid over the left one.
  const int unitinfoRoom = L.window.width - 135 - (DSPXY_LEFT + DSPXY_WIDTH + 60);
  // The width is clamped to 0..DSPUNITINFO_WIDTH. If the room is negative, the label gets width 0
  // instead of a negative width.
  const int unitinfoWidth = std::max(0, std::min(DSPUNITINFO_WIDTH, unitinfoRoom));
  L.dspUnitinfo = {L.window.width - 135 - unitinfoWidth, labelTop, unitinfoWidth,
                   STATUS_LABEL_HEIGHT};

  L.worldMapTop = 0;
  L.worldMapLeft = L.window.width + 10;
  L.playerWindowTop = WORLD_MAP_WINDOW_HEIGHT + 10;
  L.playerWindowLeft = L.window.width + 10;

  screen.picture1Visible = true;
  L.dspMapVisible = true;

  const int screenRight = screenWidthPixels * TWIPS_PER_PIXEL;
  // For example, on a 1280-pixel screen the world map is pulled left until its right edge sits at
  // 1280 × TWIPS_PER_PIXEL.
  if (L.worldMapLeft + WORLD_MAP_WINDOW_WIDTH > screenRight) {
    L.worldMapLeft = screenRight - WORLD_MAP_WINDOW_WIDTH;
  }
  if (gs.worldMapShown == YES) {
    redrawWorldMap(gs);
    ++screen.worldMap.raiseRequests;
  }
  // The same left is stored for both sides, so whichever side views next finds it.
  storeWorldMapLeft(gs, L.worldMapLeft);
  L.changedAt = screen.revision;
}

bool mapSizeFitsScreen(int cols, int rows, int screenWidthPixels, int screenHeightPixels) {
  return cols * CELL_PITCH_X + 1130 <= screenWidthPixels * TWIPS_PER_PIXEL &&
         rows * CELL_PITCH_Y + 1840 <= screenHeightPixels * TWIPS_PER_PIXEL;
}

HexPos mapSizeForScreen(int screenHeightPixels) {
  // The size depends on height alone: 600 pixels gives 18 × 18, 768 gives 26 × 18, and anything
  // above 768 gives 26 × 22.
  if (screenHeightPixels <= 480) return {16, 14};
  if (screenHeightPixels <= 600) return {18, 18};
  if (screenHeightPixels <= 768) return {26, 18};
  return {26, 22};
}

void adaptMapSizeToScreen(gameState& gs, int screenWidthPixels, int screenHeightPixels) {
  MainWindowLayout& L = gs.screen.map.layout;
  const int limit = screenWidthPixels * TWIPS_PER_PIXEL - WORLD_MAP_WINDOW_WIDTH;
  // This only ever moves the world map left, never right.
  if (L.worldMapLeft > limit) {
    L.worldMapLeft = limit;
    storeWorldMapLeft(gs, limit);
  }
  MapScreenObserver& observer = mapScreenObserver();
  observer.screenWidthPixels = screenWidthPixels;
  observer.screenHeightPixels = screenHeightPixels;
  // The window is laid out for the size; nothing is painted until a scenario is shown.
  const HexPos size = mapSizeForScreen(screenHeightPixels);
  layOutMapSize(gs, size.col, size.row);
}

}  // namespace volcane
