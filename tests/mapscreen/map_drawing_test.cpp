#include <gtest/gtest.h>

#include <set>

#include "map/map_drawing.h"
#include "map_fixture.h"

using namespace volcane;
using namespace volcane::testing_map;

namespace {

TEST_F(MapScreenTest, ViewSideIsTheUsersSideOrElseThePhaseSide) {
  gs().phaseSide = 1;
  computeViewSide(gs());
  EXPECT_EQ(gs().viewSide, 0);
  gs().controller = {NO, NO};
  computeViewSide(gs());
  EXPECT_EQ(gs().viewSide, 1);
}

TEST_F(MapScreenTest, ShipVisibilityFollowsDetectionSearchAndSinking) {
  struct Case {
    int unit;
    i16 searchOn;
    bool shown, undetected;
  } cases[] = {
      {OWN, YES, true, false},        {OWN, NO, true, false},
      {ENEMY, YES, false, false},     {ENEMY, NO, true, true},
      {SEEN_ENEMY, YES, true, false}, {SEEN_ENEMY, NO, true, false},
      {SUNK, YES, false, false},      {SUNK, NO, false, false},
      {-1, NO, false, false},         {UNIT_SLOTS, NO, false, false},
  };
  for (const Case& c : cases) {
    gs().searchOn = c.searchOn;
    EXPECT_EQ(unitShown(gs(), c.unit), c.shown) << c.unit << " search " << c.searchOn;
    EXPECT_EQ(gs().answer, c.shown ? YES : NO);
    EXPECT_EQ(map().undetectedShown, c.undetected) << c.unit;
  }
  // An enemy exposed by firing is seen like one in contact.
  gs().up[13][ENEMY] = 2;
  gs().searchOn = YES;
  EXPECT_TRUE(unitShown(gs(), ENEMY));
}

TEST_F(MapScreenTest, CellPictureShowsSmokeOnlyOverSearchedHexesThenSplashThenLayer) {
  gs().smokemap[3][3] = 1;  // searched sea: smoke
  gs().smokemap[3][4] = 1;  // unsearched sea: fog stays
  gs().hexmap[3][4][0] = 1;
  gs().watermap[3][5] = 1;  // fall of shot
  gs().watermap[3][3] = 1;  // smoke wins over the splash
  gs().hexmap[3][6][0] = 40;
  EXPECT_EQ(cellPicture(gs(), 3, 3), 111);
  EXPECT_EQ(cellPicture(gs(), 4, 3), 1);
  EXPECT_EQ(cellPicture(gs(), 5, 3), 114);
  EXPECT_EQ(cellPicture(gs(), 6, 3), 40);
  EXPECT_EQ(cellPicture(gs(), -1, 3), NO_PICTURE);
  EXPECT_EQ(cellPicture(gs(), 0, MAP_ROWS), NO_PICTURE);
}

TEST_F(MapScreenTest, SearchOffShowsUndetectedEnemyOnPicture36AndScrollLeavesPlainPicture) {
  gs().searchOn = NO;
  redrawMap(gs());
  EXPECT_TRUE(map().picture1Visible);
  EXPECT_EQ(cell(3, 6).picture, 36);
  const IconImage& icon = map().unitIcons[ENEMY];
  EXPECT_TRUE(icon.visible);
  EXPECT_EQ(icon.picture, 30);
  EXPECT_EQ(icon.left, 3 * 420);
  EXPECT_EQ(icon.top, 6 * 360);
  EXPECT_GT(icon.z, 0u);
  EXPECT_FALSE(map().unitIcons[SUNK].visible);

  const int oldCell = cellOf(3, 6);
  scroll(1, 0);  // origin 8: column 3 leaves the view, the cell now shows (11, 6)
  ASSERT_EQ(gs().viewCol, 8);
  EXPECT_FALSE(map().unitIcons[ENEMY].visible);
  EXPECT_EQ(map().cells[oldCell].picture, 2);
  // Scrolling back brings the mark with the ship.
  scroll(-1, 0);
  EXPECT_EQ(map().cells[oldCell].picture, 36);
  EXPECT_TRUE(map().unitIcons[ENEMY].visible);
}

TEST_F(MapScreenTest, SearchOnHidesUndetectedEnemyAndSunkShipsNeverShow) {
  redrawMap(gs());
  EXPECT_FALSE(map().unitIcons[ENEMY].visible);
  EXPECT_EQ(cell(3, 6).picture, 2);
  EXPECT_TRUE(map().unitIcons[SEEN_ENEMY].visible);
  EXPECT_TRUE(map().unitIcons[OWN].visible);
  EXPECT_FALSE(map().unitIcons[SUNK].visible);
  gs().searchOn = NO;
  placeUnitIcons(gs());
  EXPECT_FALSE(map().unitIcons[SUNK].visible);
  EXPECT_EQ(map().unitIcons[SUNK].left, ICON_PARKED_LEFT);
  EXPECT_TRUE(map().unitIcons[ENEMY].visible);
  EXPECT_EQ(cell(3, 6).picture, 36);
}

TEST_F(MapScreenTest, NoShipsPaintsTerrainAndPortsOnly) {
  redrawMap(gs(), true);
  EXPECT_FALSE(map().unitIcons[OWN].visible);
  EXPECT_TRUE(map().portIcons[0].visible);
  EXPECT_EQ(cell(2, 10).picture, 7);
}

TEST_F(MapScreenTest, AFullRepaintStartsFromAnEmptyDrawingLayer) {
  // An arc left by a shot of the last phase or game: the full repaint of a new game, a
  // phase start, a loaded game or the settings wipes it.
  gs().screen.fireTraces.pieces.push_back({600, 600, 900, 900, 255, 200, 0});
  const auto revision = gs().screen.fireTraces.revision;
  for (bool noShips : {true, false}) {
    redrawMap(gs(), noShips);
    EXPECT_TRUE(gs().screen.fireTraces.pieces.empty());
  }
  EXPECT_EQ(gs().screen.fireTraces.revision, revision + 1);  // the window repaints once
}

TEST_F(MapScreenTest, PortsShowOnlyForThePhaseSideWhenItIsViewedOrSearchIsOff) {
  redrawMap(gs());
  const IconImage& port = map().portIcons[0];
  EXPECT_TRUE(port.visible);
  EXPECT_EQ(port.picture, 46);
  EXPECT_EQ(port.left, 2 * 420);  // row 10 is even: no half shift
  EXPECT_EQ(port.top, 10 * 360);

  // The computer's phase, the user on the other side: its ports stay hidden.
  gs().phaseSide = 1;
  gs().portX[0][1] = 6;
  gs().portY[0][1] = 3;
  redrawMap(gs());
  EXPECT_EQ(gs().viewSide, 0);
  for (const IconImage& icon : map().portIcons) EXPECT_FALSE(icon.visible);
  gs().searchOn = NO;
  redrawMap(gs());
  EXPECT_TRUE(map().portIcons[0].visible);
  EXPECT_EQ(map().portIcons[0].left, 6 * 420 + 210);  // odd row: half a cell right
}

TEST_F(MapScreenTest, EndMarkOnlyWhileAUserSideIsInItsPhase) {
  gs().up[16][OWN] = 1;
  redrawMap(gs());
  const EndMarkImage& mark = map().endMarks[OWN];
  EXPECT_TRUE(mark.visible);
  EXPECT_EQ(mark.left, map().unitIcons[OWN].left + 300);
  EXPECT_EQ(mark.top, map().unitIcons[OWN].top + 240);
  EXPECT_GT(mark.z, map().unitIcons[OWN].z);
  EXPECT_FALSE(map().endMarks[OWN2].visible);

  gs().phaseSide = 1;  // the computer's phase
  redrawMap(gs());
  EXPECT_FALSE(map().endMarks[OWN].visible);

  gs().controller = {YES, YES};  // two users: side 1's ships mark in side 1's phase
  gs().userSide = 1;
  gs().up[16][SEEN_ENEMY] = 1;
  redrawMap(gs());
  EXPECT_TRUE(map().endMarks[SEEN_ENEMY - UNITS_PER_SIDE].visible);
  EXPECT_FALSE(map().endMarks[OWN].visible);
}

TEST_F(MapScreenTest, ScrollReplacesOnlyCellsWhosePictureChanges) {
  // No ships, so every changed cell is a terrain difference between the two origins.
  for (int u : {OWN, OWN2, ENEMY, SEEN_ENEMY, SUNK}) gs().umap[gs().up[1][u]][gs().up[0][u]] = 0;
  gs().hexmap[5][20][0] = 7;
  gs().hexmap[5][12][0] = 3;
  gs().smokemap[7][9] = 2;
  gs().watermap[2][17] = 1;
  redrawMap(gs());
  const std::uint64_t writesBefore = map().cellPictureWrites;

  const int oldCol = gs().viewCol, oldRow = gs().viewRow;
  scroll(1, 0);
  int expected = 0;
  std::set<int> expectedCells;
  for (int n = 0; n < 16 * 14; ++n) {
    const int j = n % 16, i = n / 16;
    if (cellPicture(gs(), oldCol + j, oldRow + i) != cellPicture(gs(), gs().viewCol + j, gs().viewRow + i)) {
      ++expected;
      expectedCells.insert(n);
    }
  }
  EXPECT_GT(expected, 0);
  EXPECT_LT(expected, 16 * 14);
  EXPECT_EQ(std::set<int>(map().changedCells.begin(), map().changedCells.end()), expectedCells);
  EXPECT_EQ(map().cellPictureWrites - writesBefore, static_cast<std::uint64_t>(expected));
  // Every cell now shows its new hex.
  for (int n = 0; n < 16 * 14; ++n) {
    const HexPos hex = cellHex(gs(), n);
    EXPECT_EQ(map().cells[n].picture, cellPicture(gs(), hex.col, hex.row)) << n;
  }
  EXPECT_TRUE(map().picture1Visible);
  EXPECT_EQ(map().dspXy, " Turn  0  x =  8  y =  0");
}

TEST_F(MapScreenTest, ScrollNeverCarriesAStalePictureToAnotherHex) {
  gs().watermap[4][1] = 1;
  redrawMap(gs());
  gs().watermap[4][1] = 0;  // the next search clears the mark; the cell keeps it
  EXPECT_EQ(cell(1, 4).picture, 114);
  const int n = cellOf(1, 4);
  scroll(1, 0);
  EXPECT_EQ(map().cells[n].picture, 2);
}

// The picture numbers are those of the installed picture set (_hex36.ico under an
// undetected enemy, _hex46.ico the port, _hex111.ico smoke, _hex114.ico the fall of shot):
// the tests here name them by number, not by the code's own constants.

TEST_F(MapScreenTest, AShipInPortStaysInFrontOfThePortAfterAScroll) {
  moveShip(OWN, 2, 10);  // side 0's port
  redrawMap(gs());
  scroll(0, 1);  // origin (0, 6): the port hex stays in view
  ASSERT_EQ(gs().viewRow, 6);
  const IconImage& port = map().portIcons[0];
  const IconImage& ship = map().unitIcons[OWN];
  ASSERT_TRUE(port.visible);
  ASSERT_TRUE(ship.visible);
  EXPECT_EQ(port.left, ship.left);
  EXPECT_EQ(port.top, ship.top);
  EXPECT_GT(ship.z, port.z);
}

TEST_F(MapScreenTest, ScrollMovesShipsWithTheirHexes) {
  gs().up[16][OWN2] = 1;
  redrawMap(gs());
  scroll(1, 1);  // origin (8, 6)
  ASSERT_EQ(gs().viewCol, 8);
  ASSERT_EQ(gs().viewRow, 6);
  EXPECT_FALSE(map().unitIcons[OWN].visible);  // (5, 4) left the view
  const IconImage& icon = map().unitIcons[OWN2];
  EXPECT_TRUE(icon.visible);
  EXPECT_EQ(icon.left, (12 - 8) * 420);
  EXPECT_EQ(icon.top, (8 - 6) * 360);
  EXPECT_TRUE(map().endMarks[OWN2].visible);
  EXPECT_EQ(map().endMarks[OWN2].left, icon.left + 300);
  EXPECT_FALSE(map().portIcons[0].visible);  // (2, 10) left the view
}

TEST_F(MapScreenTest, RedrawUnitBringsTheShipIntoViewAndMarksTheWorldMap) {
  redrawMap(gs());
  moveShip(OWN, 30, 20);
  redrawUnit(gs(), OWN);
  EXPECT_TRUE(hexInView(gs(), 30, 20));
  const IconImage& icon = map().unitIcons[OWN];
  EXPECT_TRUE(icon.visible);
  EXPECT_EQ(icon.left, iconLeft(gs(), 30, 20));
  EXPECT_EQ(icon.top, iconTop(gs(), 20));
  EXPECT_EQ(map().worldMap.pixels[60][90], WORLD_MAP_WHITE);

  gs().up[12][OWN] = 1;  // sunk: the icon goes
  redrawUnit(gs(), OWN);
  EXPECT_FALSE(map().unitIcons[OWN].visible);
  redrawUnit(gs(), -5);  // nothing for a slot outside the table
}

TEST_F(MapScreenTest, DamagedUnitMapEntriesAreIgnored) {
  gs().umap[1][1] = 500;
  gs().umap[1][2] = -3;
  redrawMap(gs());
  scroll(1, 1);
  placeUnitIcons(gs());
  EXPECT_EQ(gs().viewCol, 8);
}

TEST_F(MapScreenTest, TwentyFourByTwentyFourUsesEveryCellAndTenByTenOnlyAHundred) {
  setMapSize(gs(), 24, 24);
  int visible = 0;
  for (const CellImage& c : map().cells) visible += c.visible;
  EXPECT_EQ(visible, 576);
  EXPECT_EQ(map().cells[575].left, 23 * 420 + 210);
  EXPECT_EQ(map().cells[575].top, 23 * 360);
  setMapSize(gs(), 10, 10);
  visible = 0;
  for (int n = 0; n < SCREEN_CELLS; ++n) {
    if (map().cells[n].visible) {
      ++visible;
      EXPECT_LT(n, 100);
    }
  }
  EXPECT_EQ(visible, 100);
}

}  // namespace
