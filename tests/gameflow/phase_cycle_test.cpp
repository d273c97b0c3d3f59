/*
 * Drives the game's phase cycle through a headless host. GameFlowTest loads the small scenario,
 * start confirms the settings window, and each call of fireNext fires one pending timer, which is
 * how phases advance. The tests check how NextturnTimer and ComThinkTimer wait on the busy flags,
 * the records logged at a phase start, the hand-over window between user and computer, how
 * hot-seat play gives each side its windows back, and how a game ends by turn limit, victory
 * script, annihilation or draw. WatchingHost takes a snapshot of the game state at each message
 * box and modal window so that ordering can be checked.
 */
#include "game/phase_cycle.h"

#include <algorithm>

#include "game/computer_driver.h"
#include "notice/messages.h"
#include "gameflow_fixture.h"

namespace volcane::gameflowtest {
namespace {

// Counts how many times the host has shown window id as a modal.
int countModal(const HeadlessHost& host, WindowId id) {
  return static_cast<int>(std::count(host.modalWindows.begin(), host.modalWindows.end(), id));
}

// A host that also notes, for every message box and modal window, what the player would
// see at that moment.
class WatchingHost : public HeadlessHost {
 public:
  explicit WatchingHost(gameState& gs) : gs_(gs) {}
  // The game state at the moment a box appears, used to check that the game was already over when
  // the turn-limit box came.
  struct Box {
    std::string text;
    MessageIcon icon;
    int uiMode, titleShown;
  };
  struct Modal {
    WindowId id;
    std::vector<std::string> lines;
    int selected;
    // The host's repaint count when the modal opened, compared later with the final count to show
    // that the main window was painted again after the log closed.
    int repaintsBefore;
  };
  std::vector<Box> boxes;
  std::vector<Modal> modals;

  MessageResult messageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                           MessageButtons buttons) override {
    boxes.push_back({text, icon, gs_.uiMode, gs_.titleShown});
    // Passes on to the base host, so the box is still recorded and answered as in the plain host.
    return HeadlessHost::messageBox(text, caption, icon, buttons);
  }
  void showModal(WindowId id) override {
    const FormTextviewScreen& log = gs_.screen.shell.formTextview;
    // Copies the log lines and the selection now, because the game empties formTextview once the
    // log has been shown.
    modals.push_back({id, log.lines, log.selected, repaints});
    HeadlessHost::showModal(id);
  }

