#include "game/new_game.h"

#include "game/phase_cycle.h"
#include "gameflow_fixture.h"

namespace volcane::gameflowtest {
namespace {

TEST_F(GameFlowTest, NewGameLogsFirstPhaseThenSideOneThenSideZeroPhaseStart) {
  load();
  start(YES, NO);
  const std::vector<EventRecord> expected = {
      {9, 0, 0, 0}, {16, 0, 1, 0},
      {10, 51, 40, 40}, {20, 0, 0, 0}, {10, 52, 41, 40}, {20, 0, 0, 0}, {10, 53, 42, 40}, {20, 0, 0, 0},
      {10, 0, 10, 10}, {20, 0, 0, 0}, {10, 1, 11, 10}, {20, 0, 0, 0},
  };
  EXPECT_EQ(gs.eventLog, expected);
  EXPECT_EQ(gs.eventCount, 12);
  EXPECT_EQ(gs.uiMode, UI_IDLE);
  EXPECT_EQ(gs.weather, 1);
  EXPECT_TRUE(gs.screen.shell.menus.Gamemnu.enabled);
  EXPECT_EQ(gs.autoSupply[0], YES);
  EXPECT_EQ(gs.autoSupply[1], YES);
  // A user's first phase: the weather announced, AnimeEndTimer due; no computer driver.
  EXPECT_EQ(host.sounds, std::vector<std::string>{"ship2.wav"});
  EXPECT_EQ(gs.comMsgCount, 1);
  EXPECT_EQ(gs.comMsgLines[0], "天候    快晴です ");
  EXPECT_TRUE(host.timerRunning(TimerId::AnimeEndTimer));
  EXPECT_FALSE(host.timerRunning(TimerId::ComThinkTimer));
}

TEST_F(GameFlowTest, NewGameSetsMaterialsAndClearsRanging) {
  load();
  gs.up[41][0] = 5;
  gs.up[45][1] = 3;
  start(YES, YES);
  EXPECT_EQ(gs.up[42][0], 4);  // durability 7: the larger half
  EXPECT_EQ(gs.up[42][1], 4);  // durability 8
  EXPECT_EQ(gs.up[42][52], 6);
  EXPECT_EQ(gs.up[41][0], 0);
  EXPECT_EQ(gs.up[45][1], 0);
}

TEST_F(GameFlowTest, ComputerFirstSideStartsThinkingAfterTwoHundredMs) {
  load();
  start(NO, YES);
  EXPECT_TRUE(host.timerRunning(TimerId::ComThinkTimer));
  EXPECT_EQ(host.timerInterval(TimerId::ComThinkTimer), 200);
  EXPECT_TRUE(host.sounds.empty());  // nobody to announce the weather to
  EXPECT_FALSE(gs.screen.shell.menus.FILE.enabled);
  // The game's menus open with the new game and shut as soon as the computer plays.
  EXPECT_TRUE(gs.screen.shell.menus.Gamemnu.enabled);
  host.fireNext();
  EXPECT_FALSE(gs.screen.shell.menus.Gamemnu.enabled);
}

TEST_F(GameFlowTest, UnitControlFollowsControllerOrPresetAndFleetSlots) {
  load();
  gs.up[27][1] = 1;  // preset: the computer moves this ship even on a user side
  gs.controller = {YES, NO};
  assignUnitControl(gs);
  EXPECT_EQ(gs.up[26][0], 0);
  EXPECT_EQ(gs.up[26][1], 1);
  EXPECT_EQ(gs.up[26][51], 1);
  EXPECT_EQ(gs.up[26][53], 1);
  EXPECT_EQ(gs.fp[0][0], 0);   // fleet slot of unit 0
  EXPECT_EQ(gs.fp[0][1], 1);   // fleet slot of unit 1
  EXPECT_EQ(gs.fp[0][51], 1);  // fleet slot of unit 51
}

TEST(UserSide, FromTheTwoControllers) {
  auto gs = std::make_unique<gameState>();
  struct Case { i16 c0, c1, phase, user; };
  for (const Case c : {Case{YES, YES, 1, 1}, Case{NO, NO, 1, 1}, Case{YES, NO, 1, 0},
                       Case{NO, YES, 0, 1}, Case{YES, YES, 0, 0}}) {
    gs->controller = {c.c0, c.c1};
    gs->phaseSide = c.phase;
    computeUserSide(*gs);
    EXPECT_EQ(gs->userSide, c.user) << c.c0 << " " << c.c1 << " " << c.phase;
  }
}

}  // namespace
}  // namespace volcane::gameflowtest
