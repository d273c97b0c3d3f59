/*
 * Checks start-up, the title screen and quitting. runStartup reads a command line and the working
 * directory. It sets the game scalars and menus, reads data set 2 behind the title, and starts the
 * title timer, but it returns false and launches set-up when the title picture is missing. The
 * title timer shows the title text once. A click after that dismisses the title and fits the map
 * view to the host's screen height. requestQuit asks before closing and then shows the staff
 * window. TitleTest runs start-up in its SetUp, so its tests begin with the title up and the timer
 * running.
 */
#include "shell/credits.h"
#include "shell/quit.h"
#include "shell/startup_sequence.h"
#include "shell/title_screen.h"
#include "shell_fixture.h"

using namespace volcane;
using volcane::shelltest::ShellTest;

using StartupTest = ShellTest;

// The test expects this command line to turn a torpedo range of 4 into 3 and the random bias into
// 0. A display wait of 0 becomes 500, and the idle mode becomes the title mode.
TEST_F(StartupTest, SetsScalarsMenusAndTitle) {
  touch("qrntitle.bmp");
  writeScenario(2, "二番の海", false);
  gs.torpedoRange = 4;
  gs.displayWait = 0;
  gs.uiMode = UI_IDLE;
  ASSERT_TRUE(runStartup(gs, host, "/tlong3 /TRND0", dir));

  EXPECT_EQ(gs.titleText, "ヴォルカネ for Windows95 Ver. 1.32");
  EXPECT_EQ(gs.screen.shell.caption, gs.titleText);
  EXPECT_EQ(gs.torpedoRange, 3);
  EXPECT_FLOAT_EQ(gs.randomBias, 0.0f);
  EXPECT_EQ(gs.displayWait, 500);
  EXPECT_EQ(gs.searchOn, YES);
  EXPECT_EQ(gs.viewCols, 16);
  EXPECT_EQ(gs.viewRows, 14);
  EXPECT_EQ(gs.scenarioNo, 2);
  EXPECT_EQ(gs.hoverUnit, NO_UNIT);
  EXPECT_EQ(gs.uiMode, UI_TITLE);
  EXPECT_EQ(gs.careerRank, "准将");
  EXPECT_EQ(gs.answer, YES);  // scenario 2 was read behind the title
  EXPECT_EQ(gs.capitalX[0], 20);

  const ShellMenus& m = gs.screen.shell.menus;
  EXPECT_FALSE(m.FILE.enabled);
  EXPECT_FALSE(m.Gamemnu.enabled);
  EXPECT_FALSE(m.MAPSIZE.enabled);
  EXPECT_FALSE(m.Setteimnumain.enabled);
  EXPECT_TRUE(m.HELPMNU.enabled);
  EXPECT_EQ(m.FILELOAD.caption, "新規マップ(&N)");
  EXPECT_EQ(m.Reportmnu.caption, "ﾒｯｾｰｼﾞﾛｸﾞ(&R)");

  const ShellScreen& s = gs.screen.shell;
  EXPECT_TRUE(s.title.visible);
  EXPECT_EQ(s.title.left, 360);
  EXPECT_EQ(s.title.top, 360);
  // The title spans the 14 view rows of 360 each, plus 165.
  EXPECT_EQ(s.title.height, 14 * 360 + 165);
  EXPECT_FALSE(s.titleLabel.visible);
  // The label is centred vertically within the title.
  EXPECT_EQ(s.titleLabel.top, (s.title.height - s.titleLabel.height) / 2);
  EXPECT_EQ(s.mapViewTop, 345);
  EXPECT_TRUE(s.loadPicturesRequested);
  EXPECT_FALSE(gs.screen.map.worldMap.visible);
  EXPECT_TRUE(host.timerRunning(TimerId::DSPtitleTimer));
  EXPECT_EQ(host.timerInterval(TimerId::DSPtitleTimer), 4000);
  EXPECT_EQ(s.help.file, "qrnhelp2.html");
  EXPECT_EQ(host.setupStarts, 0);
  EXPECT_TRUE(host.messages.empty());
}

