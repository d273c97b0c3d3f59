/*
 * Builds every scenario source found under data/scenarios once per suite into a scratch directory,
 * then plays whole games without windows through playHeadlessGame. One test checks that the
 * per-phase reports agree with the final result and that the same seed plays the same game again.
 * The other checks that a turn limit stops a game and that a scenario with no data fails to load.
 */
#include "sim/headless_game.h"

#include <filesystem>
#include <sstream>

#include "files/scenario_build.h"
#include "gameflow_fixture.h"

namespace volcane::gameflowtest {
namespace {

class HeadlessGameTest : public ::testing::Test {
 protected:
  // Built once and shared by every test; the heap path is deleted in TearDownTestSuite after the
  // directory is removed.
  static void SetUpTestSuite() {
    dataDir = new std::filesystem::path(scratchDir("headless"));
    std::ostringstream messages;
    const auto sources = scenarioSourcesIn(std::filesystem::path(VOLCANE_SOURCE_DIR) / "data" / "scenarios");
    ASSERT_FALSE(sources.empty());
    ASSERT_TRUE(buildScenarioSources(sources, *dataDir, messages)) << messages.str();
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    std::filesystem::remove_all(*dataDir, ec);
    delete dataDir;
  }
  static std::filesystem::path* dataDir;
};
std::filesystem::path* HeadlessGameTest::dataDir = nullptr;

TEST_F(HeadlessGameTest, ScenarioTwoPlaysToItsEndDeterministically) {
  HeadlessGameOptions options;
  options.dataDir = *dataDir;
  options.scenario = 2;
  options.seed = 42;
  std::vector<PhaseReport> phases;
  const HeadlessGameResult result =
      playHeadlessGame(options, [&](const PhaseReport& p) { phases.push_back(p); });
  ASSERT_TRUE(result.loaded);
  ASSERT_TRUE(result.finished);
  ASSERT_FALSE(result.endMessages.empty());
  EXPECT_FALSE(result.victoryText.empty());
  EXPECT_NE(result.recordText.find("撃沈"), std::string::npos);  // the results table
  // Every phase is reported once, in order, the last one too.
  ASSERT_EQ(phases.size(), static_cast<std::size_t>(result.phases));
  // A phase's number is turn * 2 + side, so turn 3, side 1 is phase 7; the last report must be the
  // phase in which the game ended.
  EXPECT_EQ(phases.back().turn * 2 + phases.back().side, result.turn * 2 + result.side);
  int shots = 0, sunk = 0;
  for (std::size_t i = 0; i < phases.size(); ++i) {
    // Reports come for phases 0, 1, 2 and so on, with none skipped or repeated.
    EXPECT_EQ(phases[i].turn * 2 + phases[i].side, static_cast<int>(i));
    EXPECT_LE(phases[i].hits, phases[i].shots);
    shots += phases[i].shots;
    sunk += phases[i].sunk;
    if (i > 0) {
      // The event count rises strictly from phase to phase, since every phase logs its own
      // records.
      EXPECT_GT(phases[i].eventCount, phases[i - 1].eventCount);
      // The weather moves by at most one step between phases.
      EXPECT_LE(std::abs(phases[i].weather - phases[i - 1].weather), 1);
    }
  }
  // The computer fights, and the ships sunk phase by phase are the ships lost.
  EXPECT_GT(shots, 0);
  // Ships sunk, summed over the phases, equal the ships at the first phase minus the ships left at
  // the end.
  EXPECT_EQ(sunk, phases[0].shipsLeft[0] + phases[0].shipsLeft[1] - result.shipsLeft[0] - result.shipsLeft[1]);
  if (phases.size() > 1) {
    EXPECT_EQ(phases[1].weather, 1);  // the first turn is clear
  }

  // Same options and seed, so the second run must match the first phase for phase in weather,
  // shots, hits and sinkings.
  std::vector<PhaseReport> again;
  playHeadlessGame(options, [&](const PhaseReport& p) { again.push_back(p); });
  ASSERT_EQ(again.size(), phases.size());
  for (std::size_t i = 0; i < phases.size(); ++i) {
    EXPECT_EQ(again[i].weather, phases[i].weather);
    EXPECT_EQ(again[i].shots, phases[i].shots);
    EXPECT_EQ(again[i].hits, phases[i].hits);
    EXPECT_EQ(again[i].sunk, phases[i].sunk);
  }
}

TEST_F(HeadlessGameTest, TurnLimitAndMissingScenario) {
  HeadlessGameOptions options;
  options.dataDir = *dataDir;
  options.scenario = 3;
  options.turnLimit = 3;
  const HeadlessGameResult result = playHeadlessGame(options);
  ASSERT_TRUE(result.finished);
  // A limit of 3 turns plays turns 0 to 2, two phases each: 6 phases, ending in turn 2.
  EXPECT_EQ(result.turn, 2);
  EXPECT_EQ(result.phases, 6);

  // No data was built for number 35, so the game never loads.
  options.scenario = 35;
  EXPECT_FALSE(playHeadlessGame(options).loaded);
}

}  // namespace
}  // namespace volcane::gameflowtest
