/*
 * Tests the batch layer that plays many seeded games and sums up their results. Hand-made
 * GameSummary lists check how tallyScenario counts ends, wins and means for one scenario, and how
 * formatTally and the CSV functions print that tally. runInParallel is checked to run each index
 * once and to start nothing after an index fails. The BatchGames fixture builds the repository's
 * scenario sources once per suite into a per-process temporary folder. playBatch and runSoak then
 * play real games from that folder, and their results must not depend on the number of worker
 * threads.
 */
#include "sim/batch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <sstream>
#include <unistd.h>
#include <vector>

#include "files/scenario_build.h"
#include "sim/soak.h"

namespace volcane {
namespace {

// Every summary built here is marked loaded, so only a default-constructed GameSummary stands for
// a game that could not read its scenario. The second side name holds a comma so the CSV quoting
// gets exercised.
GameSummary game(int scenario, std::uint64_t seed, GameEnd end, int winner, int turns, std::array<int, 2> sunk,
                 std::array<int, 2> tonnage, int shots) {
  GameSummary g;
  g.scenario = scenario;
  g.seed = seed;
  g.loaded = true;
  g.end = end;
  g.winner = winner;
  g.turns = turns;
  g.sideNames = {"英国", "ドイツ, 帝国"};
  g.shipsSunk = sunk;
  g.tonnageSunk = tonnage;
  g.shots = shots;
  return g;
}

TEST(BatchTally, CountsEndsWinsAndMeansOfOneScenario) {
  std::vector<GameSummary> games = {
      game(5, 10, GameEnd::Victory, 0, 20, {1, 3}, {20, 60}, 40),
      game(5, 11, GameEnd::Annihilation, 1, 12, {4, 0}, {80, 0}, 30),
      game(5, 12, GameEnd::Draw, -1, 50, {0, 0}, {0, 0}, 0),
      game(5, 13, GameEnd::TurnLimit, -1, 50, {2, 2}, {10, 10}, 10),
      game(5, 14, GameEnd::Unfinished, -1, 8, {0, 0}, {0, 0}, 0),
      game(3, 10, GameEnd::Victory, 1, 5, {9, 9}, {90, 90}, 99),  // another scenario
  };
  // Left unloaded, this game counts as unreadable rather than among the 5 games, yet its seed 15
  // still becomes lastSeed.
  GameSummary unread;
  unread.scenario = 5;
  unread.seed = 15;
  games.push_back(unread);

  // Means divide by the 5 loaded games of scenario 5: turns (20+12+50+50+8)/5 = 28, side 0 ships
  // sunk (1+4+0+2+0)/5 = 1.4, side 1 tonnage (60+0+0+10+0)/5 = 14. The scenario 3 game is ignored,
  // and the draw and the unfinished game are the two that fired no shots.
  const ScenarioTally t = tallyScenario(5, games);
  EXPECT_EQ(t.games, 5);
  EXPECT_EQ(t.unreadable, 1);
  EXPECT_EQ(t.wins, (std::array<int, 2>{1, 1}));
  EXPECT_EQ(t.annihilated, (std::array<int, 2>{1, 0}));  // side 0 lost its last ship
  EXPECT_EQ(t.draws, 1);
  EXPECT_EQ(t.turnLimit, 1);
  EXPECT_EQ(t.unfinished, 1);
  EXPECT_DOUBLE_EQ(t.mean(t.turns), 28.0);
  EXPECT_DOUBLE_EQ(t.mean(t.shipsSunk[0]), 1.4);
  EXPECT_DOUBLE_EQ(t.mean(t.tonnageSunk[1]), 14.0);
  EXPECT_EQ(t.gamesWithoutShots, 2);
  EXPECT_EQ(t.firstSeed, 10u);
  EXPECT_EQ(t.lastSeed, 15u);

  const std::string text = formatTally(t);
  EXPECT_NE(text.find("scenario 5: 5 games, seeds 10..15"), std::string::npos) << text;
  EXPECT_NE(text.find("side 1 = ドイツ, 帝国"), std::string::npos) << text;
  EXPECT_NE(text.find("draws 1, turn-limit ends 1, unfinished 1"), std::string::npos) << text;
  EXPECT_NE(text.find("1 games could not read the scenario"), std::string::npos) << text;

  // The CSV has the header's number of fields; a name with a comma is quoted.
  const std::string header = tallyCsvHeader(), line = tallyCsvLine(t);
  EXPECT_EQ(line.rfind("5,5,10,15,英国,\"ドイツ, 帝国\",1,1,1,0,1,1,1,1,28.00,1.40,1.00,", 0), 0u) << line;
  // Counts fields as one more than the commas outside double quotes, so the quoted side name with
  // its comma adds no field.
  auto fields = [](const std::string& s) {
    int n = 1;
    bool quoted = false;
    for (char c : s) {
      if (c == '"') quoted = !quoted;
      if (c == ',' && !quoted) ++n;
    }
    return n;
  };
  EXPECT_EQ(fields(line), fields(header));
}

TEST(BatchTally, NoGamesGiveNoDivision) {
  // With no games, mean returns 0 instead of dividing by zero, and the CSV prints that as 0.00.
  const ScenarioTally t = tallyScenario(4, {});
  EXPECT_EQ(t.games, 0);
  EXPECT_DOUBLE_EQ(t.mean(t.turns), 0.0);
  EXPECT_NE(tallyCsvLine(t).find(",0.00,"), std::string::npos);
}

TEST(RunInParallel, EveryIndexOnceAndNoneStartedAfterAFailure) {
  // Atomic counters, because up to 3 workers increment them at once; an index run twice or skipped
  // would leave a count other than 1.
  std::vector<std::atomic<int>> calls(200);
  EXPECT_TRUE(runInParallel(200, 3, [&](int i) {
    ++calls[static_cast<std::size_t>(i)];
    return true;
  }));
  for (const auto& c : calls) EXPECT_EQ(c.load(), 1);

  int started = 0;
  // With one job the indexes run in order; index 3 returns false, so exactly indexes 0 to 3 start
  // and the whole run reports false.
  EXPECT_FALSE(runInParallel(10, 1, [&](int i) {
    ++started;
    return i != 3;
  }));
  EXPECT_EQ(started, 4);
}

// Real games of the repository's scenarios, built once into a scratch folder.
class BatchGames : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The path is static and heap-allocated so the scenarios are built once for the whole suite;
    // the process id keeps concurrent test runs apart. The ASSERT ends setup if any source fails
    // to build and prints the builder's messages.
    dataDir = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                        ("volcane-batch-" + std::to_string(::getpid())));
    std::ostringstream messages;
    const auto sources = scenarioSourcesIn(std::filesystem::path(VOLCANE_SOURCE_DIR) / "data" / "scenarios");
    ASSERT_TRUE(buildScenarioSources(sources, *dataDir, messages)) << messages.str();
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing during teardown.
    std::filesystem::remove_all(*dataDir, ec);
    delete dataDir;
  }
  static std::filesystem::path* dataDir;
};
std::filesystem::path* BatchGames::dataDir = nullptr;

