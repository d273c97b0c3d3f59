// Map sizes and the main window's layout: the seven sizes of the size window formMAPSIZE,
// the layout of the main window for a view size (window, map frame, map area, scroll
// buttons, status labels, world map window) and the size chosen from the screen height
// when the title is first clicked away.
#pragma once

#include <array>

#include "map/viewport.h"
#include "state/game_state.h"

namespace volcane {

struct MapSizeOption {
  const char* caption;
  int cols, rows;
};

constexpr int MAP_SIZE_OPTIONS = 7;
constexpr std::array<MapSizeOption, MAP_SIZE_OPTIONS> MAP_SIZES = {{
    {"   10*10  ﾍｯｸｽ  ( 640x480 )", 10, 10},
    {"   16*14  ﾍｯｸｽ  ( 640x480 )", 16, 14},
    {"   20*14 ﾍｯｸｽ   ( 640x480 )", 20, 14},
    {"   18*18 ﾍｯｸｽ   ( 800x600 )", 18, 18},
    {"   26*18 ﾍｯｸｽ   ( 800x600 )", 26, 18},
    {"   24*24 ﾍｯｸｽ   ( 1024x768 )", 24, 24},
    {"   26*22 ﾍｯｸｽ   ( 1024x768 )", 26, 22},
}};
constexpr const char* MAP_SIZE_WINDOW_CAPTION = "マップサイズ変更";
constexpr const char* MAP_SIZE_OK_CAPTION = "O  K";
constexpr int MAP_SIZE_WINDOW_WIDTH = 4200;   // twips
constexpr int MAP_SIZE_WINDOW_HEIGHT = 4080;

// The option that marks the current view size (0 for a size none of the others has).
int mapSizeOptionIndex(int cols, int rows);

// The size window: opened centred on the main window with the current size marked; an
// option applies its size at once; "O  K" closes the window.
void openMapSizeWindow(gameState& gs);
void mapSizeOptionClick(gameState& gs, int index);
void closeMapSizeWindow(gameState& gs);

// Fixed places of the map frame's contents, in twips.
constexpr int PICTURE1_LEFT = 360;
constexpr int PICTURE1_TOP = 315;  // the design top; start-up moves Picture1 to 345
                                   // (ShellScreen::mapViewTop), which the layout keeps
constexpr int DIR_BAR_THICKNESS = 315;    // N and S bars
constexpr int DIR_SIDE_WIDTH = 360;       // E and W bars, corner buttons
constexpr int DIR_SIDE_TOP = 360;
constexpr int STATUS_LABEL_HEIGHT = 345;
constexpr int DSPXY_LEFT = 360;
constexpr int DSPXY_WIDTH = 2895;
constexpr int DSPUNITINFO_WIDTH = 4200;

// Lays the main window out for viewCols x viewRows (nothing for a size past the map),
// puts the origin on the phase side's capital and the world map window to the right of
// the main window, kept on a screen `screenWidthPixels` wide.
void layoutMainWindow(gameState& gs, int screenWidthPixels);

// True when the main window laid out for cols x rows (its full design size, caption and
// menu bar included) fits a screen of the given pixels, counted at the display scale as
// Host::screenPixels counts them.
bool mapSizeFitsScreen(int cols, int rows, int screenWidthPixels, int screenHeightPixels);

// The size the first title click chooses from the screen height in pixels.
HexPos mapSizeForScreen(int screenHeightPixels);
// The first title click: the world map window is kept on the screen and the view size
// follows the screen height; the window is laid out for it without a repaint.
void adaptMapSizeToScreen(gameState& gs, int screenWidthPixels, int screenHeightPixels);

}  // namespace volcane
