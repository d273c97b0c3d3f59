/*
 * Tests the shell's dialog windows against the fixture's host, whose simulated clock, timers and
 * window records stand in for the real interface. Info boxes close through one of two timers after
 * `displayWait` milliseconds, or only on acknowledgement when the wait is zero. The settings
 * window applies its option buttons at once, but its check boxes and display time only on a
 * successful OK. The about windows fill their captions and position from the game state.
 */
#include "host/ask_choice.h"
#include "notice/dialogs.h"
#include "shell/about_windows.h"
#include "shell/credits.h"
#include "shell/settings_window.h"
#include "shell_fixture.h"

using namespace volcane;
using volcane::shelltest::ShellTest;

using InfoBoxTest = ShellTest;

TEST_F(InfoBoxTest, ClosesAfterTheDisplayTime) {
  // Both closers must behave alike: each stops its own timer and leaves no other one running.
  for (const InfoBoxCloser closer : {InfoBoxCloser::TextTimer, InfoBoxCloser::Timer1}) {
    gs.displayWait = 2000;
    ASSERT_TRUE(showInfoBox(gs, host, "長門 命中", "戦闘情報", closer));
    const FormTextScreen& box = gs.screen.shell.formText;
    EXPECT_EQ(box.caption, "戦闘情報");
    EXPECT_EQ(box.text, "長門 命中");
    EXPECT_EQ(box.buttonCaption, "了  解");
    // Advancing 1999 ms and then 1 ms shows the box closes exactly at the display time, not a tick
    // earlier.
    host.advance(1999);
    EXPECT_TRUE(box.visible);
    host.advance(1);
    EXPECT_FALSE(box.visible);
    EXPECT_FALSE(host.timerRunning(TimerId::TextTimer));
    EXPECT_FALSE(host.timerRunning(TimerId::FormTextTimer1));
  }
}

TEST_F(InfoBoxTest, DisplayTimeZeroWaitsForAcknowledgement) {
  gs.displayWait = 0;
  for (const InfoBoxCloser closer : {InfoBoxCloser::TextTimer, InfoBoxCloser::Timer1}) {
    ASSERT_TRUE(showInfoBox(gs, host, "text", "title", closer));
    host.advance(60000);
    EXPECT_TRUE(gs.screen.shell.formText.visible);
    onInfoBoxAcknowledged(gs, host);
    EXPECT_FALSE(gs.screen.shell.formText.visible);
  }
}

// The first box's 1000 ms timer would expire 500 ms into the second box. Checking at 2000 ms shows
// the acknowledgement stopped it, and the second box keeps its full 3000 ms.
TEST_F(InfoBoxTest, AcknowledgingEarlyKeepsTheOldTimerOffTheNextBox) {
  gs.displayWait = 1000;
  showInfoBox(gs, host, "first", "t", InfoBoxCloser::TextTimer);
  host.advance(500);
  onInfoBoxAcknowledged(gs, host);
  gs.displayWait = 3000;
  showInfoBox(gs, host, "second", "t", InfoBoxCloser::Timer1);
  host.advance(2000);
  EXPECT_TRUE(gs.screen.shell.formText.visible);
  host.advance(1000);
  EXPECT_FALSE(gs.screen.shell.formText.visible);
}

TEST_F(InfoBoxTest, MessagesOffShowsNothing) {
  gs.messagesOn = NO;
  EXPECT_FALSE(showInfoBox(gs, host, "text", "title", InfoBoxCloser::TextTimer));
  EXPECT_FALSE(gs.screen.shell.formText.visible);
  // With messages off, no modal window is opened and no timer is left behind.
  EXPECT_TRUE(host.modalWindows.empty());
  EXPECT_FALSE(host.timerRunning(TimerId::TextTimer));
}

TEST_F(InfoBoxTest, ChoiceDialogShowsItsQuestion) {
  std::string title;
  host.choiceAnswers = {false};
  EXPECT_EQ(askChoice(gs, host, "敵艦です。移動を続行しますか？", 5, title), NO);
  const FormSelectScreen& f = gs.screen.shell.formSelect;
  EXPECT_EQ(f.caption, "選択");
  EXPECT_EQ(f.text, "敵艦です。移動を続行しますか？");
  EXPECT_EQ(f.okCaption, "継 続");
  EXPECT_EQ(f.noCaption, "中 断");
  // The question only fills the form; the answer comes from `host.choiceAnswers`, so the form is
  // never made visible.
  EXPECT_FALSE(f.visible);
}

using SettingsTest = ShellTest;

TEST_F(SettingsTest, OkWithoutADisplayTimeDoesNothing) {
  gs.uiMode = UI_NO_GAME;
  gs.screen.shell.formSETTEI.visible = true;
  // Unchecking animation is not applied, because OK fails without a chosen display time.
  onAnimeCheck(gs, false);
  EXPECT_FALSE(onSettingsOk(gs, host));
  EXPECT_TRUE(gs.screen.shell.formSETTEI.visible);
  EXPECT_EQ(gs.uiMode, UI_NO_GAME);
  EXPECT_EQ(gs.animationOn, YES);
}

TEST_F(SettingsTest, DisplayTimes) {
  // Each list entry maps to a wait in milliseconds; only entry 1 also turns messages off.
  const struct { int entry, wait, messages; } cases[] = {
      {0, 0, YES},    {1, 100, NO},   {2, 500, YES},  {3, 1000, YES},
      {4, 2000, YES}, {5, 3000, YES}, {6, 4000, YES}, {7, 5000, YES}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    gs.uiMode = UI_IDLE;
    // `messagesOn` starts at the opposite value, so each case proves that OK sets it.
    gs.messagesOn = c.messages == YES ? NO : YES;
    onDisplayTimeSelected(gs, c.entry);
    ASSERT_TRUE(onSettingsOk(gs, host));
    EXPECT_EQ(gs.displayWait, c.wait);
    EXPECT_EQ(gs.messagesOn, c.messages);
  }
  EXPECT_EQ(gs.screen.shell.formSETTEI.timeItems[1], "非表示");
}

