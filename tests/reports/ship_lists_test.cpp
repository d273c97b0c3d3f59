// The own and enemy ship lists: names cut at 16 bytes, the value table's bounds, the
// texts of each line by the ship's state, the enemy columns from the side's reports,
// scrolling, the row refresh the rules call, and clicks.
#include <gtest/gtest.h>

#include "combat/shot.h"
#include "map/search.h"
#include "reports/ship_lists.h"
#include "reports_fixture.h"

namespace volcane::reportstest {
namespace {

TEST(ShipListNames, FirstSixteenBytesWithoutADanglingHalfCharacter) {
  EXPECT_EQ(listName("長門           0000長門型戦艦"), "長門           0");
  EXPECT_EQ(listName("ABCDEFGHIJKLMNO長門"), "ABCDEFGHIJKLMNO");  // 長 is bytes 16-17
  EXPECT_EQ(listName("Hood"), "Hood");
}

TEST(ShipListTable, WritesOutsideTheTableAreIgnored) {
  ShipListScreen list;
  list.setValue(51, 98, 7);
  EXPECT_EQ(list.value(51, 98), 7);
  for (auto [c, l] : {std::pair{52, 0}, {-1, 0}, {0, 99}, {0, -1}, {1000, 1000}}) {
    list.setValue(c, l, 5);
    EXPECT_EQ(list.value(c, l), 0);
  }
  EXPECT_EQ(list.name(64), "");
}

class ShipListTest : public ReportsTest {
 protected:
  std::vector<std::string> texts(const std::vector<ListText>& pieces) {
    std::vector<std::string> out;
    for (const ListText& p : pieces) out.push_back(std::to_string(p.x) + ":" + p.text);
    return out;
  }
};

TEST_F(ShipListTest, OwnLinesShowEachShipsState) {
  gs.phaseSide = 1;
  auto set = [&](int u, int p, int v) { gs.up[static_cast<std::size_t>(p)][static_cast<std::size_t>(u)] = to16(v); };
  for (int k = 0; k < 6; ++k) {
    ship(51 + k, "Ship" + std::to_string(k) + " ", 8, 10);
    set(51 + k, 21, 10);  // AP left
    set(51 + k, 22, 5);   // attack AP
    set(51 + k, 23, 2);   // move AP
  }
  set(51, 16, 1);                      // orders finished
  set(52, 10, 5);                      // half its durability: out of action
  set(53, 51, 1);                      // laying smoke
  set(54, 21, 3); set(54, 13, 2);      // too few AP to attack; seen by the enemy
  set(55, 12, 1);                      // sunk
  set(56, 10, 10); set(56, 21, 1);     // damage at durability, not flagged yet
  set(51, 26, 1);                      // computer-controlled
  showOwnList(gs, host);
  ShipListScreen& list = gs.screen.reports.ownList;
  EXPECT_EQ(list.firstSlot, 51);
  EXPECT_EQ(list.lineCount, 6);
  EXPECT_FALSE(list.scrollEnabled);
  EXPECT_NE(gs.openWindows[1] & OWN_LIST_OPEN_BIT, 0);

  using T = std::vector<std::string>;
  const T expected[] = {
      {"200:Ship0 ", "20:E", "1800:戦闘可能", "2800:移動可能"},
      {"200:Ship1 ", "20: ", "1800:戦闘不能", "2800:移動可能"},
      {"200:Ship2 ", "20: ", "1800:煙幕展開中", "2800:移動可能"},
      {"200:Ship3 ", "20: ", "2800:移動可能", "4000:被発見"},
      {"200:Ship4 ", "20:X", "1800:沈 没"},
      {"200:Ship5 ", "20:X", "1800:沈 没"},  // drawing at start marked it sunk
  };
  for (int i = 0; i < 6; ++i) EXPECT_EQ(texts(ownLineTexts(list, i)), expected[i]) << i;
  // Colours: the highlighted first line white; a computer's name green; damage yellow.
  EXPECT_EQ(ownLineTexts(list, 0)[0].rgb, LIST_HIGHLIGHTED);
  list.highlight = 3;
  EXPECT_EQ(ownLineTexts(list, 0)[0].rgb, LIST_COMPUTER);
  EXPECT_EQ(ownLineTexts(list, 1)[2].rgb, LIST_DAMAGED);
  EXPECT_EQ(ownLineTexts(list, 4)[1].rgb, LIST_SUNK);
  EXPECT_EQ(texts(ownLineTexts(list, 7)), (T{"200:"}));  // past the last line: no state

  // A ship changed by the rules refreshes its line; the other side's ships do not.
  set(52, 10, 0);
  updateOwnListRow(gs, 52);
  EXPECT_EQ(list.value(10, 1), 5);  // no refresh installed yet
  installShipLists();
  updateOwnListRow(gs, 52);
  updateOwnListRow(gs, 200);
  EXPECT_EQ(texts(ownLineTexts(list, 1))[2], "1800:戦闘可能");
  ship(0, "長門 ", 8, 10, 3);
  updateOwnListRow(gs, 0);
  EXPECT_EQ(list.lineCount, 6);
  EXPECT_EQ(list.value(10, 0), 0);
}

// A sunk line's state takes the colour of its red "X" (white when highlighted), and a ship
// whose damage reached its durability reads as sunk on the very drawing that notices it.
TEST_F(ShipListTest, SunkLinesAreRedThroughAndMarkedOnTheirFirstDrawing) {
  ship(0, "Ship0 ", 8, 10);
  showOwnList(gs, host);
  ShipListScreen& list = gs.screen.reports.ownList;
  struct Case {
    int sunkFlag, damage, highlight;
    unsigned mark, state;
  };
  const Case cases[] = {
      {1, 10, 5, LIST_SUNK, LIST_SUNK},                // flagged sunk
      {1, 10, 0, LIST_SUNK, LIST_HIGHLIGHTED},         // highlighted: white after the mark
      {0, 10, 5, LIST_TEXT, LIST_DAMAGED},             // not flagged yet: " " then sunk
      {0, 12, 0, LIST_HIGHLIGHTED, LIST_HIGHLIGHTED},  // the same, highlighted
  };
  for (const Case& c : cases) {
    list.setValue(12, 0, c.sunkFlag);
    list.setValue(10, 0, c.damage);
    list.highlight = c.highlight;
    const std::vector<ListText> pieces = ownLineTexts(list, 0);
    ASSERT_EQ(pieces.size(), 3u) << c.sunkFlag << " " << c.damage;
    EXPECT_EQ(pieces[1].text, c.sunkFlag ? "X" : " ");
    EXPECT_EQ(pieces[1].rgb, c.mark);
    EXPECT_EQ(pieces[2].text, "沈 没");
    EXPECT_EQ(pieces[2].rgb, c.state) << c.sunkFlag << " " << c.highlight;
    EXPECT_EQ(list.value(12, 0), 1);
  }
}

TEST_F(ShipListTest, EmptySideHasNoOwnList) {
  showOwnList(gs, host);
  EXPECT_EQ(gs.openWindows[0] & OWN_LIST_OPEN_BIT, 0);
  EXPECT_FALSE(gs.screen.reports.ownList.visible);
}

TEST_F(ShipListTest, FullSideScrollsKeepingTheHighlightedShip) {
  for (int k = 0; k < UNITS_PER_SIDE; ++k) ship(k, "S" + std::to_string(k) + " ", 4, 10);
  gs.unitCount[0] = 9000;  // damaged data: the side has at most its 51 slots
  showOwnList(gs, host);
  ShipListScreen& list = gs.screen.reports.ownList;
  EXPECT_EQ(list.lineCount, UNITS_PER_SIDE);
  EXPECT_TRUE(list.scrollEnabled);
  EXPECT_EQ(list.scrollMax, UNITS_PER_SIDE - 22);
  EXPECT_TRUE(hoverList(list, 15));
  EXPECT_FALSE(hoverList(list, 15));
  EXPECT_FALSE(hoverList(list, 22));
  scrollList(list, 11);
  EXPECT_EQ(list.highlight, 4);  // list line 15 still
  scrollList(list, 500);
  EXPECT_EQ(list.scroll, UNITS_PER_SIDE - 22);
  EXPECT_EQ(texts(ownLineTexts(list, 21))[0], "200:S50 ");
  EXPECT_FALSE(hoverList(list, -1));
}

TEST_F(ShipListTest, EnemyColumnsFollowTheReportsOfEachAge) {
  gs.turnNo = 3;
  ship(0, "長門 ", 8, 100);
  ship(51, "Hood ", 8, 80, 10);
  ship(52, "Renown ", 7, 70, 40);
  ship(53, "Repulse ", 7, 70, 5);
  ship(54, "Tiger ", 7, 60, 0);
  ship(55, "Lion ", 7, 60, 0);
  ship(56, "Glorious ", 6, 50, 3);
  gs.up[12][56] = 1;  // scuttled: damage never reached durability
  gs.up[13][51] = 2;
  gs.up[13][53] = 1;
  gs.up[37][54] = 1;
  report(0, 0, 51, 6, 12, 13, 0, 1);   // turn 3, in the watch zone, still seen
  report(0, 1, 52, 3, 20, 21, 20, 2);  // turn 1, hit by guns, lost since
  report(0, 2, 53, 2, 5, 6, 0, 3);     // turn 1, torpedo hit
  report(0, 3, 54, 0, 1, 2, 0, 4);     // report kind without a contact word
  report(0, 4, 56, 5, 7, 8, 3, 1);
  report(0, 5, 200, 5, 7, 8, 3, 1);    // names no ship: skipped
  gs.phaseSide = 0;
  showEnemyList(gs, host, -1);
  const ShipListScreen& list = gs.screen.reports.enemyList;
  ASSERT_EQ(list.lineCount, 5);
  EXPECT_NE(gs.openWindows[0] & ENEMY_LIST_OPEN_BIT, 0);
  struct Row {
    std::array<int, 8> values;
    std::vector<std::string> texts;
  };
  const Row rows[] = {
      {{52, 6, 12, 13, 10, 1, 80, 2}, {"200:Hood ", "1800: 3Turn", "2600:( 12, 13)", "3400:損害 10 / 80", "4500:触接"}},
      {{53, 3, 20, 21, 40, 2, 70, 0}, {"200:Renown ", "1800: 1Turn", "2600:( 20, 21)", "3400:損害 40 / 70", "4500:失跡"}},
      {{54, 2, 5, 6, 5, 3, 70, 1}, {"200:Repulse ", "1800: 1Turn", "2600:( 5, 6)", "3400:損害 5 / 70", "4500:被雷"}},
      {{55, 0, 1, 2, 0, 4, 60, 1}, {"200:Tiger ", "1800: 0Turn", "2600:( 1, 2)", "3400:損害 0 / 60"}},
      {{57, 5, 7, 8, 3, 1, 50, 0}, {"20:X", "4500:沈没", "200:Glorious ", "1800: 2Turn", "2600:( 7, 8)", "3400:損害 3 / 50"}},
  };
  for (int k = 0; k < 5; ++k) {
    for (int c = 0; c < 8; ++c) EXPECT_EQ(list.value(c, k), rows[k].values[static_cast<std::size_t>(c)]) << k << "," << c;
    EXPECT_EQ(texts(enemyLineTexts(list, k)), rows[k].texts) << k;
  }
  EXPECT_EQ(enemyLineTexts(list, 0)[0].rgb, LIST_HIGHLIGHTED);
  EXPECT_EQ(enemyLineTexts(list, 2)[0].rgb, LIST_TEXT);
  EXPECT_EQ(enemyLineTexts(list, 1)[4].rgb, LIST_DAMAGED);  // 40 of 70: past half
  EXPECT_EQ(enemyLineTexts(list, 4)[0].rgb, LIST_SUNK);

  // With search off every other enemy ship is listed from where it is now.
  gs.searchOn = NO;
  gs.up[0][55] = 30; gs.up[1][55] = 31;
  showEnemyList(gs, host, -1);
  ASSERT_EQ(list.lineCount, 6);
  EXPECT_EQ(list.name(5), "Lion ");
  for (auto [c, v] : {std::pair{0, 56}, {1, 6}, {2, 30}, {3, 31}, {6, 60}, {7, -1}}) EXPECT_EQ(list.value(c, 5), v) << c;
  EXPECT_EQ(texts(enemyLineTexts(list, 5)).back(), "4500:不明");
}

TEST_F(ShipListTest, NoEnemyReportMeansAMessageAndNoList) {
  showEnemyList(gs, host, -1);
  EXPECT_EQ(gs.openWindows[0] & ENEMY_LIST_OPEN_BIT, 0);
  ASSERT_FALSE(gs.comMsgLines.empty());
  EXPECT_EQ(gs.comMsgLines[0], "敵艦情報  敵艦の情報はありません");
}

TEST_F(ShipListTest, ClickingAnAfloatOwnShipInIdleModeSelectsItAndOpensItsMenu) {
  ship(0, "長門 ", 8, 100);
  ship(1, "陸奥 ", 8, 100);
  gs.up[12][1] = 1;
  gs.up[0][0] = 40; gs.up[1][0] = 40;
  showOwnList(gs, host);
  clickOwnList(gs, host, 1);  // sunk: no selection
  EXPECT_EQ(gs.uiMode, 0);
  clickOwnList(gs, host, 5);  // past the list
  EXPECT_EQ(gs.uiMode, 0);
  clickOwnList(gs, host, 0);
  EXPECT_EQ(gs.selUnit, 0);
  EXPECT_EQ(gs.uiMode, UI_UNIT_SELECTED);
}

}  // namespace
}  // namespace volcane::reportstest
