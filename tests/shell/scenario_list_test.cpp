/*
 * Checks the new-map scenario list, whose lines come from the numbered data sets that the fixture
 * writes into the scratch folder. openNewMapList fills FormMapsel and opens it modally, asking
 * first when a game is running. onListSelect, onListDetails, onListCancel, onListRightButton and
 * onListExecute then act on that list, so each test opens it before using them. Every test starts
 * from SetUp's state: title text set, no game running, and data sets 2, 3, 4, 5 and 7.
 */
#include "shell/scenario_select.h"
#include "shell/startup_sequence.h"
#include "shell_fixture.h"

using namespace volcane;
using volcane::shelltest::ShellTest;

class ScenarioListTest : public ShellTest {
 protected:
  // Data sets 2 to 5 run without a gap and 6 is missing, so the list is expected to stop at 5.
  // Only sets 2 and 4 get a description, which lets tests tell the selected lines apart.
  void SetUp() override {
    gs.titleText = TITLE_TEXT;
    gs.uiMode = UI_NO_GAME;
    writeScenario(2, "ラプラタ沖", true);
    writeScenario(3, "黄海", false);
    writeScenario(4, "対馬", true);
    writeScenario(5, "北岬", false);
    writeScenario(7, "七番", true);  // after the gap: not offered
  }
};

TEST_F(ScenarioListTest, ListsUpToTheFirstGap) {
  openNewMapList(gs, host, dir);
  const FormMapselScreen& l = gs.screen.shell.formMapsel;
  // Four lines, for data sets 2 to 5. Index 1 is therefore data set 3.
  ASSERT_EQ(l.lines.size(), 4u);
  EXPECT_EQ(l.lines[1], "No.03  黄海");
  EXPECT_EQ(l.caption, "新規マップ");
  EXPECT_EQ(l.command1Caption, "戦闘開始");
  EXPECT_EQ(l.selected, 0);
  EXPECT_TRUE(l.command3Enabled);  // map_2.txt exists
  EXPECT_EQ(gs.uiMode, UI_NO_GAME);
  EXPECT_EQ(host.modalWindows, std::vector<WindowId>{WindowId::FormMapsel});
  EXPECT_TRUE(host.choices.empty());  // no game runs: no question

  // Command 3 follows the description of the selected line: index 1 is set 3, which has none, and
  // index 2 is set 4, which has one.
  onListSelect(gs, 1, dir);
  EXPECT_FALSE(l.command3Enabled);  // no map_3.txt
  onListSelect(gs, 2, dir);
  EXPECT_TRUE(l.command3Enabled);
}

// With the title files of sets 2 to 5 removed, nothing is offered, even though set 7's file is
// still there.
TEST_F(ScenarioListTest, NoTitleFilesNoWindow) {
  for (int n : {2, 3, 4, 5}) std::filesystem::remove(dir / ("map" + std::to_string(n) + ".ttl"));
  gs.uiMode = UI_IDLE;
  gs.openWindows = {5, 7};
  host.choiceAnswers = {true};
  // The player agrees to leave the idle game. The open-window masks of both sides are still
  // cleared, although no list window opens and the mode stays idle.
  openNewMapList(gs, host, dir);
  EXPECT_TRUE(host.modalWindows.empty());
  EXPECT_FALSE(gs.screen.shell.formMapsel.visible);
  EXPECT_EQ(gs.uiMode, UI_IDLE);
  EXPECT_EQ(gs.openWindows[0], 0);
  EXPECT_EQ(gs.openWindows[1], 0);
}

TEST_F(ScenarioListTest, DuringAGameAsksFirst) {
  gs.uiMode = UI_IDLE;
  // A "no" to the question leaves the mode and windows untouched. A second call answered "yes"
  // switches to the no-game mode and fills the list.
  host.choiceAnswers = {false};
  openNewMapList(gs, host, dir);
  ASSERT_EQ(host.choices.size(), 1u);
  EXPECT_EQ(host.choices[0].text, "ゲーム中ですがよろしいですか？");
  EXPECT_EQ(host.choices[0].caption, "新規マップ");
  EXPECT_TRUE(host.modalWindows.empty());
  EXPECT_EQ(gs.uiMode, UI_IDLE);

  host.choiceAnswers = {true};
  openNewMapList(gs, host, dir);
  EXPECT_EQ(gs.uiMode, UI_NO_GAME);
  EXPECT_EQ(gs.screen.shell.formMapsel.lines.size(), 4u);
}

