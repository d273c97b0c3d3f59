// The viewport: the viewCols x viewRows hexes the main window shows, its origin (the hex
// in the top-left cell), its scroll steps and the scroll requests made by the direction
// buttons, by bringing a hex or a ship into view and by the world map; and the screen
// position of every cell and icon, in twips.
//
// The origin always satisfies 0 <= viewCol <= 52 - viewCols, 0 <= viewRow <= 54 - viewRows,
// and viewRow is even: cells are shifted by the parity of their screen row, icons by the
// parity of their map row, and the two agree only on an even origin row. Every view size
// has an even row count and every vertical step is even, so scrolling keeps the parity.
//
// What is painted, the status line and the world map are not decided here: the viewport
// tells a ViewportObserver when they have to follow.
#pragma once

#include "state/game_state.h"

namespace volcane {

// ---- Screen geometry, in twips (15 twips to a pixel) --------------------------------------
constexpr int TWIPS_PER_PIXEL = 15;
constexpr int CELL_IMAGES = 576;        // cell images of the map area: room for 24 x 24
constexpr int CELL_PITCH_X = 420;       // 28 pixels across
constexpr int CELL_PITCH_Y = 360;       // 24 pixels down
constexpr int CELL_HALF_SHIFT = 210;    // odd rows stand half a cell further right
constexpr int CELL_SIZE = 480;          // every cell image is 32 x 32 pixels; they overlap
constexpr int END_MARK_DOWN = 240;      // the end-of-orders mark, relative to its ship icon
constexpr int END_MARK_RIGHT = 300;

// ---- Who follows the viewport --------------------------------------------------------------
// Every hook has an empty default, so a part of the program overrides only what it shows.
// All calls come from the single event thread.
struct ViewportObserver {
  virtual ~ViewportObserver() = default;

  // A scroll is about to move the origin from (viewCol, viewRow), still in the state, to
  // (newCol, newRow): repaint the cells and icons for the new origin. Called for every
  // scroll, also when the origin does not change.
  virtual void repaintViewport(gameState& /*gs*/, int /*newCol*/, int /*newRow*/) {}
  // The new origin has been stored: finish the map area (range overlay, show, refresh).
  virtual void viewportMoved(gameState& /*gs*/) {}
  // The status line shows the new origin.
  virtual void originChanged(gameState& /*gs*/) {}
  // The world map frame follows the new origin (frameCol, frameRow).
  virtual void worldFrameChanged(gameState& /*gs*/) {}

  // The view size changed and the origin was set to the phase side's capital: lay the main
  // window out again for viewCols x viewRows.
  virtual void layoutMainWindow(gameState& /*gs*/) {}
  // The whole viewport is to be repainted, ship icons included.
  virtual void redrawViewport(gameState& /*gs*/) {}
};

// The observer the viewport reports to; an observer that does nothing until one is set.
ViewportObserver& viewportObserver();
// Installs an observer (nullptr: back to the one that does nothing) and returns the one
// installed before. The viewport does not own it.
ViewportObserver* setViewportObserver(ViewportObserver* observer);

// Installs an observer for the lifetime of this object, then puts the previous one back.
class ScopedViewportObserver {
 public:
  explicit ScopedViewportObserver(ViewportObserver& observer)
      : previous_(setViewportObserver(&observer)) {}
  ~ScopedViewportObserver() { setViewportObserver(previous_); }
  ScopedViewportObserver(const ScopedViewportObserver&) = delete;
  ScopedViewportObserver& operator=(const ScopedViewportObserver&) = delete;