// With no data set 2 written, start-up still succeeds and shows no message.
TEST_F(StartupTest, MissingScenarioTwoIsSilent) {
  touch("qrntitle.bmp");
  ASSERT_TRUE(runStartup(gs, host, "", dir));
  EXPECT_EQ(gs.uiMode, UI_TITLE);
  EXPECT_TRUE(host.messages.empty());
}

// The title picture is what shows set-up has run. Without it, start-up launches set-up once,
// reports, asks the window to close and returns false.
TEST_F(StartupTest, FirstRunStartsSetUpOnceAndClosesWithoutAsking) {
  writeScenario(2, "二番の海", false);  // no title picture: set-up has not run
  EXPECT_FALSE(runStartup(gs, host, "", dir));
  EXPECT_EQ(host.setupStarts, 1);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "ゲームのセットアップが完了しました。もう一度起動して下さい｡");
  EXPECT_EQ(host.messages[0].caption, "ヴォルカネセットアップ");
  EXPECT_EQ(gs.setupLaunched, YES);
  EXPECT_TRUE(gs.screen.shell.closeRequested);
  EXPECT_FALSE(gs.screen.shell.title.visible);
  EXPECT_FALSE(host.timerRunning(TimerId::DSPtitleTimer));

  // The window closes: no quit question, no staff window.
  EXPECT_TRUE(requestQuit(gs, host, QuitFrom::CloseBox));
  // The message count stays at 1 and set-up is not started again: closing after the first run
  // neither asks nor shows the staff window.
  EXPECT_EQ(host.messages.size(), 1u);
  EXPECT_TRUE(host.modalWindows.empty());
  EXPECT_EQ(host.setupStarts, 1);
}

class TitleTest : public ShellTest {
 protected:
  void SetUp() override {
    touch("qrntitle.bmp");
    writeScenario(2, "二番の海", false);
    ASSERT_TRUE(runStartup(gs, host, "", dir));
  }
};

TEST_F(TitleTest, ClickBeforeTheTitleTextDoesNothing) {
  // One millisecond short of the 4000 interval, the title text is not up yet, so the click is
  // ignored.
  host.advance(3999);
  onTitleClick(gs, host);
  EXPECT_EQ(gs.uiMode, UI_TITLE);
  EXPECT_TRUE(gs.screen.shell.title.visible);
  EXPECT_FALSE(gs.screen.shell.menus.FILE.enabled);
  EXPECT_FALSE(gs.screen.shell.titleLabel.visible);
}

TEST_F(TitleTest, TitleTextAppearsAfterFourSecondsOnce) {
  host.advance(4000);
  EXPECT_EQ(gs.titleShown, 1);
  EXPECT_TRUE(gs.screen.shell.titleLabel.visible);
  EXPECT_EQ(gs.screen.map.dspUnitinfo, titleCreditLine());
  EXPECT_EQ(gs.screen.map.dspXy, titleYearLine());
  gs.screen.map.dspXy = "changed";
  // titleShown stays 1, so the later ticks leave both map lines as they are.
  host.advance(8000);  // the timer keeps firing but changes nothing more
  EXPECT_EQ(gs.screen.map.dspXy, "changed");
}

