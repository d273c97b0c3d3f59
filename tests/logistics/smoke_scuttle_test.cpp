// Laying smoke and scuttling a ship, in a small two-sided game run on the headless host.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../gameflow/gameflow_fixture.h"
#include "combat/shot.h"
#include "game/phase_cycle.h"
#include "logistics/smoke_scuttle.h"
#include "map/map_drawing.h"
#include "notice/effect_queue.h"

using namespace volcane;
using volcane::gameflowtest::GameFlowTest;

namespace {

constexpr int NAGATO = 0;  // side 0 at (10, 10)
constexpr int MUTSU = 1;   // side 0 at (11, 10)

// Rows passed to the list-row hook. They are kept at namespace scope because the hook is a plain
// function pointer with no context.
std::vector<int> refreshedRows;
void noteRow(gameState&, int u) { refreshedRows.push_back(u); }

class SmokeScuttleTest : public GameFlowTest {
 protected:
  // Drains the phase start's queued work, marks a unit selected, and notes how many choices were
  // already asked. It then swaps in the recording hook and keeps the old one for TearDown to
  // restore.
  void SetUp() override {
    load();
    start(YES, NO);
    host.runUntilIdle(100);  // the phase start's message and effects
    gs.uiMode = UI_UNIT_SELECTED;
    choicesBefore = host.choices.size();
    refreshedRows.clear();
    previousRowUpdate = setOwnListRowUpdate(noteRow);
  }
  void TearDown() override { setOwnListRowUpdate(previousRowUpdate); }
  // Gives the hex's index in the row-major grid of visible cells. For example, with the view at
  // column 8, row 9 and 12 columns wide, hex (10, 10) is (10-9)*12 + (10-8) = 14.
  int cellOf(int col, int row) const {
    return (row - gs.viewRow) * gs.viewCols + (col - gs.viewCol);
  }
  std::size_t choicesBefore = 0;
  OwnListRowUpdate previousRowUpdate = nullptr;
};

TEST_F(SmokeScuttleTest, SmokeIsLaidInClearWeatherOnly) {
  struct Case {
    int weather;
    bool laid;
  } cases[] = {{1, true}, {2, false}, {3, false}};
  // Each case resets the smoke, the smoke flag and a pending scroll, so only weather 1 should set
  // the smoke mark and flag 1 and clear the scroll to 0.
  for (const Case& c : cases) {
    gs.weather = to16(c.weather);
    gs.smokemap[10][10] = 0;
    gs.up[51][NAGATO] = 0;
    gs.scrollReqX = 3;
    laySmoke(gs, host, NAGATO);
    EXPECT_EQ(gs.smokemap[10][10], c.laid ? SMOKE_LAID : 0) << c.weather;
    EXPECT_EQ(gs.up[51][NAGATO], c.laid ? 1 : 0) << c.weather;
    EXPECT_EQ(gs.scrollReqX, c.laid ? 0 : 3) << c.weather;
  }
  // The smoke is drawn over the ship's searched hex at once; the order costs nothing.
  EXPECT_EQ(gs.smokemap[10][10], 0);
  gs.weather = 1;
  const i16 ap = gs.up[21][NAGATO];
  laySmoke(gs, host, NAGATO);
  ASSERT_TRUE(hexInView(gs, 10, 10));
  EXPECT_EQ(gs.screen.map.cells[static_cast<std::size_t>(cellOf(10, 10))].picture, PIC_SMOKE);
  EXPECT_EQ(gs.up[21][NAGATO], ap);
  EXPECT_EQ(gs.uiMode, UI_UNIT_SELECTED);
  // One entry comes from the weather 1 case in the loop and one from the final call.
  EXPECT_EQ(refreshedRows, (std::vector<int>{NAGATO, NAGATO}));  // once for each smoke laid
}

TEST_F(SmokeScuttleTest, AnsweringNoAtAnyQuestionLeavesTheShipAfloat) {
  const std::vector<std::string> questions = {SCUTTLE_QUESTION_1, SCUTTLE_QUESTION_2,
                                              SCUTTLE_QUESTION_3};
  // For each count, that many yeses come before a no, so only no + 1 questions are asked. The ship
  // stays afloat, the mode still returns to idle, and no sound is queued.
  for (std::size_t no = 0; no < 3; ++no) {
    host.choiceAnswers.clear();
    for (std::size_t i = 0; i < no; ++i) host.choiceAnswers.push_back(true);
    host.choiceAnswers.push_back(false);
    const std::size_t before = host.choices.size();
    const std::size_t soundsBefore = host.sounds.size();
    gs.uiMode = UI_UNIT_SELECTED;
    scuttleShip(gs, host, NAGATO);
    ASSERT_EQ(host.choices.size() - before, no + 1);
    for (std::size_t i = 0; i <= no; ++i) {
      EXPECT_EQ(host.choices[before + i].text, questions[i]);
      EXPECT_EQ(host.choices[before + i].caption, "長門 ");
    }
    EXPECT_EQ(gs.up[12][NAGATO], 0);
    EXPECT_EQ(gs.shipsLeft[0], 2);
    EXPECT_EQ(gs.uiMode, UI_IDLE);
    EXPECT_EQ(host.sounds.size(), soundsBefore);
  }
}

TEST_F(SmokeScuttleTest, ThreeYesesScuttleTheShip) {
  const std::size_t soundsBefore = host.sounds.size();
  const std::size_t eventsBefore = static_cast<std::size_t>(gs.eventCount);
  // Sinking clears the ship from the unit map, sets the hex's first layer to 2, stamps the current
  // phase, logs event 17 and hides the icon, all before any queued effect runs.
  scuttleShip(gs, host, NAGATO);
  EXPECT_EQ(host.choices.size() - choicesBefore, 3u);
  EXPECT_EQ(host.pausedSeconds, 3);
  EXPECT_EQ(gs.uiMode, UI_IDLE);

  EXPECT_EQ(gs.up[12][NAGATO], 1);
  EXPECT_EQ(gs.umap[10][10], 0);
  EXPECT_EQ(gs.hexmap[10][10][0], 2);
  EXPECT_EQ(gs.up[38][NAGATO], gs.phaseNo());
  EXPECT_EQ(gs.shipsLeft[0], 1);
  ASSERT_GT(static_cast<std::size_t>(gs.eventCount), eventsBefore);
  EXPECT_EQ(gs.eventLog[static_cast<std::size_t>(gs.eventCount) - 1],
            (EventRecord{17, NAGATO, 10, 10}));
  EXPECT_FALSE(gs.screen.map.unitIcons[NAGATO].visible);
  EXPECT_EQ(gs.screen.map.cells[static_cast<std::size_t>(cellOf(10, 10))].picture, PIC_SCUTTLED);
  EXPECT_EQ(refreshedRows, std::vector<int>{NAGATO});

  // The wreck's strip, then the sinking sound after it; the result kept in the log.
  host.runUntilIdle(100);
  const std::vector<std::string> sounds(host.sounds.begin() + static_cast<long>(soundsBefore),
                                        host.sounds.end());
  EXPECT_EQ(sounds, (std::vector<std::string>{"ship2.wav", "ship2.wav", "ship2.wav", "sunk2a.wav"}));
  ASSERT_FALSE(host.animationFrames.empty());
  EXPECT_EQ(host.animationFrames.back().picture, PICTURE_SUNK);
  ASSERT_GT(gs.comMsgCount, 0);
  EXPECT_EQ(gs.comMsgLines[static_cast<std::size_t>(gs.comMsgCount) - 1], "長門   長門 は処分されました");
  EXPECT_EQ(gs.messageBusy, 0);

  // A sunk ship is not scuttled again.
  scuttleShip(gs, host, NAGATO);
  // The number of questions since SetUp is still 3, so the refusal comes before any question is
  // asked.
  EXPECT_EQ(host.choices.size() - choicesBefore, 3u);
  EXPECT_EQ(gs.shipsLeft[0], 1);
}

TEST_F(SmokeScuttleTest, AShipScuttledInPortIsDestroyed) {
  // Only the hex's first layer differs from the sinking case, and the logged line ends in a
  // different verb.
  gs.hexmap[10][10][0] = 7;
  scuttleShip(gs, host, NAGATO);
  ASSERT_GT(gs.comMsgCount, 0);
  EXPECT_EQ(gs.comMsgLines[static_cast<std::size_t>(gs.comMsgCount) - 1], "長門   長門 は破壊されました");
}

TEST_F(SmokeScuttleTest, ScuttlingTheLastShipEndsTheGameAtThePhaseChange) {
  scuttleShip(gs, host, NAGATO);
  scuttleShip(gs, host, MUTSU);
  EXPECT_EQ(gs.shipsLeft[0], 0);
  host.runUntilIdle(100);
  EXPECT_NE(gs.uiMode, UI_NO_GAME);  // the game goes on until the phase ends

  // Ending the phase by hand and running to the next one is what turns a ship count of 0 into the
  // game's end and the annihilation message.
  ASSERT_TRUE(userEndsPhase(gs, host));
  runToNextPhase();
  EXPECT_EQ(gs.uiMode, UI_NO_GAME);
  const bool annihilated = std::any_of(host.messages.begin(), host.messages.end(), [&](const auto& m) {
    return m.text == gs.countryName2[0] + ANNIHILATED_TEXT && m.caption == GAME_END_CAPTION;
  });
  EXPECT_TRUE(annihilated);
}

}  // namespace
