// The fleet list: a scenario side with several fleets, one wiped out with its flagship,
// built as a tree; clicks on the headquarters, an afloat ship and a sunk one.
#include <gtest/gtest.h>

#include "reports/fleet_list.h"
#include "reports_fixture.h"

namespace volcane::reportstest {
namespace {

class FleetListTest : public ReportsTest {
 protected:
  FleetListTest() {
    ensureFleetParams(gs, FLEET_PARAMS);
    const char* names[] = {"長門 ", "陸奥 ", "伊勢 ", "扶桑 ", "山城 ", "長門 "};
    for (int u = 0; u < 6; ++u) ship(u, names[u], 8, 10);
    // Fleet 1: slots 0..2; fleet 2: slots 3..4, both sunk; fleet 3: slot 5, a second 長門.
    const int fleetOf[] = {1, 1, 1, 2, 2, 3};
    for (int s = 0; s < 6; ++s) {
      gs.fp[1][static_cast<std::size_t>(s)] = to16(fleetOf[s]);
      gs.fp[2][static_cast<std::size_t>(s)] = to16(s == 0 || s == 3 || s == 5 ? 0 : 1);
      gs.fp[3][static_cast<std::size_t>(s)] = to16(s + 1);
    }
    gs.fp[13][0] = 3;
    gs.fp[13][3] = 2;  // never lowered by the sinkings
    gs.fp[13][5] = 1;
    gs.up[12][2] = 1;
    gs.up[12][3] = 1;
    gs.up[12][4] = 1;
  }
};

TEST_F(FleetListTest, FleetsAreNodesUnderTheHeadquartersWithTheirShipsBelow) {
  showFleetList(gs, host);
  const std::vector<FleetNode> expected = {
      {"top", "日本艦隊司令部", 255, -1, true},
      {"第 1艦隊 旗艦 長門 ", "第 1艦隊 旗艦 長門 ", 0, 0, false},
      {"陸奥 ", "陸奥 ", 1, 1, false},
      {"伊勢  -沈没", "伊勢  -沈没", 2, 1, false},
      {"第 2艦隊 全滅  旗艦 扶桑  -沈没", "第 2艦隊 全滅  旗艦 扶桑  -沈没", 3, 0, false},
      {"山城  -沈没", "山城  -沈没", 4, 4, false},
      {"第 3艦隊 旗艦 長門 ", "第 3艦隊 旗艦 長門 ", 5, 0, false},
  };
  EXPECT_EQ(gs.screen.reports.fleetList.nodes, expected);
  EXPECT_NE(gs.openWindows[0] & FLEET_LIST_OPEN_BIT, 0);

  // Built again, the tree is replaced, not added to.
  showFleetList(gs, host);
  EXPECT_EQ(gs.screen.reports.fleetList.nodes.size(), expected.size());
}

TEST_F(FleetListTest, ClicksSelectShipsAndOpenTheMenuOnlyForAfloatOnes) {
  showFleetList(gs, host);
  gs.selUnit = 5;
  clickFleetNode(gs, host, 0);   // headquarters
  clickFleetNode(gs, host, 99);  // no such node
  EXPECT_EQ(gs.selUnit, 5);
  EXPECT_EQ(gs.uiMode, 0);
  clickFleetNode(gs, host, 5);   // sunk: selected, no menu
  EXPECT_EQ(gs.selUnit, 4);
  EXPECT_EQ(gs.uiMode, 0);
  clickFleetNode(gs, host, 2);
  EXPECT_EQ(gs.selUnit, 1);
  EXPECT_EQ(gs.uiMode, UI_UNIT_SELECTED);
}

}  // namespace
}  // namespace volcane::reportstest
