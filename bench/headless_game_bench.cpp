// A whole 51 against 51 game of scenario 5, computer against computer, headless, to the turn
// limit: with the computer's decisions, and with only the phase cycle and its search, the
// yardstick for what the decisions cost.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "files/scenario_build.h"
#include "sim/headless_game.h"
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

// The figure of the performance table (see paired.h): the eight games, each played with the
// computer's decisions and at once without them, in the thread's processor time; a round of
// eight such pairs gives one ratio of the sums. A game lasts some 40 ms, so both of a pair
// meet the same spell of the machine. The counters are per game.
void pairedHeadlessGames(benchmark::State& state) {
  HeadlessGameOptions options;
  options.dataDir = jutlandDataDir();
  options.scenario = 5;
  constexpr int GAMES = 8;
  const auto play = [&](int game, bool decisions) {
    options.computerDecisions = decisions;
    options.seed = static_cast<std::uint64_t>(1 + game);
    const double start = bench::nowMicroseconds(bench::PairClock::ThreadCpu);
    if (!playHeadlessGame(options).loaded) state.SkipWithError("scenario 5 could not be read");
    return bench::nowMicroseconds(bench::PairClock::ThreadCpu) - start;
  };
  std::vector<double> withTimes, withoutTimes, ratios;
  for (auto _ : state) {
    double with = 0, without = 0;
    for (int game = 0; game < GAMES; ++game) {
      with += play(game, true);
      without += play(game, false);
    }
    withTimes.push_back(with / GAMES);
    withoutTimes.push_back(without / GAMES);
    if (without > 0) ratios.push_back(with / without);
  }
  state.counters["figure"] = bench::medianOf(withTimes);
  state.counters["reference"] = bench::medianOf(withoutTimes);
  state.counters["ratio"] = bench::medianOf(ratios);
  state.counters["pairs"] = static_cast<double>(ratios.size());
}
BENCHMARK(pairedHeadlessGames)->Unit(benchmark::kMillisecond);

}  // namespace