// Abandoning a game for a new map hides the phase side's tool windows as a phase end does:
// the message log emptied, the world map no longer shown, where each stood kept.
TEST_F(ScenarioListTest, DuringAGameThePhaseSidesWindowsAreHiddenWithTheirPlacesKept) {
  gs.uiMode = UI_IDLE;
  gs.phaseSide = 1;
  // The second mask belongs to side 1, the phase side, and is expected to end at zero.
  gs.openWindows = {0, 16 | 32 | 2};
  gs.worldMapShown = YES;
  ShellScreen& shell = gs.screen.shell;
  shell.toolWindows[4] = {true, 9100, 200};   // world map
  shell.toolWindows[5] = {true, 300, 400};    // message log
  shell.toolWindows[1] = {true, 1500, 2500};  // own ship list
  gs.screen.map.worldMap.visible = true;
  shell.formTextview.visible = true;
  shell.formTextview.lines = {"英国   天候"};
  host.showWindow(WindowId::FormTextview);
  host.choiceAnswers = {true};
  openNewMapList(gs, host, dir);
  EXPECT_EQ(gs.worldMapShown, NO);
  EXPECT_FALSE(gs.screen.map.worldMap.visible);
  EXPECT_FALSE(shell.formTextview.visible);
  EXPECT_FALSE(host.windowVisible(WindowId::FormTextview));
  EXPECT_TRUE(shell.formTextview.lines.empty());
  EXPECT_FALSE(shell.toolWindows[1].visible);
  // Positions go into the second column, that of phase side 1. Left 9100 comes from tool window 4
  // and top 400 from tool window 5.
  EXPECT_EQ(gs.windowLeft[4][1], 9100);
  EXPECT_EQ(gs.windowTop[5][1], 400);
  EXPECT_EQ(gs.windowLeft[1][1], 1500);
  EXPECT_EQ(gs.openWindows[0], 0);
  EXPECT_EQ(gs.openWindows[1], 0);
}

// A slot's entry "DAT" + scenario number (in decimal, up to the first blank) names the
// description a saved game of that scenario shows.
TEST_F(ScenarioListTest, SlotEntriesReadTheScenarioNumberInDecimal) {
  FormMapselScreen& list = gs.screen.shell.formMapsel;
  list.lines = {"DAT3  先攻  ﾀｰﾝ  5  ", "DAT12 先攻  ﾀｰﾝ  1  ", "DAT", "DATx  空き",
                "DAT1234567 ", "DAT 3"};
  // The expected values follow from the lines. "DAT3" gives 3 and "DAT12 " gives 12. A bare "DAT",
  // a non-digit, seven digits, and a blank straight after "DAT" each give -1.
  const int expected[] = {3, 12, -1, -1, -1, -1};
  // The same reading is expected in both the load list and the save list.
  for (const int mode : {UI_LOAD_LIST, UI_SAVE_LIST}) {
    gs.uiMode = static_cast<i16>(mode);
    for (int i = 0; i < static_cast<int>(list.lines.size()); ++i)
      EXPECT_EQ(listEntryNumber(gs, i), expected[i]) << list.lines[static_cast<std::size_t>(i)];
  }
}

TEST_F(ScenarioListTest, CancelAndRightButton) {
  openNewMapList(gs, host, dir);
  // Cancel goes back to the mode the list was opened from, here no game. The right button instead
  // leaves the idle mode.
  onListCancel(gs, host);
  EXPECT_EQ(gs.uiMode, UI_NO_GAME);
  EXPECT_FALSE(gs.screen.shell.formMapsel.visible);

  openNewMapList(gs, host, dir);
  onListRightButton(gs, host);
  EXPECT_EQ(gs.uiMode, UI_IDLE);
  EXPECT_FALSE(gs.screen.shell.formMapsel.visible);
}

