#include <gtest/gtest.h>

#include "map/world_map.h"
#include "map_fixture.h"

using namespace volcane;
using namespace volcane::testing_map;

namespace {

int pixelOfHex(const MapScreen& m, int col, int row) {
  return m.worldMap.pixels[3 * row + 1][3 * col + (row & 1) + 1];
}

TEST_F(MapScreenTest, WorldMapColoursFollowTheViewLayerAndShownShips) {
  gs().searchOn = NO;
  gs().hexmap[20][20][0] = 6;
  gs().hexmap[21][20][0] = 0;
  gs().hexmap[22][20][0] = 40;  // a terrain picture: never painted
  toggleWorldMap(gs());
  EXPECT_TRUE(map().worldMap.visible);
  EXPECT_EQ(gs().worldMapShown, YES);
  EXPECT_EQ(gs().openWindows[0] & 16, 16);
  EXPECT_EQ(pixelOfHex(map(), 20, 20), 6);
  EXPECT_EQ(pixelOfHex(map(), 20, 21), 0);
  EXPECT_EQ(pixelOfHex(map(), 20, 22), WORLD_MAP_NAVY);
  EXPECT_EQ(pixelOfHex(map(), 2, 10), 7);
  EXPECT_EQ(pixelOfHex(map(), 30, 30), 2);
  EXPECT_EQ(pixelOfHex(map(), 12, 8), 8);  // own ship
  EXPECT_EQ(pixelOfHex(map(), 3, 6), 9);   // enemy shown with search off
  EXPECT_EQ(pixelOfHex(map(), 9, 9), 2);   // sunk: the sea

  // Odd rows stand one pixel right: the block of (0, 1) starts at x = 1.
  gs().hexmap[1][0][0] = 4;
  redrawWorldMap(gs());
  EXPECT_EQ(map().worldMap.pixels[4][2], 4);
  EXPECT_EQ(map().worldMap.pixels[5][3], 4);
  EXPECT_NE(map().worldMap.pixels[4][0], 4);

  // A value above 9 keeps what the block held before.
  gs().hexmap[20][20][0] = 40;
  redrawWorldMap(gs());
  EXPECT_EQ(pixelOfHex(map(), 20, 20), 6);

  toggleWorldMap(gs());
  EXPECT_FALSE(map().worldMap.visible);
  EXPECT_EQ(gs().worldMapShown, NO);
  EXPECT_EQ(gs().openWindows[0] & 16, 0);
}

TEST_F(MapScreenTest, FrameOutlinesTheViewAndFollowsAScroll) {
  toggleWorldMap(gs());
  const WorldMapScreen& w = map().worldMap;
  EXPECT_EQ(w.frameLeft, 1);
  EXPECT_EQ(w.frameTop, 0);
  EXPECT_EQ(w.frameRight, 3 * 16 - 1);
  EXPECT_EQ(w.frameBottom, 3 * 14 - 1);
  EXPECT_EQ(w.pixels[0][10], WORLD_MAP_WHITE);
  EXPECT_EQ(w.pixels[20][47], WORLD_MAP_WHITE);

  scroll(1, 1);  // origin (8, 6)
  EXPECT_EQ(w.drawnFrameCol, 8);
  EXPECT_EQ(w.drawnFrameRow, 6);
  EXPECT_EQ(w.frameLeft, 25);
  EXPECT_EQ(w.frameTop, 18);
  // The old frame's top edge is sea again.
  EXPECT_EQ(w.pixels[0][10], 2);
}

TEST_F(MapScreenTest, DragMovesTheFrameInWholeStepsAndStopsAtTheEdges) {
  toggleWorldMap(gs());
  const WorldMapScreen& w = map().worldMap;
  worldMapMouseMove(gs(), 100, 100);  // no button pressed: nothing
  EXPECT_EQ(gs().frameCol, 0);

  worldMapMouseDown(gs(), MOUSE_RIGHT, 30, 30);
  EXPECT_FALSE(w.dragging);
  // The frame (origin (0, 0), steps of 8 columns and 6 rows) is grabbed at hex (10, 10).
  worldMapMouseDown(gs(), MOUSE_LEFT, 3 * 10 + 1, 3 * 10 + 1);
  EXPECT_TRUE(w.dragging);

  // Less than half a step (3 columns, 2 rows): the frame stays.
  worldMapMouseMove(gs(), 3 * 13 + 2, 3 * 12 + 2);
  EXPECT_EQ(gs().frameCol, 0);
  EXPECT_EQ(gs().frameRow, 0);
  // Half a step or more: whole steps towards the pointer (4 columns: 1 step; 9 rows: 2).
  worldMapMouseMove(gs(), 3 * 14, 3 * 19);
  EXPECT_EQ(gs().frameCol, 8);
  EXPECT_EQ(gs().frameRow, 12);
  EXPECT_EQ(w.drawnFrameCol, 8);
  // Far right and bottom: the frame stops on the last origin.
  worldMapMouseMove(gs(), 156, 161);
  EXPECT_EQ(gs().frameCol, 52 - 16);
  EXPECT_EQ(gs().frameRow, 54 - 14);
  worldMapMouseUp(gs());
  EXPECT_FALSE(w.dragging);
  EXPECT_EQ(gs().viewCol, 36);
  EXPECT_EQ(gs().viewRow, 40);
  EXPECT_EQ(w.drawnFrameCol, 36);

  // Left and up the same way as right and down: from the origin (36, 40), 4 columns and 3
  // rows back move the frame a step each; 3 columns and 2 rows do not.
  worldMapMouseDown(gs(), MOUSE_LEFT, 3 * 40, 3 * 45);
  worldMapMouseMove(gs(), 3 * 37 + 2, 3 * 43 + 2);
  EXPECT_EQ(gs().frameCol, 36);
  EXPECT_EQ(gs().frameRow, 40);
  worldMapMouseMove(gs(), 3 * 36, 3 * 42);
  EXPECT_EQ(gs().frameCol, 28);
  EXPECT_EQ(gs().frameRow, 34);
  worldMapMouseUp(gs());
  EXPECT_EQ(gs().viewCol, 28);
  EXPECT_EQ(gs().viewRow, 34);

  // From an origin off the steps' grid (a view centred on a ship), a drag left and up
  // reaches column and row 0 inside the picture; a pointer left of it counts too.
  gs().viewCol = 3;
  gs().viewRow = 2;
  redrawWorldMap(gs());
  worldMapMouseDown(gs(), MOUSE_LEFT, 3 * 8, 3 * 8);
  worldMapMouseMove(gs(), 3 * 4, 3 * 5);
  EXPECT_EQ(gs().frameCol, 0);
  EXPECT_EQ(gs().frameRow, 0);
  worldMapMouseMove(gs(), -40, -40);
  EXPECT_EQ(gs().frameCol, 0);
  worldMapMouseUp(gs());
  EXPECT_EQ(gs().viewCol, 0);
  EXPECT_EQ(gs().viewRow, 0);

  // A release without a move leaves the view where it is.
  scroll(1, 1);
  worldMapMouseDown(gs(), MOUSE_LEFT, 60, 60);
  worldMapMouseUp(gs());
  EXPECT_EQ(gs().viewCol, 8);
  EXPECT_EQ(gs().viewRow, 6);
}

TEST_F(MapScreenTest, ClosingAndPointerOverTheMainWindow) {
  mainWindowMouseMove(gs());
  EXPECT_EQ(map().worldMap.raiseRequests, 0u);
  toggleWorldMap(gs());
  mainWindowMouseMove(gs());
  EXPECT_EQ(map().worldMap.raiseRequests, 1u);
  worldMapClosed(gs());
  EXPECT_EQ(gs().worldMapShown, NO);
  EXPECT_EQ(gs().openWindows[0] & 16, 0);
}

TEST_F(MapScreenTest, PlottingOutsideTheMapOrWithAnUnknownCodeDoesNothing) {
  redrawWorldMap(gs());
  const auto before = map().worldMap.pixels;
  plotWorldHex(gs(), -1, 0, 8);
  plotWorldHex(gs(), 52, 0, 8);
  plotWorldHex(gs(), 0, 54, 8);
  plotWorldHex(gs(), 5, 5, 10);
  plotWorldHex(gs(), 5, 5, -1);
  drawWorldFrame(gs(), -30000, -30000, 30000, 30000);  // clipped to the picture
  EXPECT_EQ(map().worldMap.pixels[5][5], before[5][5]);
}

}  // namespace
