// The ship information window's texts, state label and gauges for one ship, and opening it
// from the order menu.
#include <gtest/gtest.h>

#include "orders/order_menu.h"
#include "reports/ship_lists.h"
#include "reports/unit_info.h"
#include "reports_fixture.h"

namespace volcane::reportstest {
namespace {

class UnitInfoTest : public ReportsTest {
 protected:
  // A destroyer of side 1 (slot 53) with every value the window shows set.
  UnitInfoTest() {
    ship(U, "ブラックスワン     ス級駆逐艦", 4, 11, 3);
    set({{2, 12}, {4, 5}, {5, 4}, {6, 2}, {8, 7}, {11, 2}, {12, 0}, {14, 20}, {15, 8},
         {16, 1}, {17, 6}, {18, 14}, {19, 5}, {20, 3}, {21, 40}, {22, 10}, {23, 5}, {26, 1},
         {28, 120}, {33, 2}, {34, 3}, {35, 30}, {36, 25}, {40, 5}, {41, 4}, {42, 2}, {51, 0}});
    gs.phaseSide = 1;
  }
  void set(std::initializer_list<std::pair<int, int>> values) {
    for (auto [p, v] : values) gs.up[static_cast<std::size_t>(p)][U] = to16(v);
  }
  static constexpr int U = 53;
};

TEST_F(UnitInfoTest, EveryLabelOfOneShip) {
  gs.fp[1][7] = 4;  // fleet slot 7 is the 4th fleet, led by this ship
  gs.fp[3][7] = U + 1;
  showUnitInfo(gs, host, U);
  const UnitInfoScreen& s = gs.screen.unitInfo;
  const std::pair<const char*, const char*> expected[] = {
      {"Label_uname", "ブラックスワン  "}, {"Label_country", "英国"}, {"Label_class", "ス級駆逐艦"},
      {"Label_sousa", "ｺﾝﾋﾟｭｰﾀｰ操作"}, {"Label_fleet", " 4"}, {"Label_exp", " 120"},
      {"Label_up4", " 5"}, {"Label_up5", " 4"}, {"Label_up18", " 14"},
      {"Label_up34", " 3"}, {"Label_up33", " 2"}, {"Label_up36", " 25"},
      {"Label_up17", " 6"}, {"Label_up19", " 7"},  // 5 torpedoes x power 6 \ 4
      {"Label_up6", " 2"}, {"Label_up8", " 5/ 7"}, {"Label_up7", " 8/ 11"},
      {"Label_up42", " 2/ 6"}, {"Label_up21", " 40"}, {"Label_up22", " 10"},
      {"Label_up23", " 5"}, {"Label_up20", " 3/ 5"}, {"Label_end", "行動済"},
      {"Label_sunk", ""}};
  for (auto [name, text] : expected) EXPECT_EQ(s.text(name), text) << name;
  EXPECT_EQ(s.labels.size(), std::size(expected));
  EXPECT_EQ(s.up[50], 4);
  EXPECT_EQ(s.pictureFile, "unit12.bmp");
  EXPECT_TRUE(s.secondaryShown);
  EXPECT_TRUE(s.torpedoShown);
  // Durability: red maximum, yellow up to what the 2 materials could mend, white what is left.
  const std::vector<InfoGauge> durability = {{4000, 2262, 88, 0xFF1010}, {4000, 2262, 80, 0xFFE000},
                                             {4000, 2262, 64, 0xFFFFFF}};
  std::vector<InfoGauge> got;
  for (const auto& g : s.gauges)
    if (g.y == 2262 && g.x == 4000) got.push_back(g);
  EXPECT_EQ(got, durability);
  EXPECT_EQ(s.gauges.size(), 26u);  // 11 on the left panel, 15 on the right
  EXPECT_TRUE(gs.openWindows[1] & UNIT_INFO_OPEN_BIT);
  EXPECT_TRUE(s.centre);
}

TEST_F(UnitInfoTest, StateLabelByDamageSmokeAndSinking) {
  struct Case {
    int damage, smoke, sunkFlag;
    const char* text;
    unsigned rgb;
  } cases[] = {
      {5, 0, 0, "", 0xFF0000},         // 10 < 11: fighting
      {5, 1, 0, "煙幕展開中", 0xFF0000},  // laying smoke
      {6, 1, 0, "戦闘不能", 0xFFFF00},   // 12 >= 11: out of the fight, smoke or not
      {3, 0, 1, "沈没", 0xFF0000},       // sunk (scuttled: damage stays low)
  };
  for (const auto& c : cases) {
    set({{10, c.damage}, {51, c.smoke}, {12, c.sunkFlag}});
    fillUnitInfo(gs, host, U);
    const InfoLabel* l = gs.screen.unitInfo.label("Label_sunk");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->text, c.text) << c.damage << " " << c.smoke << " " << c.sunkFlag;
    if (*c.text) {
      EXPECT_EQ(l->rgb, c.rgb) << c.text;
    }
  }
  // Sunk: durability reads 0 and there is no yellow repair bar.
  EXPECT_EQ(gs.screen.unitInfo.text("Label_up7"), " 0/ 11");
  for (const auto& g : gs.screen.unitInfo.gauges) EXPECT_NE(g.rgb, 0xFFE000u);
}

TEST_F(UnitInfoTest, NoSecondaryGunsOrTorpedoesHideTheirValuesAndGauges) {
  set({{33, 0}, {15, 0}, {26, 0}, {16, 0}, {2, 99}});
  host.missingFiles = {"unit99.bmp"};
  fillUnitInfo(gs, host, U);
  const UnitInfoScreen& s = gs.screen.unitInfo;
  EXPECT_FALSE(s.secondaryShown);
  EXPECT_FALSE(s.torpedoShown);
  for (const char* n : {"Label_up33", "Label_up34", "Label_up36", "Label_up17", "Label_up19", "Label_end"})
    EXPECT_EQ(s.text(n), "") << n;
  EXPECT_EQ(s.text("Label_sousa"), "ﾕｰｻﾞｰ操作");
  EXPECT_EQ(s.text("Label_fleet"), " 0");
  for (const auto& g : s.gauges) EXPECT_TRUE(g.x != 1360 || g.y < 2712) << g.y;
  EXPECT_EQ(s.pictureFile, "unit256.bmp");
}

TEST_F(UnitInfoTest, OrderMenuInfoOpensItAndAnOpenWindowKeepsItsPlace) {
  installShipLists();
  gs.selUnit = U;
  orderInfo(gs, host);
  EXPECT_EQ(gs.uiMode, UI_UNIT_SELECTED);
  EXPECT_EQ(gs.screen.unitInfo.unit, U);
  EXPECT_TRUE(gs.screen.unitInfo.centre);
  ship(54, "ラッセル", 4, 10);
  showUnitInfo(gs, host, 54);  // replaces the contents in place
  EXPECT_EQ(gs.screen.unitInfo.text("Label_uname"), "ラッセル");
  EXPECT_FALSE(gs.screen.unitInfo.centre);
  closeUnitInfo(gs);
  EXPECT_EQ(gs.openWindows[1] & UNIT_INFO_OPEN_BIT, 0);
  showUnitInfo(gs, host, 999);  // outside the table: nothing happens
  EXPECT_EQ(gs.screen.unitInfo.unit, 54);
}

}  // namespace
}  // namespace volcane::reportstest