 private:
  gameState& gs_;
};

// The fixture's game with a watching host in place of the plain one.
class WatchedGameTest : public GameFlowTest {
 protected:
  // A second dispatch bound to the watching host; setHandlers sends its timers there, and the
  // fixture's own host is left idle.
  WatchedGameTest() : watching(gs), watchedDispatch(gs, &watching) {
    watching.setHandlers(&watchedDispatch);
  }
  // Like the fixture's start, but onSettingsOk gets the watching host, so every timer of the game
  // is fired through it. YES picks option 0 (side 0) or 2 (side 1), anything else picks 1 or 3.
  void startWatched(int controller0, int controller1) {
    onPlayer1Option(gs, controller0 == YES ? 0 : 1);
    onPlayer2Option(gs, controller1 == YES ? 2 : 3);
    onDisplayTimeSelected(gs, TIME_HIDDEN);
    ASSERT_TRUE(onSettingsOk(gs, watching));
  }
  // Fires at most 1000 timers and stops early when the phase changes, the game ends or no timer is
  // pending.
  void nextPhase() {
    const int phase = gs.phaseNo();
    for (int i = 0; i < 1000 && gs.phaseNo() == phase && gs.uiMode != UI_NO_GAME; ++i)
      if (!watching.fireNext()) break;
  }
  WatchingHost watching;
  TimerDispatch watchedDispatch;
};

TEST_F(GameFlowTest, NextturnTimerWaitsWhileAnythingIsBusy) {
  load();
  start(YES, YES);
  host.runUntilIdle(10);  // the weather announcement is over
  ASSERT_EQ(gs.messageBusy, NO);
  // Ending the phase starts ComThinkTimer even when both sides are users.
  ASSERT_TRUE(userEndsPhase(gs, host));
  host.fireNext();  // ComThinkTimer: the driver runs, NextturnTimer starts
  ASSERT_TRUE(host.timerRunning(TimerId::NextturnTimer));
  i16* flags[] = {&gs.computerBusy, &gs.animationBusy, &gs.messageBusy, &gs.textBusy};
  // Each flag is set alone: the timer fires, phase 0 stays and NextturnTimer keeps running. The
  // flag is cleared before the next one is tried.
  for (i16* flag : flags) {
    *flag = YES;
    host.fireNext();
    EXPECT_EQ(gs.phaseNo(), 0);
    EXPECT_TRUE(host.timerRunning(TimerId::NextturnTimer));
    *flag = NO;
  }
  // With every flag clear, the next firing moves to phase 1 and stops the timer.
  host.fireNext();
  EXPECT_EQ(gs.phaseNo(), 1);
  EXPECT_FALSE(host.timerRunning(TimerId::NextturnTimer));
}

TEST_F(GameFlowTest, ComThinkTimerWaitsWhileThePhaseEnds) {
  load();
  start(NO, NO);
  // While the phase is ending, ComThinkTimer keeps running without starting NextturnTimer.
  gs.phaseEndBusy = YES;
  host.fireNext();
  EXPECT_TRUE(host.timerRunning(TimerId::ComThinkTimer));
  EXPECT_FALSE(host.timerRunning(TimerId::NextturnTimer));
  gs.phaseEndBusy = NO;
  host.fireNext();
  EXPECT_FALSE(host.timerRunning(TimerId::ComThinkTimer));
  EXPECT_TRUE(host.timerRunning(TimerId::NextturnTimer));
  // Once the computer has played, the settings menu stays disabled.
  EXPECT_FALSE(gs.screen.shell.menus.Setteimnumain.enabled);
}

TEST_F(GameFlowTest, DecliningTheQuestionKeepsThePhase) {
  load();
  start(YES, YES);
  // The queued false answers no to the question about ending the phase.
  host.choiceAnswers.push_back(false);
  EXPECT_FALSE(userEndsPhase(gs, host));
  EXPECT_EQ(host.choices.back().text, "ﾌｪｲｽﾞを終了します");
  // The caption is the first country name, the name of side 0.
  EXPECT_EQ(host.choices.back().caption, "日本");
  EXPECT_FALSE(host.timerRunning(TimerId::ComThinkTimer));
}

TEST_F(GameFlowTest, PhaseChangeLogsPhaseAndWeatherAndWeatherChangesOnlyAtTurnStart) {
  load();
  start(NO, NO);
  runToNextPhase();
  ASSERT_EQ(gs.phaseNo(), 1);
  // The computer's moves of phase 0 come first; the phase's own records follow them.
  auto phaseRecord = [&](int phase) {
    std::size_t i = 0;
    while (i < gs.eventLog.size() && !(gs.eventLog[i] == EventRecord{9, static_cast<i16>(phase), 0, 0})) ++i;
    return i;
  };
  const std::size_t at = phaseRecord(1);
  ASSERT_LT(at + 2, gs.eventLog.size());
  EXPECT_EQ(gs.eventLog[at], (EventRecord{9, 1, 0, 0}));
  EXPECT_EQ(gs.eventLog[at + 1], (EventRecord{16, 1, 1, 0}));
  // After the phase and weather records comes side 1's first ship, slot 51 at 40,40, so a side's
  // records begin with its own units.
  EXPECT_EQ(gs.eventLog[at + 2], (EventRecord{10, 51, 40, 40}));
  runToNextPhase();
  ASSERT_EQ(gs.phaseNo(), 2);
  // Turn 1: the phase records, the side's units, then the weather change with the turn.
  const std::size_t t1 = phaseRecord(2);
  ASSERT_LT(t1 + 6, gs.eventLog.size());
  EXPECT_EQ(gs.eventLog[t1], (EventRecord{9, 2, 0, 0}));
  EXPECT_EQ(gs.eventLog[t1 + 1].kind, 16);
  EXPECT_EQ(gs.eventLog[t1 + 2].kind, 10);
  // Records t1 + 2 to t1 + 5 are the kind-10 and kind-20 pairs of side 0's two ships. The weather
  // record with the new weather follows them, because the weather changes only as a turn begins.
  EXPECT_EQ(gs.eventLog[t1 + 6], (EventRecord{16, 1, gs.weather, 0}));
}

TEST_F(GameFlowTest, HandOverInUserAgainstComputerPlay) {
  load();
  start(YES, NO);
  host.runUntilIdle(5);
  ASSERT_TRUE(userEndsPhase(gs, host));
  runToNextPhase();
  ASSERT_EQ(gs.phaseNo(), 1);
  // The question for side 1 was put, left alone: the computer keeps side 1.
  EXPECT_EQ(countModal(host, WindowId::FormPlayer), 1);
  EXPECT_EQ(gs.screen.shell.formPlayer.caption, "英国の操作");
  EXPECT_EQ(gs.screen.shell.formPlayer.buttonCaption, "ｺﾝﾋﾟｭｰﾀｰ");
  // (12000 - 2100) / 2 = 4950, the left edge that centres a 2100-wide window in 12000.
  EXPECT_EQ(gs.screen.shell.formPlayer.left, (12000 - 2100) / 2);
  EXPECT_EQ(gs.controller[1], NO);
  // up[26] of 1 marks a unit the computer moves, as assignUnitControl sets it; side 1 stays with
  // the computer because the window was left alone.
  EXPECT_EQ(gs.up[26][51], 1);
  EXPECT_EQ(countModal(host, WindowId::FormTextview), 0);
  // The busy cursor stays on while the computer plays side 1.
  EXPECT_TRUE(gs.screen.shell.busyCursor);
  // Side 1's computer phase ends: the hand-over for side 0, then side 1's messages.
  runToNextPhase();
  ASSERT_EQ(gs.phaseNo(), 2);
  // The second hand-over window, for side 0, then the message log once with side 1's messages.
  EXPECT_EQ(countModal(host, WindowId::FormPlayer), 2);
  EXPECT_EQ(gs.screen.shell.formPlayer.caption, "日本の操作");
  EXPECT_EQ(countModal(host, WindowId::FormTextview), 1);
  EXPECT_EQ(gs.screen.shell.formTextview.caption, "ﾒｯｾｰｼﾞﾛｸﾞ");
  EXPECT_FALSE(gs.screen.shell.busyCursor);
  EXPECT_TRUE(gs.screen.shell.menus.Gamemnu.enabled);
  EXPECT_EQ(gs.userSide, 0);
}

// A host whose hand-over window is answered by pressing its button once.
class TogglingHost : public HeadlessHost {
 public:
  explicit TogglingHost(gameState& gs) : gs_(gs) {}
  // Presses the hand-over button while the window is open: the toggle, then the window's timer
  // handler, and only after that the base host records the modal.
  void showModal(WindowId id) override {
    if (id == WindowId::FormPlayer) {
      onHandOverToggle(gs_);
      onHandOverTimer(gs_, *this);
    }
    HeadlessHost::showModal(id);
  }