TEST_F(ScenarioListTest, DetailsShowTheDescription) {
  openNewMapList(gs, host, dir);
  // Bit 32 is expected to be cleared by showing the details, while bit 4 stays.
  gs.openWindows[0] = 32 | 4;
  gs.screen.shell.formTextview.selected = 2;  // left from the message log
  onListDetails(gs, host, dir);
  const FormTextviewScreen& v = gs.screen.shell.formTextview;
  EXPECT_EQ(v.caption, "マップ詳細");
  EXPECT_EQ(v.lines, (std::vector<std::string>{"北の海。", "", "二隻の決闘。"}));
  EXPECT_EQ(v.selected, -1);  // read from the first line
  EXPECT_EQ(gs.openWindows[0], 4);

  // The recorded windows are cleared first, so an empty list afterwards proves that set 3, which
  // has no description, opened nothing.
  host.modalWindows.clear();
  onListSelect(gs, 1, dir);  // no description
  onListDetails(gs, host, dir);
  EXPECT_TRUE(host.modalWindows.empty());
}

TEST_F(ScenarioListTest, StartingAScenarioReadsItAndOpensTheSettings) {
  openNewMapList(gs, host, dir);
  gs.searchOn = NO;
  gs.controller = {YES, YES};
  gs.screen.shell.formSETTEI.searchSelected = 1;
  // Index 2 is data set 4, whose title gives the caption suffix.
  onListSelect(gs, 2, dir);
  host.modalWindows.clear();
  onListExecute(gs, host, dir);

  EXPECT_EQ(gs.scenarioNo, 4);
  EXPECT_EQ(gs.screen.shell.caption, "ヴォルカネ for Windows95 Ver. 1.32 対馬");
  // The answer is YES when the data set was read; the unreadable case below leaves it NO.
  EXPECT_EQ(gs.answer, YES);
  // The first six bytes are the two UTF-8 characters of the first unit name in the fixture's data.
  EXPECT_EQ(gs.unitName[0].substr(0, 6), "長門");
  EXPECT_EQ(gs.phaseSide, 0);
  EXPECT_EQ(gs.viewRow % 2, 0);
  // Starting a scenario resets search to on, both sides to player control, and the settings
  // window's search choice to 0, whatever they were before.
  EXPECT_EQ(gs.searchOn, YES);
  EXPECT_EQ(gs.controller[0], NO);
  EXPECT_EQ(gs.controller[1], NO);
  const FormSETTEIScreen& f = gs.screen.shell.formSETTEI;
  EXPECT_EQ(f.searchSelected, 0);
  EXPECT_EQ(f.firstSelected, 1);
  EXPECT_EQ(f.secondSelected, 3);
  EXPECT_EQ(f.left, 3000);
  EXPECT_EQ(f.top, 380);
  EXPECT_TRUE(f.modal);
  EXPECT_FALSE(gs.screen.shell.formMapsel.visible);
  EXPECT_EQ(host.modalWindows, std::vector<WindowId>{WindowId::FormSETTEI});
  EXPECT_EQ(gs.uiMode, UI_NO_GAME);  // the settings window's OK starts the game
}

TEST_F(ScenarioListTest, AnUnreadableDataSetStillReachesTheSettings) {
  // Removing this file makes data set 3, list index 1, unreadable.
  ASSERT_TRUE(std::filesystem::remove(dir / "unit.dt3"));
  openNewMapList(gs, host, dir);
  onListSelect(gs, 1, dir);
  host.modalWindows.clear();
  onListExecute(gs, host, dir);
  EXPECT_EQ(gs.answer, NO);
  EXPECT_EQ(gs.scenarioNo, 3);
  EXPECT_EQ(host.modalWindows, std::vector<WindowId>{WindowId::FormSETTEI});
}
