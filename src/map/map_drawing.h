// Drawing the map area: which picture every hex cell shows, which ships the viewing side
// sees, and where the ship icons, the port icons and the "E" marks stand. Everything is
// written into gs.screen.map; the window paints from there.
//
// Five paths keep the screen current: the full repaint (redrawMap), the scroll repaint
// (the viewport observer below, run by scrollView), the re-placement of all icons
// (placeUnitIcons), the repaint of one ship after it moved (redrawUnit) and the repaint of
// one hex after a search or attack (with the search rules).
#pragma once

#include "map/viewport.h"
#include "screen/map_screen.h"
#include "state/game_state.h"

namespace volcane {

// Picture numbers with a fixed role.
constexpr int PIC_UNDETECTED = 36;  // the cell under an undetected enemy shown with search off
constexpr int PIC_PORT = 46;
constexpr int PIC_SMOKE = 111;
constexpr int PIC_SPLASH = 114;

// viewSide = userSide when a side is played by a user, otherwise the phase side.
void computeViewSide(gameState& gs);

// Whether the viewing side sees the ship in slot `unit`. Leaves the answer in gs.answer
// (YES / NO) and sets gs.screen.map.undetectedShown (an undetected enemy shown only
// because search is off). A sunk ship is never shown; a slot number outside the unit
// table is not shown.
bool unitShown(gameState& gs, int unit);

// The picture of hex (col, row) for the viewing side: smoke over a searched hex, else a
// fall-of-shot mark, else the layer value. NO_PICTURE for a hex off the map.
int cellPicture(const gameState& gs, int col, int row);

// Full repaint of the viewport; noShips paints terrain and ports only (scenario preview).
void redrawMap(gameState& gs, bool noShips = false);

// Re-places every ship icon, port icon and end mark without repainting the cells.
void placeUnitIcons(gameState& gs);

// Re-places one ship after it moved, bringing it into view first.
void redrawUnit(gameState& gs, int unit);

// The "E" of an own ship that has finished its orders, at (left, top) + the mark offset,
// while a user-controlled side is in its phase.
void placeEndMark(gameState& gs, int unit, int left, int top);

// Port icons of the phase side for the viewport whose origin is (originCol, originRow):
// shown only when that side is the viewing side or search is off.
void placePorts(gameState& gs, int originCol, int originRow);
void placePorts(gameState& gs);

// True while a movement or weapon range overlay is on the map (the modes that choose a
// destination or a target, with the overlay drawn).
bool rangeOverlayOnScreen(const gameState& gs);
// The range overlay itself belongs to the movement and fire-order rules; until they draw
// it, these do nothing.
void redrawRangeOverlay(gameState& gs);
void removeRangeOverlay(gameState& gs);

// "Refresh the window at once" unless an animation (or, when asked, end-of-phase
// processing) is running.
void requestRefresh(gameState& gs, bool alsoHeldByPhaseEnd = false);

// ---- Screen model edits (shared by the map, world map and layout code) ----------------------
// Empties the main window's drawing layer: the shell arcs and torpedo tracks of the shots.
void clearFireTraces(gameState& gs);
// Starts a repaint path: a new revision, an empty list of changed cells.
void beginScreenChange(MapScreen& screen);
// Sets a cell's picture; records the cell only when the picture really changes.
void setCellPicture(MapScreen& screen, int n, int picture);
void setCellVisible(MapScreen& screen, int n, bool visible);
void setCellPlace(MapScreen& screen, int n, int left, int top);
void showIcon(MapScreen& screen, IconImage& icon, int picture, int left, int top);
void hideIcon(MapScreen& screen, IconImage& icon);
void hideAllEndMarks(MapScreen& screen);
void hideAllPortIcons(MapScreen& screen);
// Every ship icon hidden and moved off the map (left ICON_PARKED_LEFT).
void parkAllShipIcons(MapScreen& screen);

// The scroll repaint and everything else that follows the viewport: install it with
// setViewportObserver(&mapScreenObserver()) (the window does at start-up).
class MapScreenObserver : public ViewportObserver {
 public:
  // Scroll repaint: hides the map area and the marks, takes the shown ships of the old
  // viewport off it, replaces only the cells whose picture changes, and shows the ships
  // and ports of the new one.
  void repaintViewport(gameState& gs, int newCol, int newRow) override;
  // Range overlay again, map area shown, window refreshed.
  void viewportMoved(gameState& gs) override;
  void originChanged(gameState& gs) override;
  void worldFrameChanged(gameState& gs) override;
  void layoutMainWindow(gameState& gs) override;
  void redrawViewport(gameState& gs) override;

  // The screen the main window is on, in pixels (the layout keeps the world map on it).
  int screenWidthPixels = 1280;
  int screenHeightPixels = 1024;
};

MapScreenObserver& mapScreenObserver();

// -1 when a ship stands on the hex and is shown to the viewing side, else 0.
int unitAtHexShown(const gameState& gs, int col, int row);

// Draws (0), erases (1), draws again (2) or erases keeping the marks (3) the marks of
// markLayer on the visible hexes, then places the ship icons again.
void showMarks(gameState& gs, int mode);

}  // namespace volcane