TEST_F(TitleTest, ClickAfterTheTitleTextOpensTheGameAndFitsTheScreen) {
  // The width is fixed at 1280 and only the height varies. In each row stepX is half of cols, and
  // stepY is one less than half of rows, for example 14 rows give 6.
  const struct { int height, cols, rows, stepX, stepY; } cases[] = {
      {480, 16, 14, 8, 6}, {600, 18, 18, 9, 8}, {768, 26, 18, 13, 8}, {1024, 26, 22, 13, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    // The previous click dismissed the title and stopped the timer, so each case restores the
    // title state and lets the text appear again.
    gs.uiMode = UI_TITLE;
    gs.titleShown = 0;
    host.startTimer(TimerId::DSPtitleTimer, 4000);
    host.advance(4000);
    host.screen = {1280, c.height};
    onTitleClick(gs, host);
    EXPECT_EQ(gs.uiMode, UI_NO_GAME);
    EXPECT_EQ(gs.titleShown, 0);
    EXPECT_FALSE(gs.screen.shell.title.visible);
    EXPECT_FALSE(gs.screen.shell.titleLabel.visible);
    EXPECT_FALSE(host.timerRunning(TimerId::DSPtitleTimer));
    EXPECT_EQ(gs.screen.map.dspXy, "");
    EXPECT_EQ(gs.screen.map.dspUnitinfo, "");
    EXPECT_TRUE(gs.screen.shell.menus.FILE.enabled);
    EXPECT_FALSE(gs.screen.shell.menus.Gamemnu.enabled);
    EXPECT_EQ(gs.viewCols, c.cols);
    EXPECT_EQ(gs.viewRows, c.rows);
    EXPECT_EQ(gs.scrollStepX, c.stepX);
    EXPECT_EQ(gs.scrollStepY, c.stepY);
  }
  // Only the layout: the cells are placed for the size, no ship of the scenario behind the
  // title is put on the map and nothing is painted.
  for (const IconImage& icon : gs.screen.map.unitIcons) EXPECT_FALSE(icon.visible);
  // The layout holds the last case, 1024 high, so 26 columns.
  EXPECT_EQ(gs.screen.map.layout.viewCols, 26);
  EXPECT_EQ(gs.screen.map.cells[27].left, cellLeft(gs, 27));
  EXPECT_EQ(gs.screen.map.cells[27].top, cellTop(gs, 27));
  EXPECT_EQ(gs.screen.map.dspXy, "");
  // Once dismissed, a further click does nothing.
  const int cols = gs.viewCols;
  // The mode is no longer the title mode, so a smaller screen does not refit the view.
  host.screen = {640, 480};
  onTitleClick(gs, host);
  EXPECT_EQ(gs.viewCols, cols);
}

TEST_F(TitleTest, WorldMapWindowIsKeptOnANarrowScreen) {
  host.advance(4000);
  gs.screen.map.layout.worldMapLeft = 20000;
  host.screen = {640, 480};
  onTitleClick(gs, host);
  // Beside the 16 x 14 window it would reach past the screen: its right edge meets the
  // screen's instead, for both sides.
  const int limit = 640 * 15 - 2480;
  // 640 × 15 − 2480 = 7120, far left of the 20000 set before the click.
  EXPECT_EQ(gs.screen.map.layout.worldMapLeft, limit);
  EXPECT_EQ(gs.windowLeft[4][0], limit);
  EXPECT_EQ(gs.windowLeft[4][1], limit);
}

using QuitTest = ShellTest;

TEST_F(QuitTest, AsksAndShowsTheStaffWindowOnYes) {
  for (const QuitFrom from : {QuitFrom::Menu, QuitFrom::CloseBox}) {
    host.messages.clear();
    host.modalWindows.clear();
    // Each quit source starts with no messages, no windows and no close request.
    gs.screen.shell.closeRequested = false;

    host.messageAnswers = {MessageResult::No};
    EXPECT_FALSE(requestQuit(gs, host, from));
    EXPECT_FALSE(gs.screen.shell.closeRequested);
    EXPECT_TRUE(host.modalWindows.empty());

    gs.screen.map.worldMap.dragging = true;
    host.messageAnswers = {MessageResult::Yes};
    EXPECT_TRUE(requestQuit(gs, host, from));
    // Two messages, because the first question, answered "no", is still recorded; the second is
    // the one answered "yes".
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[1].text, "終了していいですか");
    EXPECT_EQ(host.messages[1].caption, "ゲームの終了");
    // Quitting is expected to end a world-map drag that is in progress.
    EXPECT_FALSE(gs.screen.map.worldMap.dragging);
    EXPECT_EQ(host.modalWindows, std::vector<WindowId>{WindowId::FormStaff});
    EXPECT_EQ(gs.screen.shell.formStaff.lines, staffLines());
    EXPECT_TRUE(gs.screen.shell.closeRequested);
  }
}
