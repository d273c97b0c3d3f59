// The war results table: sinkings from the ships' true state, damage only as far as the
// side's own reports tell, classes at the rounding boundaries, and the tonnage sunk.
#include <gtest/gtest.h>

#include "reports/war_results.h"
#include "reports_fixture.h"

namespace volcane::reportstest {
namespace {

TEST(WarResultsClasses, DamageIsRoundedHalvesToEvenBeforeItIsClassed) {
  struct Case {
    int damage, durability, column;
  };
  const Case cases[] = {
      {67, 200, 2},   // 33.5 % -> 34 中破
      {133, 200, 2},  // 66.5 % -> 66 中破
      {135, 200, 1},  // 67.5 % -> 68 大破
      {65, 200, 3},   // 32.5 % -> 32 小破
      {10, 30, 3},    // 33 %
      {30, 30, 1},
      {5, 0, 1},      // no durability: no division by it
  };
  for (const Case& c : cases)
    EXPECT_EQ(damageColumn(c.damage, c.durability), c.column) << c.damage << "/" << c.durability;
}

TEST(WarResultsClasses, TypesWithoutRowsHaveNone) {
  EXPECT_EQ(resultRow(8), 0);
  EXPECT_EQ(resultRow(1), 6);
  EXPECT_EQ(resultRow(0), -1);
  EXPECT_EQ(resultRow(2), -1);
  EXPECT_EQ(resultRow(31000), -1);
}

class WarResultsTest : public ReportsTest {};

TEST_F(WarResultsTest, BlocksCountSinkingsTonnageAndReportedDamage) {
  ship(0, "長門 ", 8, 100, 60);
  ship(51, "Hood ", 8, 80, 80);
  gs.up[12][51] = 1;                 // sunk
  ship(52, "Renown ", 2, 70, 0);     // type without a row, scuttled
  gs.up[12][52] = 1;
  for (int u = 53; u <= 56; ++u) ship(u, "X ", 12 - (u - 53) - 5, 200, 150);
  ship(57, "Y ", 4, 200, 150);       // damaged, never reported by side 0
  ship(58, "Z ", 4, 200, 0);
  report(0, 0, 51, 3, 1, 1, 40, 2);  // sunk later: counted only as sunk
  report(0, 1, 53, 3, 1, 1, 67, 2);  // type 7, 中破
  report(0, 2, 54, 3, 1, 1, 133, 2); // type 6, 中破
  report(0, 3, 55, 3, 1, 1, 135, 3); // type 5, 大破
  report(0, 4, 56, 3, 1, 1, 65, 2);  // type 4, 小破
  report(0, 5, 58, 3, 1, 1, 0, 1);   // no damage reported
  report(0, 7, 57, 3, 1, 1, 150, 2); // past the first free entry
  report(1, 0, 0, 2, 1, 1, 60, 2);   // side 1 saw 長門 at 60 of 100: 中破

  computeWarResults(gs);
  const WarResultsScreen& w = gs.screen.reports.warResults;
  EXPECT_EQ(w.country[0], "日本");
  EXPECT_EQ(w.country[1], "英国");
  using Row = std::array<int, RESULT_COLUMNS>;
  EXPECT_EQ(w.counts[0][0], (Row{1, 0, 0, 0}));  // 戦艦: Hood sunk
  EXPECT_EQ(w.counts[0][1], (Row{0, 0, 1, 0}));  // 巡洋戦艦
  EXPECT_EQ(w.counts[0][2], (Row{0, 0, 1, 0}));  // 重巡洋艦
  EXPECT_EQ(w.counts[0][3], (Row{0, 1, 0, 0}));  // 軽巡洋艦
  EXPECT_EQ(w.counts[0][4], (Row{0, 0, 0, 1}));  // 駆逐艦
  EXPECT_EQ(w.counts[0][5], (Row{}));
  EXPECT_EQ(w.tonnage[0], 150);                  // Hood and the scuttled Renown
  EXPECT_EQ(w.counts[1][0], (Row{0, 0, 1, 0}));
  EXPECT_EQ(w.tonnage[1], 0);

  const std::string text = warResultsText(gs);
  EXPECT_NE(text.find("撃沈総トン数 150千 t"), std::string::npos);
  EXPECT_NE(text.find("撃沈総トン数 0千 t"), std::string::npos);
}

TEST_F(WarResultsTest, ReportsNamingNoShipAreSkipped) {
  ship(51, "Hood ", 8, 80);
  report(0, 0, 200, 3, 1, 1, 40, 2);
  report(0, 1, 51, 3, 1, 1, 40, 2);
  gs.unitCount[1] = 9000;  // damaged count: only the side's 51 slots are read
  computeWarResults(gs);
  EXPECT_EQ(gs.screen.reports.warResults.counts[0][0][2], 1);
}

}  // namespace
}  // namespace volcane::reportstest
