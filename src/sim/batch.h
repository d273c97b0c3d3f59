// Many computer-played games at once, for scenario authors balancing a scenario and for the
// soak that checks the game's invariants over long runs.
//
// Each game has its own state, host and random source, seeded from its number alone, so a
// game plays the same on any thread and a batch gives the same table whatever the number of
// threads. The rules share no mutable state between games; the hooks the computer player
// installs are installed once before the first thread starts.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "sim/headless_game.h"

namespace volcane {

// Runs work(0) .. work(count - 1) on `jobs` threads (0: one per core), each index once. Once
// a call answers false no further index is started; the ones running finish. Returns true
// when every call answered true.
bool runInParallel(int count, int jobs, const std::function<bool(int index)>& work);

// One game of a batch as the table counts it.
struct GameSummary {
  int scenario = 0;
  std::uint64_t seed = 0;
  bool loaded = false;
  GameEnd end = GameEnd::Unfinished;
  int winner = -1;
  int turns = 0;  // turns begun
  std::array<std::string, 2> sideNames;
  std::array<int, 2> shipsSunk{};
  std::array<int, 2> tonnageSunk{};
  int shots = 0;
  bool operator==(const GameSummary&) const = default;
};
GameSummary summariseGame(int scenario, std::uint64_t seed, const HeadlessGameResult& result);

// The games of one scenario summed up.
struct ScenarioTally {
  int scenario = 0;
  std::array<std::string, 2> sideNames;
  int games = 0;          // games played (read and run)
  int unreadable = 0;     // games whose scenario could not be read
  std::array<int, 2> wins{};          // by victory condition or annihilation
  std::array<int, 2> annihilated{};   // games in which the side lost its last ship
  int draws = 0, turnLimit = 0, unfinished = 0;
  long turns = 0;                     // summed over the games
  std::array<long, 2> shipsSunk{};    // ships of the side sunk, summed over the games
  std::array<long, 2> tonnageSunk{};
  long shots = 0;
  int gamesWithoutShots = 0;
  std::uint64_t firstSeed = 0, lastSeed = 0;

  double mean(long total) const { return games > 0 ? static_cast<double>(total) / games : 0.0; }
};
// The tally of the games of `scenario` among `games` (others are left out).
ScenarioTally tallyScenario(int scenario, const std::vector<GameSummary>& games);

// The tally as a block of text for the terminal, and as CSV (a header, then one line per
// scenario; counts of games, then the turns, losses and attacks as means per game).
std::string formatTally(const ScenarioTally& t);
std::string tallyCsvHeader();
std::string tallyCsvLine(const ScenarioTally& t);

struct BatchOptions {
  std::filesystem::path dataDir;
  std::vector<int> scenarios;
  int games = 1;              // per scenario
  std::uint64_t firstSeed = 1;
  int jobs = 0;               // threads; 0: one per core
  int turnLimit = 50;
};
// Plays games seeds firstSeed .. firstSeed + games - 1 of every scenario, scenario by
// scenario in the order given. The summaries are in that order whatever the threads.
std::vector<GameSummary> playBatch(const BatchOptions& options);

}  // namespace volcane
