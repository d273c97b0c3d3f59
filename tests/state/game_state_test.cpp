/*
 * Tests the gameState tables and the helpers around them. allocateGameState clears or reshapes
 * every table to its fixed size but leaves scalar settings as they were, and the tables' sizeof
 * values must match the shapes of the data files. The other tests cover the growing event log,
 * growth of the fleet table, phase numbering, the startup values and the repeatable random source.
 */
#include <gtest/gtest.h>

#include <memory>

#include "shell/startup.h"
#include "state/game_state.h"

using namespace volcane;

namespace {
// A gameState on the heap with its tables allocated.
std::unique_ptr<gameState> fresh() {
  auto gs = std::make_unique<gameState>();
  allocateGameState(*gs);
  return gs;
}
}  // namespace

TEST(GameState, AllocateEmptiesTablesAndKeepsScalars) {
  auto gs = fresh();
  gs->up[7][101] = 50;
  // 60 rows is past FLEET_PARAMS, so the second allocation must shrink the table back.
  gs->fp.resize(60);
  gs->fp[55][3] = 9;
  gs->hexmap[53][51][1] = 7;
  gs->unitName[5] = "大和";
  gs->victoryScript[0] = "START_C0";
  gs->comMsgLines.resize(41);
  gs->comMsgCount = 30;
  gs->unitNews[9][51][1] = 4;
  gs->windowLeft[9][1] = 100000;
  gs->contactLists[8][2][2807] = 3;
  gs->displayQueue.push_back({"a", "b"});
  gs->turnNo = 7;
  gs->viewCols = 26;
  gs->scenarioNo = 5;

  // Calling allocateGameState a second time on a used state is what a new game relies on; every
  // table must come back empty.
  allocateGameState(*gs);

  EXPECT_EQ(gs->up[7][101], 0);
  EXPECT_EQ(gs->fp.size(), static_cast<size_t>(FLEET_PARAMS));
  EXPECT_EQ(gs->hexmap[53][51][1], 0);
  ASSERT_EQ(gs->unitName.size(), static_cast<size_t>(UNIT_SLOTS));
  EXPECT_EQ(gs->unitName[5], "");
  ASSERT_EQ(gs->victoryScript.size(), static_cast<size_t>(MAX_SCRIPT_LINES));
  EXPECT_EQ(gs->victoryScript[0], "");
  EXPECT_EQ(gs->comMsgLines.size(), static_cast<size_t>(COM_MSG_START));
  EXPECT_EQ(gs->comMsgCount, 0);
  EXPECT_EQ(gs->unitNews[9][51][1], 0);
  EXPECT_EQ(gs->windowLeft[9][1], 0);
  EXPECT_EQ(gs->contactLists[8][2][2807], 0);
  EXPECT_TRUE(gs->displayQueue.empty());
  // Scalars are left alone.
  EXPECT_EQ(gs->turnNo, 7);
  EXPECT_EQ(gs->viewCols, 26);
  EXPECT_EQ(gs->scenarioNo, 5);
}

TEST(GameState, TablesHaveTheFileShapes) {
  // sizeof does not evaluate its operand, so a null pointer is enough to name the members.
  gameState* gs = nullptr;
  // 100 × 103 values of 2 bytes each.
  EXPECT_EQ(sizeof(gs->up), 100u * 103u * 2u);
  EXPECT_EQ(sizeof(gs->hexmap), 54u * 52u * 2u * 2u);  // the 11232 bytes of a saved view layer
  // 5616 = 54 × 52 × 2, one 2-byte value per hex.
  EXPECT_EQ(sizeof(gs->umap), 5616u);
  EXPECT_EQ(sizeof(gs->firepx), 51000u);
  EXPECT_EQ(sizeof(gs->fireunit), 102000u);
  EXPECT_EQ(sizeof(gs->firect), 400u);
  EXPECT_EQ(sizeof(gs->unitNews), 2080u);
  EXPECT_EQ(sizeof(gs->windowLeft[0][0]), 4u);
}

TEST(GameState, EventLogGrowsWithoutLimitAndRestartsAtCountZero) {
  auto gs = fresh();
  // The value is masked with 0x7fff to fit an i16. The last entry is 99999 & 0x7fff = 1695.
  for (int i = 0; i < 100000; ++i) logEvent(*gs, 9, i & 0x7fff, 0, 0);
  EXPECT_EQ(gs->eventCount, 100000);
  EXPECT_EQ(gs->eventLog.back(), (EventRecord{9, static_cast<i16>(99999 & 0x7fff), 0, 0}));

  // A new game sets the count to 0: the log is written over from the start.
  gs->eventCount = 0;
  logEvent(*gs, 16, 0, 1, 0);
  EXPECT_EQ(gs->eventCount, 1);
  ASSERT_EQ(gs->eventLog.size(), 1u);
  EXPECT_EQ(gs->eventLog[0], (EventRecord{16, 0, 1, 0}));
}

TEST(GameState, FleetTableGrowsKeepingContents) {
  auto gs = fresh();
  gs->fp[49][101] = 6;
  // Growing to 60 keeps existing rows and fills the new ones with zeros; a smaller request leaves
  // the size alone.
  ensureFleetParams(*gs, 60);
  ASSERT_EQ(gs->fp.size(), 60u);
  EXPECT_EQ(gs->fp[49][101], 6);
  EXPECT_EQ(gs->fp[59][0], 0);
  ensureFleetParams(*gs, 40);  // never shrinks
  EXPECT_EQ(gs->fp.size(), 60u);
}

TEST(GameState, PhaseNumberOrdersPhases) {
  auto gs = fresh();
  gs->turnNo = 9;
  gs->phaseSide = 1;
  // Turn 9 with side 1 gives 19.
  EXPECT_EQ(gs->phaseNo(), 19);
}

TEST(GameState, StartupValues) {
  auto gs = std::make_unique<gameState>();
  // These fields are set beforehand to show that the startup calls overwrite them.
  gs->scrollStepY = 2;
  gs->hoverUnit = 3;
  gs->randomBias = 0.1f;
  // The order matters: constants first, then the table allocation, then the scalars.
  setStartupConstants(*gs);
  allocateGameState(*gs);
  setStartupScalars(*gs);
  EXPECT_EQ(gs->scrollStepX, 8);
  EXPECT_EQ(gs->scrollStepY, 8);
  EXPECT_EQ(gs->scenarioNo, 2);
  EXPECT_EQ(gs->MAX_TURNS, 50);
  EXPECT_EQ(gs->hoverUnit, 255);
  EXPECT_EQ(gs->torpedoRange, 1);
  EXPECT_EQ(gs->searchOn, -1);
  EXPECT_EQ(gs->displayWait, 500);
  EXPECT_EQ(gs->viewCols, 16);
  EXPECT_EQ(gs->viewRows, 14);
  EXPECT_FLOAT_EQ(gs->randomBias, 0.7f);
}

TEST(RandomSource, FixedSeedReplaysAndDrawsStayInRange) {
  RandomSource a, b;
  a.setFixedSeed(42);
  b.setFixedSeed(42);
  for (int i = 0; i < 1000; ++i) {
    const float x = a.draw();
    ASSERT_GE(x, 0.0f);
    ASSERT_LT(x, 1.0f);
    ASSERT_EQ(x, b.draw());
  }
  // Reseeding (as every phase start does) stays deterministic but moves on.
  a.reseed();
  b.reseed();
  const float afterReseed = a.draw();
  EXPECT_EQ(afterReseed, b.draw());
  RandomSource c;
  c.setFixedSeed(42);
  EXPECT_NE(afterReseed, c.draw());
}
