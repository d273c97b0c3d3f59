// A whole 51 against 51 game of scenario 5, computer against computer, headless, to the turn
// limit: with the computer's decisions, and with only the phase cycle and its search, the
// yardstick for what the decisions cost.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "files/scenario_build.h"
#include "flow/headless_game.h"
#include "jutland_game.h"
#include "paired.h"

using namespace volcane;

namespace {

const std::filesystem::path& jutlandDataDir() {
  static const std::filesystem::path dir = [] {
    const auto out = std::filesystem::temp_directory_path() / "volcane-bench-headless-jutland";
    std::ostringstream messages;
    buildScenarioSources({bench::jutlandSource()}, out, messages);
    return out;
  }();
  return dir;
}

void headlessGame(benchmark::State& state, bool decisions) {
  HeadlessGameOptions options;
  options.dataDir = jutlandDataDir();
  options.scenario = 5;
  options.computerDecisions = decisions;
  // Every iteration plays the same eight games, seeds 1 to 8, so both figures stand for the
  // same games whatever number of iterations a run takes (some seeds play longer than
  // others); the time shown is that of all eight.
  constexpr int GAMES = 8;
  long phases = 0;
  for (auto _ : state) {
    for (int game = 0; game < GAMES; ++game) {
      options.seed = static_cast<std::uint64_t>(1 + game);
      const HeadlessGameResult result = playHeadlessGame(options);
      if (!result.loaded) state.SkipWithError("scenario 5 could not be read");
      phases += result.phases;
    }
  }
  state.counters["phases"] = benchmark::Counter(static_cast<double>(phases) / GAMES,
                                                benchmark::Counter::kAvgIterations);
}

BENCHMARK_CAPTURE(headlessGame, decisions, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(headlessGame, cycle_only, false)->Unit(benchmark::kMillisecond);

// The figure of the performance table (see paired.h): the eight games with the computer's
// decisions, then the same eight without, again and again, in the thread's processor time.
// The counters are per game.
void pairedHeadlessGames(benchmark::State& state) {
  HeadlessGameOptions options;
  options.dataDir = jutlandDataDir();
  options.scenario = 5;
  constexpr int GAMES = 8;
  const auto eightGames = [&](bool decisions) {
    options.computerDecisions = decisions;
    for (int game = 0; game < GAMES; ++game) {
      options.seed = static_cast<std::uint64_t>(1 + game);
      if (!playHeadlessGame(options).loaded) state.SkipWithError("scenario 5 could not be read");
    }
  };
  bench::timePairs(state, 1, bench::PairClock::ThreadCpu, [&] { eightGames(true); },
                   [&] { eightGames(false); });
  state.counters["figure"] = state.counters["figure"] / GAMES;
  state.counters["reference"] = state.counters["reference"] / GAMES;
}
BENCHMARK(pairedHeadlessGames)->Unit(benchmark::kMillisecond);

}  // namespace
