// The world map window WmapForm ("ヴォルカネ 全体マップ"): the whole map at three pixels a
// hex in the colours of the viewing side's knowledge, with a white frame around the part
// the main window shows. Dragging with the left button moves the frame in whole scroll
// steps; releasing the button scrolls the main map there.
#pragma once

#include "state/game_state.h"

namespace volcane {

constexpr const char* WORLD_MAP_CAPTION = "ヴォルカネ 全体マップ";
constexpr int WORLD_MAP_OPEN_BIT = 16;  // in openWindows[side]
constexpr int WORLD_MAP_WINDOW_SLOT = 4;  // in windowLeft / windowTop

// Colour code of a hex for the full repaint and the frame move: the viewing side's layer
// value, or 8 (own) / 9 (other side) when a shown ship stands there. A code above 9 (a
// scenario terrain picture) is not painted.
int worldHexCode(gameState& gs, int col, int row);

// Paints the 3 x 3 block of hex (col, row) in the colour of `code` (0..9; anything else
// paints nothing).
void plotWorldHex(gameState& gs, int col, int row, int code);

// Draws a white one-pixel outline with the given corners (pixels, inclusive) and remembers
// them; redrawWorldFrame draws the remembered one again.
void drawWorldFrame(gameState& gs, int left, int top, int right, int bottom);
void redrawWorldFrame(gameState& gs);

// Paints every hex and the frame of the current viewport.
void redrawWorldMap(gameState& gs);

// Moves the frame from where it was drawn to (frameCol, frameRow).
void moveWorldFrame(gameState& gs);

// Mouse on the picture area: x, y in pixels; button as MouseButton. The left button grabs the
// frame where the pointer holds it; while it is held the frame moves by the pointer's way in
// whole scroll steps, rounded to the nearest step alike in every direction; letting go
// scrolls the map to the frame.
void worldMapMouseDown(gameState& gs, int button, int x, int y);
void worldMapMouseMove(gameState& gs, int x, int y);
void worldMapMouseUp(gameState& gs);

// The menu item "全体図(&M)": opens the window, or closes it when it is open for the side.
void toggleWorldMap(gameState& gs);
// The user closed the window.
void worldMapClosed(gameState& gs);
// The pointer moved over the main window: the world map comes to the front again.
void mainWindowMouseMove(gameState& gs);

}  // namespace volcane