 private:
  ViewportObserver* previous_;
};

// ---- Origin and scrolling --------------------------------------------------------------------
// Keeps the origin within 0..52 - viewCols and 0..54 - viewRows.
void clampView(gameState& gs);

// True when (col, row) lies inside the viewport.
bool hexInView(const gameState& gs, int col, int row);

// A hex or an origin, in plain int for arithmetic.
struct HexPos {
  int col = 0, row = 0;
  bool operator==(const HexPos&) const = default;
};

// Where the current scroll request (scrollReqX, scrollReqY, counted in steps) takes the
// origin: a request towards an edge the view already touches, or of 0, leaves that
// coordinate as it is; a request past an edge stops at it. Changes nothing.
HexPos scrollTarget(const gameState& gs);

// Applies the scroll request: repaint for the new origin, store it as the origin and as the
// world map frame, then the status line and the world map follow. The request keeps its
// value afterwards.
void scrollView(gameState& gs);
void scrollView(gameState& gs, ViewportObserver& observer);

// Scrolls, if the hex is not already in view, so that it is: the request is the number of
// whole steps that brings the viewport's centre towards the hex (both coordinates
// recomputed). A step is at most half the viewport, so the hex always ends in view.
void bringIntoView(gameState& gs, int col, int row);
// bringIntoView on the ship in a unit slot; nothing for a slot number outside 0..101 or a
// slot without a ship (up[7] <= 0).
void bringUnitIntoView(gameState& gs, int unit);

// ---- Direction buttons -----------------------------------------------------------------------
constexpr int DIR_BUTTONS = 8;
// Captions of DirCommand(0..7).
constexpr const char* DIR_CAPTIONS[DIR_BUTTONS] = {"  Ｎ", "E", "Ｓ", "W", "NW", "NE", "SW", "SE"};
// One step of each button, in steps across and down.
constexpr int DIR_REQUEST_X[DIR_BUTTONS] = {0, 1, 0, -1, -1, 1, -1, 1};
constexpr int DIR_REQUEST_Y[DIR_BUTTONS] = {-1, 0, 1, 0, -1, -1, 1, 1};

// Mouse buttons as a press reports them.
enum MouseButton : int { MOUSE_LEFT = 1, MOUSE_RIGHT = 2, MOUSE_MIDDLE = 4 };

// True in the interaction modes in which the direction buttons scroll: idle, choosing a
// move destination, a weapon just chosen, choosing a main-gun or torpedo target, choosing a
// fleet move destination or a fleet fire target. Not while a secondary-gun target is being
// chosen, nor while orders are carried out.
bool scrollButtonsActive(const gameState& gs);

// A press on direction button `index` (0..7). The left button scrolls one step; the right
// button scrolls as many steps as reach the map edge in that direction. Any other button
// makes no new request and scrolls again by the request left from the previous scroll.
// Nothing happens for an index outside 0..7 or outside the modes above.
void dirCommandMouseDown(gameState& gs, int index, int button);

// ---- World map -------------------------------------------------------------------------------
// Turns the frame the world map was dragged to (frameCol, frameRow) into a scroll request.
// A frame on a map edge asks for more steps than the map has, so that the view reaches the
// edge exactly even when the edge is not a whole number of steps from the origin. The
// caller ends the drag and runs scrollView.
void worldMapTargetToRequest(gameState& gs);

// ---- View size -------------------------------------------------------------------------------
// True for a view size the map area can show: 2..52 columns and an even number 4..54 of
// rows, at most CELL_IMAGES cells. The seven size options are all valid.
bool validViewSize(int cols, int rows);

// Sets the origin to the phase side's capital hex, the row lowered to an even row if the
// scenario put the capital on an odd one, clamped; the world map frame goes with it.
void setOriginToCapital(gameState& gs);

// Applies a view size: viewCols x viewRows, the origin on the phase side's capital, the main
// window laid out again, the scroll steps (half the columns; half the rows lowered to an
// even number, so 16 x 14 steps by 8 and 6), and the whole viewport repainted. An invalid
// size changes nothing.
void setMapSize(gameState& gs, int cols, int rows);
// The same without the repaint: the window laid out for the size and the scroll steps set,
// the cells placed but left for the next full repaint to show. False for an invalid size.
bool layOutMapSize(gameState& gs, int cols, int rows);

// ---- Screen positions ------------------------------------------------------------------------
// Cell image n shows screen column n mod viewCols of screen row n \ viewCols.
int cellLeft(const gameState& gs, int n);
int cellTop(const gameState& gs, int n);
// The hex cell image n shows.
HexPos cellHex(const gameState& gs, int n);
// The place of a ship or port icon on hex (col, row) inside the viewport.
int iconLeft(const gameState& gs, int col, int row);
int iconTop(const gameState& gs, int row);

}  // namespace volcane