TEST_F(BatchGames, TheSameTableOnOneThreadAndOnTwo) {
  BatchOptions options;
  options.dataDir = *dataDir;
  options.scenarios = {2, 4};
  options.games = 3;
  options.firstSeed = 7;
  options.turnLimit = 4;
  options.jobs = 1;
  // Two scenarios of 3 games each give 6 summaries, ordered by scenario and then by seed 7, 8, 9.
  // Equality with the two-job run shows that order and outcome depend only on scenario and seed.
  // The turn limit of 4 means no game is left unfinished.
  const std::vector<GameSummary> one = playBatch(options);
  options.jobs = 2;
  const std::vector<GameSummary> two = playBatch(options);
  ASSERT_EQ(one.size(), 6u);
  EXPECT_EQ(one, two);
  for (std::size_t i = 0; i < one.size(); ++i) {
    EXPECT_EQ(one[i].scenario, i < 3 ? 2 : 4);
    EXPECT_EQ(one[i].seed, 7 + i % 3);
    EXPECT_TRUE(one[i].loaded);
    EXPECT_NE(one[i].end, GameEnd::Unfinished);
    EXPECT_LE(one[i].turns, 4);
    EXPECT_FALSE(one[i].sideNames[0].empty());
  }
}

TEST_F(BatchGames, SoakKeepsTheInvariantsAndStopsAtTheFirstBrokenGame) {
  SoakOptions options;
  options.dataDir = *dataDir;
  options.scenarios = {2, 3, 4, 5, 6};
  options.games = 5;
  options.turnLimit = 3;
  options.jobs = 2;
  const SoakResult sound = runSoak(options);
  // The message after << is only evaluated when the expectation fails, which is exactly when
  // failure holds a value. Five scenarios with games = 5 give 5 games in all, with at least 30
  // phase checks between them.
  EXPECT_FALSE(sound.failure) << sound.failure->broken.front();
  EXPECT_EQ(sound.games, 5);
  EXPECT_EQ(sound.unreadable, 0);
  EXPECT_GE(sound.phasesChecked, 5 * 6);

  // A check that finds scenario 3 broken in turn 1's second phase: games 1 (seed 1) and 3
  // (seed 2) play it; game 1 is reported whichever finishes first.
  options.scenarios = {2, 3};
  options.games = 4;
  // Games cycle through the scenario list, and the seed rises after each full cycle: game 0 is
  // scenario 2 seed 1, game 1 scenario 3 seed 1, game 2 scenario 2 seed 2, game 3 scenario 3 seed
  // 2. Both scenario 3 games break, and the lowest-numbered one is the one reported.
  const SoakResult r = runSoak(options, [](const gameState& gs) {
    if (gs.scenarioNo == 3 && gs.phaseNo() == 3) return std::vector<std::string>{"broken here"};
    return std::vector<std::string>{};
  });
  ASSERT_TRUE(r.failure);
  EXPECT_EQ(r.failure->game, 1);
  EXPECT_EQ(r.failure->scenario, 3);
  EXPECT_EQ(r.failure->seed, 1u);
  EXPECT_EQ(r.failure->turn, 1);
  EXPECT_EQ(r.failure->side, 1);
  EXPECT_EQ(r.failure->broken, std::vector<std::string>{"broken here"});
  // replayCommand rebuilds the command line that plays the broken game alone from its scenario and
  // seed.
  EXPECT_EQ(replayCommand(*r.failure), "volcane-sim play --scenario 3 --seed 1");
}

}  // namespace
}  // namespace volcane
