#include <gtest/gtest.h>

#include "map/status_line.h"
#include "map_fixture.h"

using namespace volcane;
using namespace volcane::testing_map;

namespace {

TEST(StatusTexts, FieldsAndBlanksAsWritten) {
  auto g = std::make_unique<gameState>();
  allocateGameState(*g);
  g->turnNo = 0;
  g->viewCol = 8;
  g->viewRow = 12;
  EXPECT_EQ(originText(*g), " Turn  0  x =  8  y = 12");
  g->turnNo = 3;
  EXPECT_EQ(hexHoverText(*g, 5, 12), " Turn 3 x = 5 y =12");
  EXPECT_EQ(unitHoverText(12, 30, 7), "  AP=12 x =30 y = 7");

  struct Case {
    const char* got;
    const char* want;
  };
  const std::string texts[] = {
      originText(*g), unitHoverText(5, 0, 0), unitHoverText(123, 51, 53), hexHoverText(*g, 30, 10),
      weatherTextForCell(1), weatherTextForCell(2), weatherTextForCell(3), weatherTextForCell(0),
      weatherTextForPort(1), weatherTextForPort(2), weatherTextForPort(3)};
  const char* wanted[] = {" Turn  3  x =  8  y = 12",
                          "  AP= 5 x = 0 y = 0",
                          "  AP=23 x =51 y =53",  // only the last two digits of 123
                          " Turn 3 x =30 y =10",
                          "天候  晴",
                          "天候  霧",
                          "天候  嵐",
                          "      ",
                          "天候 晴",
                          "天候 霧",
                          "天候 嵐"};
  for (std::size_t k = 0; k < std::size(wanted); ++k) EXPECT_EQ(texts[k], wanted[k]) << k;
}

TEST_F(MapScreenTest, SideStatusTextAtPhaseStart) {
  gs().weather = 2;
  gs().turnNo = 4;
  showPhaseStartStatus(gs());
  EXPECT_EQ(map().dspUnitinfo, "天候 霧     英国     残存艦艇数   2");
  EXPECT_EQ(map().dspXy, " Turn  4  x =  0  y =  0");
  EXPECT_EQ(gs().hoverUnit, NO_UNIT);
}

TEST_F(MapScreenTest, HoverOverCellsPortsAndShips) {
  gs().turnNo = 3;
  gs().hoverUnit = NO_UNIT;
  // Cell (5, 4) holds OWN.
  const int n = cellOf(5, 4);
  cellMouseMove(gs(), n, 0);
  EXPECT_EQ(map().dspXy, " Turn 3 x = 5 y = 4");
  EXPECT_EQ(map().dspUnitinfo, "天候  晴     英国     残存艦艇数   2");

  // Within the same cell: the coordinates are not rewritten, the mode text is.
  gs().screen.map.dspXy = "kept";
  gs().screen.map.dspUnitinfo = "old";
  cellMouseMove(gs(), n, 0);
  EXPECT_EQ(map().dspXy, "kept");
  EXPECT_EQ(map().dspUnitinfo, "天候  晴     英国     残存艦艇数   2");

  // The ship's icon on the same hex: its name; the hex did not change, so no AP text.
  unitMouseMove(gs(), OWN, 0);
  EXPECT_EQ(map().dspUnitinfo, "ウォースパイト 戦艦");
  EXPECT_EQ(gs().hoverUnit, OWN);
  EXPECT_EQ(map().dspXy, "kept");

  // Another ship: name and AP text.
  unitMouseMove(gs(), OWN2, 0);
  EXPECT_EQ(map().dspXy, "  AP=12 x =12 y = 8");
  // From the ship icon to the cell of the same hex: AP text stays, weather text comes.
  cellMouseMove(gs(), cellOf(12, 8), 0);
  EXPECT_EQ(map().dspXy, "  AP=12 x =12 y = 8");
  EXPECT_EQ(map().dspUnitinfo, "天候  晴     英国     残存艦艇数   2");
  // And the same ship again shows its name again.
  unitMouseMove(gs(), OWN2, 0);
  EXPECT_EQ(map().dspUnitinfo, "バーラム 戦艦");

  // A pressed button: the ship hover does nothing.
  unitMouseMove(gs(), OWN, MOUSE_LEFT);
  EXPECT_EQ(map().dspUnitinfo, "バーラム 戦艦");

  // Move mode; a port icon writes the one-blank weather form.
  gs().uiMode = UI_MOVE_TARGET;
  cellMouseMove(gs(), 0, 0);
  EXPECT_EQ(map().dspUnitinfo, "移動範囲指定中 ");
  EXPECT_EQ(map().dspXy, " Turn 3 x = 0 y = 0");
  gs().uiMode = UI_IDLE;
  portMouseMove(gs(), 0, 0);
  EXPECT_EQ(map().dspXy, " Turn 3 x = 2 y =10");
  EXPECT_EQ(map().dspUnitinfo, "天候 晴     英国     残存艦艇数   2");

  // Other modes leave the right label alone.
  gs().uiMode = UI_TARGET_MAIN;
  gs().screen.map.dspUnitinfo = "砲撃中です";
  cellMouseMove(gs(), 1, 0);
  EXPECT_EQ(map().dspUnitinfo, "砲撃中です");
}

TEST_F(MapScreenTest, PendingOrderMenuOpensOnHoverAndAPressCancelsIt) {
  gs().uiMode = UI_UNIT_SELECTED;
  cellMouseMove(gs(), 3, 0);
  EXPECT_EQ(map().orderMenuRequests, 1u);
  EXPECT_EQ(gs().uiMode, UI_UNIT_SELECTED);
  cellMouseMove(gs(), 3, MOUSE_RIGHT);
  EXPECT_EQ(gs().uiMode, UI_IDLE);
  EXPECT_EQ(map().orderMenuRequests, 1u);
}

TEST_F(MapScreenTest, HoverIgnoresIndexesOutsideTheControls) {
  cellMouseMove(gs(), -1, 0);
  cellMouseMove(gs(), 576, 0);
  portMouseMove(gs(), 20, 0);
  unitMouseMove(gs(), 102, 0);
  gs().unitName.clear();
  unitMouseMove(gs(), OWN, 0);  // a name table shorter than the slots: empty name
  EXPECT_EQ(map().dspUnitinfo, "");
}

}  // namespace