TEST_F(SettingsTest, OptionsActAtOnceChecksAtOk) {
  gs.uiMode = UI_IDLE;
  onSearchOption(gs, 1);
  EXPECT_EQ(gs.searchOn, NO);
  onSearchOption(gs, 0);
  EXPECT_EQ(gs.searchOn, YES);
  onPlayer1Option(gs, 0);
  onPlayer2Option(gs, 3);
  EXPECT_EQ(gs.controller[0], YES);
  EXPECT_EQ(gs.controller[1], NO);
  // Button 1 leaves the second side's controller as it was, since it is not one of that group's
  // buttons.
  onPlayer2Option(gs, 1);  // not a button of the second side's group
  EXPECT_EQ(gs.controller[1], NO);

  // These check boxes change nothing until OK, unlike the option buttons above.
  onAnimeCheck(gs, false);
  onSoundCheck(gs, false);
  EXPECT_EQ(gs.animationOn, YES);
  EXPECT_EQ(gs.soundOn, YES);
  onDisplayTimeSelected(gs, 3);
  ASSERT_TRUE(onSettingsOk(gs, host));
  EXPECT_EQ(gs.animationOn, NO);
  EXPECT_EQ(gs.soundOn, NO);
  EXPECT_FALSE(gs.screen.shell.formSETTEI.visible);
}

TEST_F(SettingsTest, OkAtANewGameStartsIt) {
  gs.uiMode = UI_NO_GAME;
  gs.phaseSide = 0;
  onPlayer1Option(gs, 0);
  onDisplayTimeSelected(gs, 2);
  ASSERT_TRUE(onSettingsOk(gs, host));
  EXPECT_EQ(gs.uiMode, UI_IDLE);
  const ShellMenus& m = gs.screen.shell.menus;
  EXPECT_TRUE(m.Gamemnu.enabled);
  EXPECT_TRUE(m.MAPSIZE.enabled);
  EXPECT_TRUE(m.Setteimnumain.enabled);
  // Button 0 gives side 0 the `YES` controller, and side 0 moves first, so OK starts no computer
  // timer.
  EXPECT_FALSE(host.timerRunning(TimerId::ComThinkTimer));  // the user plays first
}

// Button 3 gives side 1 the `NO` controller. Because side 1 is the phase side, OK restarts the
// computer's think timer at 200 ms.
TEST_F(SettingsTest, ComputerPhaseSideResumesTheComputerPlayer) {
  gs.uiMode = UI_IDLE;
  gs.phaseSide = 1;
  onPlayer2Option(gs, 3);
  onDisplayTimeSelected(gs, 0);
  ASSERT_TRUE(onSettingsOk(gs, host));
  EXPECT_TRUE(host.timerRunning(TimerId::ComThinkTimer));
  EXPECT_EQ(host.timerInterval(TimerId::ComThinkTimer), 200);
}

TEST_F(SettingsTest, ReopenedShowsControllersAsTheyAreTheRestAsLeft) {
  gs.uiMode = UI_IDLE;
  onSearchOption(gs, 1);
  onAnimeCheck(gs, false);
  onDisplayTimeSelected(gs, 4);
  // The controllers are changed behind the window; reopening reads them back (`YES` to button 0,
  // `NO` to button 3). The other choices keep what the user last picked.
  gs.controller = {YES, NO};
  openSettingsFromMenu(gs, host);
  const FormSETTEIScreen& f = gs.screen.shell.formSETTEI;
  EXPECT_EQ(f.firstSelected, 0);
  EXPECT_EQ(f.secondSelected, 3);
  EXPECT_EQ(f.searchSelected, 1);
  EXPECT_FALSE(f.animeChecked);
  EXPECT_EQ(f.timeSelected, 4);
  EXPECT_TRUE(f.visible);
  EXPECT_FALSE(f.modal);
  EXPECT_TRUE(host.windowVisible(WindowId::FormSETTEI));
}

using AboutTest = ShellTest;

TEST_F(AboutTest, VersionWindowShowsTheRankLine) {
  gs.careerRank = "中将";
  gs.screen.shell.mainLeft = 1000;
  gs.screen.shell.mainWidth = 12000;
  openVersionWindow(gs, host, "東郷");
  const FormVerScreen& v = gs.screen.shell.formVer;
  EXPECT_EQ(v.caption, "ﾊﾞｰｼﾞｮﾝ情報");
  EXPECT_EQ(v.label2, " Version 1.32");
  EXPECT_EQ(v.admiral, "中将  東郷\r艦隊司令官");
  // The window is centred over the main one: 1000 + 12000 / 2, less half its own width.
  EXPECT_EQ(v.left, 1000 + 6000 - v.width / 2);
  EXPECT_TRUE(v.visible);
  // An empty name blanks the rank line entirely instead of printing the rank alone.
  openVersionWindow(gs, host, "");
  EXPECT_EQ(v.admiral, "");
}

TEST_F(AboutTest, HelpOpensTheManual) {
  openHelp(gs, host);
  EXPECT_TRUE(gs.screen.shell.help.visible);
  EXPECT_EQ(gs.screen.shell.help.file, "qrnhelp2.html");
  EXPECT_EQ(gs.screen.shell.help.openRequests, 1);
}
