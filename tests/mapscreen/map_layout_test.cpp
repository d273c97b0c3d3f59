/*
 * Tests how the main map window is laid out for each map size, using the MapScreenTest fixture's
 * game state and map screen. Each test calls a public entry point (mapSizeOptionClick,
 * openMapSizeWindow, adaptMapSizeToScreen, layoutMainWindow or toggleWorldMap) and then reads the
 * layout rectangles, the view origin and the world map state it produced. Layout values are in
 * units where one screen pixel counts 15, so a screen width enters as width × 15.
 */
#include <gtest/gtest.h>

#include "map/map_layout.h"
#include "map/world_map.h"
#include "map_fixture.h"

using namespace volcane;
using namespace volcane::testing_map;

namespace {

// Each row gives the expected geometry for one of the seven size options. The table shows the
// spacing: 16 to 20 columns adds 1680 to the window width (420 per column), and 14 to 18 rows adds
// 1440 to its height (360 per row).
TEST_F(MapScreenTest, SevenSizesLayTheWindowOut) {
  struct Row {
    int cols, rows;
    int windowW, windowH, mapW, mapH, pictureW, pictureH, eastLeft, southTop, labelTop;
  };
  const Row rows[] = {
      {10, 10, 5330, 5440, 5205, 4835, 4455, 3765, 4815, 4110, 4500},
      {16, 14, 7850, 6880, 7725, 6275, 6975, 5205, 7335, 5550, 5940},
      {20, 14, 9530, 6880, 9405, 6275, 8655, 5205, 9015, 5550, 5940},
      {18, 18, 8690, 8320, 8565, 7715, 7815, 6645, 8175, 6990, 7380},
      {26, 18, 12050, 8320, 11925, 7715, 11175, 6645, 11535, 6990, 7380},
      {24, 24, 11210, 10480, 11085, 9875, 10335, 8805, 10695, 9150, 9540},
      {26, 22, 12050, 9760, 11925, 9155, 11175, 8085, 11535, 8430, 8820},
  };
  // At 1280 pixels the screen spans 1280 × 15 − 2480 = 16720 units. The widest window is 12050 +
  // 10 = 12060, so the world map always fits to the right and worldMapLeft is windowW + 10.
  mapScreenObserver().screenWidthPixels = 1280;
  for (int k = 0; k < MAP_SIZE_OPTIONS; ++k) {
    const Row& r = rows[k];
    ASSERT_EQ(MAP_SIZES[k].cols, r.cols);
    ASSERT_EQ(MAP_SIZES[k].rows, r.rows);
    gs().viewCol = 20;
    gs().viewRow = 20;
    mapSizeOptionClick(gs(), k);
    const MainWindowLayout& L = map().layout;
    SCOPED_TRACE(k);
    EXPECT_EQ(gs().viewCols, r.cols);
    EXPECT_EQ(gs().viewCol, 0);  // back on the capital
    EXPECT_EQ(L.window, (ScreenRect{0, 0, r.windowW, r.windowH}));
    EXPECT_EQ(L.dspMap.width, r.mapW);
    EXPECT_EQ(L.dspMap.height, r.mapH);
    // Picture1 stays at top 345, where start-up puts it; its foot meets the S button.
    EXPECT_EQ(L.picture1, (ScreenRect{360, 345, r.pictureW, r.pictureH}));
    // The picture's bottom edge must touch the top of the S button (index 2).
    EXPECT_EQ(L.picture1.top + L.picture1.height, L.dirButtons[2].rect.top);
    // Buttons 1, 5 and 7 (E, NE, SE) share the east column, and 2 and 6 (S, SW) share the south
    // row.
    EXPECT_EQ(L.dirButtons[1].rect.left, r.eastLeft);
    EXPECT_EQ(L.dirButtons[5].rect.left, r.eastLeft);
    EXPECT_EQ(L.dirButtons[7].rect.left, r.eastLeft);
    EXPECT_EQ(L.dirButtons[2].rect.top, r.southTop);
    EXPECT_EQ(L.dirButtons[6].rect.top, r.southTop);
    EXPECT_EQ(L.dirButtons[0].rect.width, r.pictureW);
    // The W button spans every row plus 150: for 10 rows that is 10 × 360 + 150 = 3750.
    EXPECT_EQ(L.dirButtons[3].rect.height, r.rows * 360 + 150);
    EXPECT_EQ(L.dspXy.top, r.labelTop);
    EXPECT_EQ(L.dspUnitinfo.top, r.labelTop);
    EXPECT_EQ(L.dspUnitinfo.left + L.dspUnitinfo.width, r.windowW - 135);
    EXPECT_LE(L.dspXy.left + L.dspXy.width, L.dspUnitinfo.left);
    EXPECT_EQ(L.worldMapLeft, r.windowW + 10);
    // The player window's top is the same for every size.
    EXPECT_EQ(L.playerWindowTop, 2810);
    EXPECT_EQ(gs().windowLeft[4][0], r.windowW + 10);
    EXPECT_EQ(gs().windowLeft[4][1], r.windowW + 10);
    EXPECT_TRUE(map().picture1Visible);
    EXPECT_TRUE(L.dspMapVisible);
  }
  const auto& b = map().layout.dirButtons;
  // The caption order is N, E, S, W, NW, NE, SW, SE. N and S use full-width letters, and N also
  // has two leading blanks.
  const char* captions[] = {"  Ｎ", "E", "Ｓ", "W", "NW", "NE", "SW", "SE"};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(b[k].caption, captions[k]);
  EXPECT_TRUE(b[0].largeFont);
  EXPECT_TRUE(b[2].largeFont);
  EXPECT_FALSE(b[4].largeFont);
}

// mapSizeOptionIndex falls back to option 0 for a size missing from the table, as 12 × 12 shows.
TEST_F(MapScreenTest, SizeWindowMarksTheCurrentSize) {
  struct Case {
    int cols, rows, index;
  } cases[] = {{26, 22, 6}, {24, 24, 5}, {26, 18, 4}, {18, 18, 3},
               {20, 14, 2}, {16, 14, 1}, {10, 10, 0}, {12, 12, 0}};
  for (const Case& c : cases) EXPECT_EQ(mapSizeOptionIndex(c.cols, c.rows), c.index);
  setMapSize(gs(), 24, 24);
  openMapSizeWindow(gs());
  EXPECT_TRUE(map().sizeWindow.visible);
  EXPECT_EQ(map().sizeWindow.selected, 5);
  // The size window is centred vertically in the 24 × 24 main window, which is 10480 high.
  EXPECT_EQ(map().sizeWindow.top, (10480 - MAP_SIZE_WINDOW_HEIGHT) / 2);
  closeMapSizeWindow(gs());
  EXPECT_FALSE(map().sizeWindow.visible);
  // Option 7 lies past the seven sizes, so the click is ignored and the view keeps 24 columns.
  mapSizeOptionClick(gs(), 7);  // no such option
  EXPECT_EQ(gs().viewCols, 24);
}

// A second click on the same option must still return the view to the capital after a scroll. The
// status text and the world map frame must follow the new origin.
TEST_F(MapScreenTest, SameSizeAgainReturnsToTheCapital) {
  gs().capitalX[0] = 20;
  gs().capitalY[0] = 21;  // odd: the origin takes the row above
  mapSizeOptionClick(gs(), 1);
  EXPECT_EQ(gs().viewCol, 20);
  EXPECT_EQ(gs().viewRow, 20);
  scroll(1, 1);
  mapSizeOptionClick(gs(), 1);
  EXPECT_EQ(gs().viewCol, 20);
  EXPECT_EQ(gs().viewRow, 20);
  EXPECT_EQ(map().dspXy, " Turn  0  x = 20  y = 20");
  EXPECT_EQ(map().worldMap.drawnFrameCol, 20);
}

// Thresholds on screen height: up to 480 gives 16 × 14, up to 600 gives 18 × 18, up to 768 gives
// 26 × 18, and anything taller gives 26 × 22.
TEST_F(MapScreenTest, ScreenHeightChoosesTheSize) {
  struct Case {
    int height, cols, rows;
  } cases[] = {{400, 16, 14}, {480, 16, 14}, {481, 18, 18}, {600, 18, 18},
               {601, 26, 18}, {768, 26, 18}, {769, 26, 22}, {1200, 26, 22}};
  for (const Case& c : cases) {
    EXPECT_EQ(mapSizeForScreen(c.height), (HexPos{c.cols, c.rows})) << c.height;
  }
  // A height of 700 falls in the 26 × 18 band. The scroll steps are 13 columns and 8 rows.
  adaptMapSizeToScreen(gs(), 800, 700);
  EXPECT_EQ(gs().viewCols, 26);
  EXPECT_EQ(gs().viewRows, 18);
  EXPECT_EQ(gs().scrollStepX, 13);
  EXPECT_EQ(gs().scrollStepY, 8);
  EXPECT_EQ(map().layout.viewCols, 26);
  // 800 pixels: the world map window would end past the edge and is pulled in.
  EXPECT_EQ(map().layout.worldMapLeft, 800 * 15 - 2480);
  mapScreenObserver().screenWidthPixels = 1280;
}

TEST_F(MapScreenTest, NarrowScreenPullsTheWorldMapOverTheMainWindow) {
  // 640 × 15 − 2480 = 7120, which is narrower than the main window, so the world map window
  // overlaps it.
  layoutMainWindow(gs(), 640);
  EXPECT_EQ(map().layout.worldMapLeft, 640 * 15 - 2480);
  EXPECT_LT(map().layout.worldMapLeft, map().layout.window.width);
  EXPECT_EQ(gs().windowLeft[4][1], 640 * 15 - 2480);
}

TEST_F(MapScreenTest, LayoutRepaintsAShownWorldMap) {
  // A shown world map is repainted by layout: hex (30, 30) lies on an even row, so its middle
  // pixel is [3·30 + 1][3·30 + 1] = [91][91]. The window is also raised once more.
  toggleWorldMap(gs());
  const std::uint64_t raised = map().worldMap.raiseRequests;
  gs().hexmap[30][30][0] = 6;
  layoutMainWindow(gs(), 1280);
  EXPECT_EQ(map().worldMap.pixels[91][91], 6);
  EXPECT_EQ(map().worldMap.raiseRequests, raised + 1);
}

// Sixty columns is more than the map holds, so the layout records 0 as its column count.
TEST_F(MapScreenTest, LayoutRefusesASizePastTheMap) {
  gs().viewCols = 60;
  layoutMainWindow(gs(), 1280);
  EXPECT_EQ(map().layout.viewCols, 0);
}

}  // namespace
