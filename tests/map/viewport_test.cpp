/*
 * Exercises the viewport routines on a fresh game state with a 16 x 14 view: clamping the origin,
 * bringing a hex or a ship into view, the eight direction buttons, scrolling to a world map frame,
 * choosing a view size, and mapping screen cells to hexes and pixels. Each test sets the origin
 * directly, calls one routine and checks the resulting origin, scroll requests and `gameState`
 * fields. A `CountingObserver` installed for the fixture's lifetime counts every viewport
 * callback, so tests can also check how many repaints, moves and layouts a call caused, and in
 * which order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "map/viewport.h"
#include "state/game_state.h"

using namespace volcane;

namespace {

// A view size in columns and rows, with the horizontal and vertical scroll steps `setMapSize` is
// expected to derive; in every entry stepX is half the column count.
struct Size {
  int cols, rows, stepX, stepY;
};
// The seven view sizes the player can choose, with their scroll steps.
const Size SIZES[] = {{10, 10, 5, 4},  {16, 14, 8, 6},  {20, 14, 10, 6}, {18, 18, 9, 8},
                      {26, 18, 13, 8}, {24, 24, 12, 12}, {26, 22, 13, 10}};

// Counts each callback; `repaintViewport` also keeps its target and the origin at the moment it is
// called, so a test can tell that the repaint came before the origin moved.
struct CountingObserver : ViewportObserver {
  int repaints = 0, moved = 0, origins = 0, frames = 0, layouts = 0, redraws = 0;
  int lastCol = -1, lastRow = -1;
  HexPos originAtRepaint;
  void repaintViewport(gameState& gs, int newCol, int newRow) override {
    ++repaints;
    lastCol = newCol;
    lastRow = newRow;
    originAtRepaint = {gs.viewCol, gs.viewRow};
  }
  void viewportMoved(gameState&) override { ++moved; }
  void originChanged(gameState&) override { ++origins; }
  void worldFrameChanged(gameState&) override { ++frames; }
  void layoutMainWindow(gameState&) override { ++layouts; }
  void redrawViewport(gameState&) override { ++redraws; }
};

class Viewport : public testing::Test {
 protected:
  void SetUp() override {
    gs = std::make_unique<gameState>();
    allocateGameState(*gs);
    gs->uiMode = UI_IDLE;
    setMapSize(*gs, 16, 14);
    // Assigning in place keeps the object `scope` refers to and zeroes the layout and redraw
    // counts the `setMapSize` call above produced.
    observer = CountingObserver{};
  }
  // Writes the origin directly, with no clamping and no callbacks, so a test can start from any
  // position, even off the map.
  void origin(int col, int row) {
    gs->viewCol = to16(col);
    gs->viewRow = to16(row);
  }
  HexPos view() const { return {gs->viewCol, gs->viewRow}; }

  std::unique_ptr<gameState> gs;
  CountingObserver observer;
  // Members initialise in declaration order, so `observer` exists before `scope` is built from it;
  // moving this line above `observer` would hand it an unconstructed object.
  ScopedViewportObserver scope{observer};
};

TEST_F(Viewport, ClampKeepsTheOriginOnTheMap) {
  // (40, 50) clamps to (36, 40), the last origin at which a 16 x 14 view still fits on the map.
  origin(-3, -2);
  clampView(*gs);
  EXPECT_EQ(view(), (HexPos{0, 0}));
  origin(40, 50);
  clampView(*gs);
  EXPECT_EQ(view(), (HexPos{36, 40}));
}

TEST_F(Viewport, HexAlreadyInViewNeitherScrollsNorRepaints) {
  origin(8, 12);
  gs->scrollReqX = 3;
  gs->scrollReqY = -2;
  // From origin (8, 12) these are the view's top-left hex, its bottom-right hex (8 + 15, 12 + 13)
  // and one inside.
  for (HexPos h : {HexPos{8, 12}, HexPos{23, 25}, HexPos{15, 20}}) bringIntoView(*gs, h.col, h.row);
  EXPECT_EQ(view(), (HexPos{8, 12}));
  EXPECT_EQ(observer.repaints, 0);
  EXPECT_EQ(gs->scrollReqX, 3);  // the old request is left alone
  EXPECT_EQ(gs->scrollReqY, -2);
}

TEST_F(Viewport, UnitNearTheBottomScrollsToTheLastRow) {
  // Column 20, row 50; the nonzero value in field 7 marks the slot as holding a ship.
  gs->up[0][60] = 20;
  gs->up[1][60] = 50;
  gs->up[7][60] = 30;
  origin(0, 0);
  bringUnitIntoView(*gs, 60);
  EXPECT_EQ(gs->scrollReqY, 7);  // (50 - 7 - 0) \ 6
  EXPECT_EQ(gs->scrollReqX, 1);  // (20 - 8 - 0) \ 8, recomputed though the column was in view
  // Requests (1, 7) move the origin to (8, 42) in steps of 8 and 6; the row is then clamped to 40.
  EXPECT_EQ(view(), (HexPos{8, 40}));
  EXPECT_EQ((HexPos{gs->frameCol, gs->frameRow}), (HexPos{8, 40}));
  EXPECT_EQ(observer.repaints, 1);
  EXPECT_EQ((HexPos{observer.lastCol, observer.lastRow}), (HexPos{8, 40}));
  EXPECT_EQ(observer.originAtRepaint, (HexPos{0, 0}));  // repainted before the origin moved
  EXPECT_EQ(observer.moved, 1);
  EXPECT_EQ(observer.origins, 1);
  EXPECT_EQ(observer.frames, 1);
}

TEST_F(Viewport, RequestsTruncateTowardsZero) {
  origin(16, 20);
  // The requests are the hex position minus half the view minus the origin, divided by the step:
  // (15 - 8 - 16) and (19 - 7 - 20).
  bringIntoView(*gs, 15, 19);  // just above and left: -9 \ 8 = -1, -8 \ 6 = -1
  EXPECT_EQ(gs->scrollReqX, -1);
  EXPECT_EQ(gs->scrollReqY, -1);
  EXPECT_EQ(view(), (HexPos{8, 14}));
}

TEST_F(Viewport, OnlyShipsInUsedSlotsAreBroughtIntoView) {
  origin(0, 0);
  gs->up[0][5] = 50;
  gs->up[1][5] = 50;  // a slot whose durability is 0 holds no ship
  // Negative slots, slots past the table and an empty slot must all be ignored without scrolling.
  for (int unit : {-1, -300, 102, 103, 5000, 5}) bringUnitIntoView(*gs, unit);
  EXPECT_EQ(observer.repaints, 0);
  EXPECT_EQ(view(), (HexPos{0, 0}));
}

// For every view size, every origin and a spread of hexes, the hex ends in view and the
// origin stays within the map on an even row.
TEST_F(Viewport, EveryHexEndsInViewFromEveryOrigin) {
  for (const Size& s : SIZES) {
    setMapSize(*gs, s.cols, s.rows);
    // Origins start on even rows only, matching the rule checked below that the origin row stays
    // even.
    for (int r0 = 0; r0 <= MAP_ROWS - s.rows; r0 += 2) {
      for (int c0 = 0; c0 <= MAP_COLS - s.cols; c0 += 3) {
        for (int row = 0; row < MAP_ROWS; row += 3) {
          for (int col = 0; col < MAP_COLS; col += 2) {
            origin(c0, r0);
            bringIntoView(*gs, col, row);
            ASSERT_TRUE(hexInView(*gs, col, row))
                << s.cols << "x" << s.rows << " from (" << c0 << "," << r0 << ") to (" << col << "," << row << ")";
            ASSERT_EQ(gs->viewRow % 2, 0);
            ASSERT_GE(gs->viewCol, 0);
            ASSERT_LE(gs->viewCol, MAP_COLS - s.cols);
            ASSERT_GE(gs->viewRow, 0);
            ASSERT_LE(gs->viewRow, MAP_ROWS - s.rows);
          }
        }
      }
    }
  }
}

TEST_F(Viewport, LeftClickScrollsOneStep) {
  struct Case {
    int index;
    HexPos expected;
  };
  // From (16, 20) with steps 8 and 6 the indices map to N, E, S, W, NW, NE, SW, SE.
  const Case cases[] = {{0, {16, 14}}, {1, {24, 20}}, {2, {16, 26}}, {3, {8, 20}},
                        {4, {8, 14}},  {5, {24, 14}}, {6, {8, 26}},  {7, {24, 26}}};
  for (const auto& c : cases) {
    origin(16, 20);
    dirCommandMouseDown(*gs, c.index, MOUSE_LEFT);
    EXPECT_EQ(view(), c.expected) << DIR_CAPTIONS[c.index];
  }
}

TEST_F(Viewport, LeftClickAtAnEdgeKeepsTheOriginButRepaints) {
  origin(0, 0);
  dirCommandMouseDown(*gs, 3, MOUSE_LEFT);  // W
  dirCommandMouseDown(*gs, 0, MOUSE_LEFT);  // N
  EXPECT_EQ(view(), (HexPos{0, 0}));
  EXPECT_EQ(observer.repaints, 2);
  EXPECT_EQ(observer.origins, 2);
  // A step that would pass the far edge stops at it.
  origin(32, 38);
  // One step would reach (40, 44); the clamp stops it at (36, 40).
  dirCommandMouseDown(*gs, 7, MOUSE_LEFT);  // SE
  EXPECT_EQ(view(), (HexPos{36, 40}));
}

TEST_F(Viewport, RightClickReachesTheEdgeFromAnyOrigin) {
  for (const Size& s : SIZES) {
    setMapSize(*gs, s.cols, s.rows);
    ASSERT_EQ(gs->scrollStepX, s.stepX);
    ASSERT_EQ(gs->scrollStepY, s.stepY);
    for (int r0 = 0; r0 <= MAP_ROWS - s.rows; r0 += 2) {
      for (int c0 = 0; c0 <= MAP_COLS - s.cols; ++c0) {
        origin(c0, r0);
        dirCommandMouseDown(*gs, 7, MOUSE_RIGHT);  // SE
        ASSERT_EQ(view(), (HexPos{MAP_COLS - s.cols, MAP_ROWS - s.rows})) << s.cols << "x" << s.rows;
        origin(c0, r0);
        dirCommandMouseDown(*gs, 4, MOUSE_RIGHT);  // NW
        ASSERT_EQ(view(), (HexPos{0, 0}));
        origin(c0, r0);
        dirCommandMouseDown(*gs, 2, MOUSE_RIGHT);  // S: the column stays
        ASSERT_EQ(view(), (HexPos{c0, MAP_ROWS - s.rows}));
      }
    }
  }
}

TEST_F(Viewport, OtherMouseButtonRepeatsThePreviousRequest) {
  origin(0, 0);
  dirCommandMouseDown(*gs, 1, MOUSE_LEFT);  // E: request (1, 0)
  // Index 2 would mean S, but the middle button ignores the index and reuses the request (1, 0),
  // so the origin goes from 8 to 16.
  dirCommandMouseDown(*gs, 2, MOUSE_MIDDLE);
  EXPECT_EQ(view(), (HexPos{16, 0}));
  EXPECT_EQ(gs->scrollReqX, 1);
  EXPECT_EQ(gs->scrollReqY, 0);
  EXPECT_EQ(observer.repaints, 2);
}

TEST_F(Viewport, ButtonsScrollOnlyInTheirModes) {
  // Only the listed UI modes accept a direction button; in every other mode the origin stays and
  // nothing repaints.
  for (int mode = 0; mode <= 16; ++mode) {
    origin(16, 20);
    gs->uiMode = to16(mode);
    observer.repaints = 0;
    dirCommandMouseDown(*gs, 1, MOUSE_LEFT);
    const bool accepted = mode == 0 || mode == 5 || mode == 6 || mode == 10 || mode == 11 ||
                          mode == 15 || mode == 16;
    EXPECT_EQ(observer.repaints, accepted ? 1 : 0) << "mode " << mode;
    EXPECT_EQ(view(), accepted ? (HexPos{24, 20}) : (HexPos{16, 20})) << "mode " << mode;
  }
  gs->uiMode = UI_IDLE;
  observer.repaints = 0;
  // Indices outside 0..7 do nothing, even in the idle mode.
  for (int index : {-1, 8, 100}) dirCommandMouseDown(*gs, index, MOUSE_LEFT);
  EXPECT_EQ(observer.repaints, 0);
}

TEST_F(Viewport, WorldMapFrameBecomesTheOrigin) {
  struct Case {
    HexPos from, frame;
  };
  const Case cases[] = {
      {{8, 12}, {24, 24}},   // whole steps inside the map
      {{30, 20}, {36, 20}},  // the right edge, 6 columns away: not a whole step
      {{3, 2}, {0, 0}},      // the top-left corner, less than a step away
      {{30, 30}, {30, 40}},  // the bottom edge, 10 rows away
      {{0, 40}, {36, 0}},    // from one corner to the opposite one
      {{16, 20}, {16, 20}},  // released where it started: nothing moves
  };
  for (const auto& c : cases) {
    origin(c.from.col, c.from.row);
    gs->frameCol = to16(c.frame.col);
    gs->frameRow = to16(c.frame.row);
    // The frame must become the origin exactly, including distances that are not whole steps.
    worldMapTargetToRequest(*gs);
    scrollView(*gs);
    EXPECT_EQ(view(), c.frame) << "from (" << c.from.col << "," << c.from.row << ")";
    EXPECT_EQ((HexPos{gs->frameCol, gs->frameRow}), c.frame);
  }
}

TEST_F(Viewport, MapSizeSetsStepsAndStartsFromTheCapital) {
  // The view starts at the capital of the phase side, so side 0's capital column is set only to
  // show it is not used.
  gs->phaseSide = 1;
  gs->capitalX[1] = 30;
  gs->capitalY[1] = 10;
  gs->capitalX[0] = 2;
  for (const Size& s : SIZES) {
    observer = CountingObserver{};
    setMapSize(*gs, s.cols, s.rows);
    EXPECT_EQ(gs->viewCols, s.cols);
    EXPECT_EQ(gs->viewRows, s.rows);
    EXPECT_EQ(gs->scrollStepX, s.stepX);
    EXPECT_EQ(gs->scrollStepY, s.stepY);
    // Column 30 is clamped where the view is too wide to start there; row 10 always fits.
    EXPECT_EQ(view(), (HexPos{std::min(30, MAP_COLS - s.cols), 10}));
    EXPECT_EQ((HexPos{gs->frameCol, gs->frameRow}), view());
    EXPECT_EQ(observer.layouts, 1);
    EXPECT_EQ(observer.redraws, 1);
  }

  // A capital near the bottom right is clamped; one on an odd row is shown from the even
  // row above it.
  gs->capitalX[1] = 51;
  gs->capitalY[1] = 53;
  setMapSize(*gs, 16, 14);
  EXPECT_EQ(view(), (HexPos{36, 40}));
  // Row 17 is odd, so the origin goes to row 16 and hex (51, 17) is still in view.
  gs->capitalY[1] = 17;
  setMapSize(*gs, 16, 14);
  EXPECT_EQ(view(), (HexPos{36, 16}));
  EXPECT_TRUE(hexInView(*gs, 51, 17));
}

TEST_F(Viewport, InvalidMapSizesChangeNothing) {
  origin(4, 6);
  // None of these pairs is among the seven sizes, so each call must leave the view size, the steps
  // and the origin unchanged and make no callback.
  const std::vector<std::pair<int, int>> invalid = {{0, 0},   {1, 14},  {16, 2},  {16, 15},
                                                    {53, 10}, {16, 56}, {30, 30}, {-16, 14}};
  for (auto [cols, rows] : invalid) {
    setMapSize(*gs, cols, rows);
  }
  EXPECT_EQ(gs->viewCols, 16);
  EXPECT_EQ(gs->viewRows, 14);
  EXPECT_EQ(gs->scrollStepY, 6);
  EXPECT_EQ(view(), (HexPos{4, 6}));
  EXPECT_EQ(observer.layouts + observer.redraws, 0);
}

TEST_F(Viewport, ScreenPositionsOfCellsAndIcons) {
  origin(10, 20);
  EXPECT_EQ(cellLeft(*gs, 0), 0);
  EXPECT_EQ(cellTop(*gs, 0), 0);
  // Cell 17 of a 16-wide view is screen column 1, row 1; it shows hex row 21, which is odd, so its
  // left edge is 420 plus the 210 half-cell shift.
  EXPECT_EQ(cellLeft(*gs, 17), 420 + 210);  // second screen row is shifted half a cell
  EXPECT_EQ(cellTop(*gs, 17), 360);
  EXPECT_EQ(cellHex(*gs, 17), (HexPos{11, 21}));
  // The last cell, 223, is screen column 15, row 13, so it shows hex (10 + 15, 20 + 13).
  EXPECT_EQ(cellHex(*gs, 16 * 14 - 1), (HexPos{25, 33}));
  EXPECT_EQ(iconLeft(*gs, 12, 21), 2 * 420 + 210);
  EXPECT_EQ(iconTop(*gs, 21), 360);

  // Every icon lands exactly on the cell that shows its hex, for every size.
  for (const Size& s : SIZES) {
    setMapSize(*gs, s.cols, s.rows);
    // The origin is put at the bottom-right limit so the check covers the last hexes of the map.
    origin(MAP_COLS - s.cols, MAP_ROWS - s.rows);
    for (int n = 0; n < s.cols * s.rows; ++n) {
      const HexPos h = cellHex(*gs, n);
      ASSERT_TRUE(hexInView(*gs, h.col, h.row));
      ASSERT_EQ(iconLeft(*gs, h.col, h.row), cellLeft(*gs, n));
      ASSERT_EQ(iconTop(*gs, h.row), cellTop(*gs, n));
    }
  }
}

}  // namespace