 private:
  gameState& gs_;
};

TEST_F(GameFlowTest, HandOverButtonGivesTheNextSideToTheUser) {
  load();
  TogglingHost toggling(gs);
  TimerDispatch d(gs, &toggling);
  toggling.setHandlers(&d);
  onPlayer1Option(gs, 0);
  onPlayer2Option(gs, 3);
  onDisplayTimeSelected(gs, TIME_HIDDEN);
  ASSERT_TRUE(onSettingsOk(gs, toggling));
  toggling.runUntilIdle(5);
  ASSERT_TRUE(userEndsPhase(gs, toggling));
  // At most 20 firings, enough to get through side 0's end and the hand-over.
  for (int i = 0; i < 20 && gs.phaseNo() == 0; ++i) toggling.fireNext();
  ASSERT_EQ(gs.phaseNo(), 1);
  EXPECT_EQ(gs.controller[1], YES);
  EXPECT_EQ(gs.screen.shell.formPlayer.buttonCaption, "プレイヤー");
  EXPECT_FALSE(gs.screen.shell.formPlayer.visible);
  // After the toggle, side 1's ship is moved by the user.
  EXPECT_EQ(gs.up[26][51], 0);
  EXPECT_FALSE(toggling.timerRunning(TimerId::ComThinkTimer));  // the user plays side 1 now
  EXPECT_EQ(gs.userSide, 1);
}

TEST_F(GameFlowTest, HotSeatHasNoHandOverAndEachSideGetsItsWindowsBack) {
  load();
  start(YES, YES);
  host.runUntilIdle(5);
  // openWindows is a bit mask per side; the window positions below must be saved for side 0 when
  // its phase ends.
  gs.openWindows[0] = 2 | 32;  // own ship list and message log of side 0
  gs.screen.shell.toolWindows[TOOL_OWN_LIST] = {true, 1500, 2500};
  gs.screen.shell.toolWindows[TOOL_MESSAGE_LOG] = {true, 300, 400};
  ASSERT_TRUE(userEndsPhase(gs, host));
  EXPECT_FALSE(gs.screen.shell.toolWindows[TOOL_OWN_LIST].visible);
  EXPECT_EQ(gs.windowLeft[TOOL_OWN_LIST][0], 1500);
  EXPECT_EQ(gs.windowTop[TOOL_OWN_LIST][0], 2500);
  runToNextPhase();
  ASSERT_EQ(gs.phaseNo(), 1);
  EXPECT_FALSE(gs.screen.shell.toolWindows[TOOL_OWN_LIST].visible);
  // Side 1 moves the list; side 0 must still get its own saved position of 1500 back.
  gs.screen.shell.toolWindows[TOOL_OWN_LIST].left = 9000;  // where side 1 would drag it
  host.runUntilIdle(5);
  ASSERT_TRUE(userEndsPhase(gs, host));
  runToNextPhase();
  ASSERT_EQ(gs.phaseNo(), 2);
  EXPECT_TRUE(gs.screen.shell.toolWindows[TOOL_OWN_LIST].visible);
  EXPECT_EQ(gs.screen.shell.toolWindows[TOOL_OWN_LIST].left, 1500);
  EXPECT_TRUE(gs.screen.shell.toolWindows[TOOL_MESSAGE_LOG].visible);
  EXPECT_EQ(gs.openWindows[0], 2 | 32);
  // With users on both sides there is no hand-over window and no message log modal.
  EXPECT_EQ(countModal(host, WindowId::FormPlayer), 0);
  EXPECT_EQ(countModal(host, WindowId::FormTextview), 0);
}

TEST_F(GameFlowTest, TurnLimitEndsTheGameAfterSideOnesLastPhase) {
  load();
  // Two turns: the game ends after turn 1, side 1, as the checks below show.
  gs.MAX_TURNS = 2;
  start(NO, NO);
  host.runUntilIdle(200);
  EXPECT_EQ(gs.uiMode, UI_NO_GAME);
  EXPECT_EQ(gs.turnNo, 1);
  EXPECT_EQ(gs.phaseSide, 1);
  ASSERT_FALSE(host.messages.empty());
  EXPECT_EQ(host.messages.back().text, "ターン制限で終了します");
  EXPECT_EQ(host.messages.back().caption, "ゲームの終了");
  EXPECT_TRUE(gs.screen.shell.menus.FILE.enabled);
  EXPECT_FALSE(gs.screen.shell.menus.Gamemnu.enabled);
  EXPECT_FALSE(gs.screen.shell.mapViewVisible);
  // The map view is hidden and its display list emptied.
  EXPECT_TRUE(gs.screen.map.dspXy.empty());
  EXPECT_FALSE(host.timerRunning(TimerId::ComThinkTimer));
  EXPECT_EQ(gs.phaseEndBusy, NO);
}

// Side 0's only condition is CHKTURN = 1, side 1 has none, and there are win texts for each side
// and a draw text.
const std::vector<std::string> LAST_TURN_SCRIPT = {
    "START_C0", "( CHKTURN = 1 )", "END_C0", "START_C1", "END_C1",
    "WIN_C0", "日本の勝利", "最後の一手", "ENDWIN_C0", "WIN_C1", "英国の勝利", "ENDWIN_C1",
    "NOWINNER", "引き分け", "ENDNOWINNER"};

TEST_F(GameFlowTest, VictoryInTheVeryLastPhaseComesBeforeTheTurnLimit) {
  load(smallScenario(), LAST_TURN_SCRIPT);
  gs.MAX_TURNS = 2;
  start(NO, NO);
  host.runUntilIdle(200);
  EXPECT_EQ(gs.uiMode, UI_NO_GAME);
  ASSERT_FALSE(host.messages.empty());
  EXPECT_EQ(host.messages.back().text, "日本の勝利です");
  // The victory checked in the last phase is reported instead of the turn limit, whose message
  // never appears.
  for (const auto& m : host.messages) EXPECT_NE(m.text, "ターン制限で終了します");
  EXPECT_EQ(gs.screen.shell.formTextview.caption, "ゲームの終了");
  EXPECT_EQ(gs.screen.shell.formTextview.lines, (std::vector<std::string>{"日本の勝利", "最後の一手"}));
  // Both sides were played by the computer, so no win is counted.
  EXPECT_EQ(gs.winCount, 0);  // the computer beat the computer
}

TEST_F(GameFlowTest, AnnihilationIsFollowedByTheWinnersTextAndEarnsAWinOfItsOwn) {
  load(smallScenario(), LAST_TURN_SCRIPT);
  start(YES, NO);
  host.runUntilIdle(5);
  ASSERT_TRUE(userEndsPhase(gs, host));
  runToNextPhase();
  ASSERT_EQ(gs.phaseNo(), 1);
  // Side 1 loses its last ship in its own phase.
  gs.shipsLeft[1] = 0;
  host.runUntilIdle(50);
  EXPECT_EQ(gs.uiMode, UI_NO_GAME);
  ASSERT_GE(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[host.messages.size() - 2].text, "英国海軍艦隊は全滅しました");
  EXPECT_EQ(host.messages.back().text, "日本の勝利です");
  EXPECT_EQ(gs.screen.shell.formTextview.lines.front(), "日本の勝利");
  // Two wins: one for wiping out the computer's fleet, one for the script's victory.
  EXPECT_EQ(gs.winCount, 2);  // one for wiping out the computer's fleet, one for the victory
}

TEST_F(GameFlowTest, BothConditionsAtOnceIsADraw) {
  // Both sides' conditions hold from turn 0, so the game ends as a draw in phase 0.
  load(smallScenario(), {"START_C0", "( TURN >= 0 )", "END_C0", "START_C1", "( TURN >= 0 )",
                         "END_C1", "NOWINNER", "互角", "ENDNOWINNER"});
  start(NO, NO);
  host.runUntilIdle(50);
  EXPECT_EQ(gs.uiMode, UI_NO_GAME);
  EXPECT_EQ(gs.phaseNo(), 0);
  EXPECT_EQ(host.messages.back().text, "引き分けです");
  EXPECT_EQ(gs.screen.shell.formTextview.lines, std::vector<std::string>{"互角"});
}

TEST_F(GameFlowTest, FleetTotalsSumTheMembers) {
  load();
  gs.up[4][0] = 10; gs.up[9][0] = 2; gs.up[10][0] = 3;
  gs.up[4][1] = 6; gs.up[12][1] = 1;
  gs.fp[30][0] = 1;
  updateFleetTotals(gs);
  // Units 0 and 1 are fleet 0's members, so fp[15] is their up[4] values summed: 10 + 6 = 16.
  EXPECT_EQ(gs.fp[15][0], 16);
  EXPECT_EQ(gs.fp[14][0], 14);
  EXPECT_EQ(gs.fp[17][0], 15);
  EXPECT_EQ(gs.fp[16][0], 12);
  EXPECT_EQ(gs.fp[28][0], 1);
  // fp[30] is cleared by the update.
  EXPECT_EQ(gs.fp[30][0], 0);
}


// After the computer's phase the user sees first who plays next, then the computer's
// messages with the newest one selected; the main window is painted again once the log is
// closed.
TEST_F(WatchedGameTest, ComputerPhaseMessagesFollowTheHandOverWithTheLastLineSelected) {
  load();
  startWatched(YES, NO);
  watching.runUntilIdle(5);
  ASSERT_TRUE(userEndsPhase(gs, watching));
  nextPhase();
  ASSERT_EQ(gs.phaseNo(), 1);
  // Drops the modals of phase 1, so that only the windows shown at the end of side 1's phase are
  // checked.
  watching.modals.clear();
  appendPhaseMessage(gs, "英国  一行目");  // what the computer reported in its phase
  appendPhaseMessage(gs, "英国  二行目");
  nextPhase();
  ASSERT_EQ(gs.phaseNo(), 2);
  std::vector<WindowId> order;
  for (const auto& m : watching.modals) order.push_back(m.id);
  ASSERT_EQ(order, (std::vector<WindowId>{WindowId::FormPlayer, WindowId::FormTextview}));
  const auto& log = watching.modals[1];
  ASSERT_FALSE(log.lines.empty());
  // The newest line, at the last index, is selected.
  EXPECT_EQ(log.selected, static_cast<int>(log.lines.size()) - 1);
  EXPECT_GT(watching.repaints, log.repaintsBefore);
  // The log is empty once it has been shown.
  EXPECT_TRUE(gs.screen.shell.formTextview.lines.empty());
}

// The turn limit: the title flag is cleared before the results table, the game is over
// before the critical box appears.
TEST_F(WatchedGameTest, TurnLimitBoxIsCriticalAndComesAfterTheGameIsOver) {
  load();
  gs.MAX_TURNS = 2;
  startWatched(NO, NO);
  // Set so the test can see it cleared before the box appears.
  gs.titleShown = 1;
  watching.runUntilIdle(200);
  ASSERT_FALSE(watching.boxes.empty());
  const auto& box = watching.boxes.back();
  EXPECT_EQ(box.text, "ターン制限で終了します");
  EXPECT_EQ(box.icon, MessageIcon::Critical);
  EXPECT_EQ(box.uiMode, UI_NO_GAME);
  // The snapshot shows the game already over and the title flag cleared when the box appeared.
  EXPECT_EQ(box.titleShown, 0);
}

TEST_F(WatchedGameTest, AnnihilationBoxIsCritical) {
  load();
  startWatched(NO, NO);
  gs.shipsLeft[1] = 0;
  watching.runUntilIdle(50);
  ASSERT_FALSE(watching.boxes.empty());
  // The annihilation box comes first, before the victory box.
  EXPECT_EQ(watching.boxes.front().text, "英国海軍艦隊は全滅しました");
  EXPECT_EQ(watching.boxes.front().icon, MessageIcon::Critical);
}

// The phase start's sound is an effect like any other: nothing plays with sound off. It
// stops the battle-information box's own timer and leaves the main window's TextTimer be.
TEST_F(GameFlowTest, PhaseStartSoundFollowsTheSoundSettingAndStopsTheBoxTimer) {
  load();
  start(YES, YES);
  for (const bool soundOn : {true, false}) {
    SCOPED_TRACE(soundOn);
    host.runUntilIdle(50);
    gs.soundOn = soundOn ? YES : NO;
    host.sounds.clear();
    // Long intervals keep both timers from firing, so what the checks see comes from beginPhase
    // alone: it stops FormTextTimer1 and leaves TextTimer running.
    host.startTimer(TimerId::FormTextTimer1, 60000);
    host.startTimer(TimerId::TextTimer, 60000);
    beginPhase(gs, host);
    EXPECT_FALSE(host.timerRunning(TimerId::FormTextTimer1));
    EXPECT_TRUE(host.timerRunning(TimerId::TextTimer));
    // Stopped by hand, so TextTimer does not fire during the run that follows.
    host.stopTimer(TimerId::TextTimer);
    host.runUntilIdle(50);
    // The sound is heard only after the timers have run, and only with sound on.
    EXPECT_EQ(host.sounds, soundOn ? std::vector<std::string>{"ship2.wav"}
                                   : std::vector<std::string>{});
  }
}

// A side's tool windows come back at its phase start only while the main window stands
// normally on the desktop.
TEST_F(GameFlowTest, ToolWindowsStayHiddenWhileTheMainWindowIsMinimisedOrMaximised) {
  const struct {
    MainWindowState state;
    bool reopened;
  } cases[] = {{MainWindowState::Normal, true},
               {MainWindowState::Minimised, false},
               {MainWindowState::Maximised, false}};
  load();
  start(YES, YES);
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    // Only side 0's own list is open, at 1500,2500.
    gs.openWindows = {2, 0};
    gs.screen.shell.toolWindows[TOOL_OWN_LIST] = {true, 1500, 2500};
    gs.screen.shell.mainWindowState = c.state;
    // Hidden as at a phase end; beginPhase must then reopen the list only while the main window is
    // Normal.
    hideSideWindows(gs, host);
    beginPhase(gs, host);
    EXPECT_EQ(gs.screen.shell.toolWindows[TOOL_OWN_LIST].visible, c.reopened);
    EXPECT_EQ(host.windowVisible(WindowId::FormUnitlist), c.reopened);
    // Back to Normal, so the next case starts from the same state.
    gs.screen.shell.mainWindowState = MainWindowState::Normal;
  }
}

}  // namespace
}  // namespace volcane::gameflowtest
