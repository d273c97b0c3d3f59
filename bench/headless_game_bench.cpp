// A whole 51 against 51 game of scenario 5, computer against computer, headless, to the turn
// limit: with the computer's decisions, and with only the phase cycle and its search, the
// yardstick for what the decisions cost.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "files/scenario_build.h"
#include "flow/headless_game.h"
#include "jutland_game.h"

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
  HeadlessGameResult last;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    options.seed = seed++;
    last = playHeadlessGame(options);
    if (!last.loaded) state.SkipWithError("scenario 5 could not be read");
  }
  state.counters["phases"] = last.phases;
  state.counters["events"] = last.eventCount;
}

BENCHMARK_CAPTURE(headlessGame, decisions, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(headlessGame, cycle_only, false)->Unit(benchmark::kMillisecond);

}  // namespace
