// The computer player on scenario 5 (51 against 51): one run of its phase driver from the
// state a game of seed 1 has reached at the start of a given turn, and one whole game of
// seed 1, computer against computer, to its end.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "files/scenario_build.h"
#include "files/scenario_reader.h"
#include "game/computer_driver.h"
#include "host/headless_host.h"
#include "shell/settings_window.h"
#include "shell/timer_dispatch.h"
#include "sim/headless_game.h"
#include "jutland_game.h"

using namespace volcane;

namespace {

const std::filesystem::path& dataDir() {
  static const std::filesystem::path dir = [] {
    const auto out = std::filesystem::temp_directory_path() / "volcane-bench-computer-jutland";
    std::ostringstream messages;
    buildScenarioSources({bench::jutlandSource()}, out, messages);
    return out;
  }();
  return dir;
}

// Plays seed 1 with the computer on both sides until side `side` of turn `turn` has begun
// its phase; false when the game ended first.
bool playUntil(gameState& gs, HeadlessHost& host, int turn, int side) {
  allocateGameState(gs);
  gs.random.setFixedSeed(1);
  gs.scenarioNo = 5;
  readScenario(gs, dataDir());
  if (gs.answer != YES) return false;
  gs.uiMode = UI_NO_GAME;
  onPlayer1Option(gs, 1);
  onPlayer2Option(gs, 3);
  onDisplayTimeSelected(gs, TIME_HIDDEN);
  onAnimeCheck(gs, false);
  onSoundCheck(gs, false);
  onSettingsOk(gs, host);
  for (long i = 0; i < 5'000'000 && gs.uiMode != UI_NO_GAME; ++i) {
    if (gs.turnNo == turn && gs.phaseSide == side && gs.computerBusy == NO &&
        host.timerRunning(TimerId::ComThinkTimer))
      return true;
    if (!host.fireNext()) break;
  }
  return false;
}

void computerPhase(benchmark::State& state) {
  installComputerPlayer();
  const int turn = static_cast<int>(state.range(0));
  auto start = std::make_unique<gameState>();
  HeadlessHost host;
  TimerDispatch dispatch(*start, &host);
  host.setHandlers(&dispatch);
  if (!playUntil(*start, host, turn, 0)) {
    state.SkipWithError("the game ended before that turn");
    return;
  }
  auto gs = std::make_unique<gameState>();
  HeadlessHost quiet;
  long events = 0;
  for (auto _ : state) {
    state.PauseTiming();
    *gs = *start;
    const int before = gs->eventCount;
    state.ResumeTiming();
    runComputerPhase(*gs, quiet);
    events += gs->eventCount - before;
  }
  state.counters["events/phase"] =
      benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(computerPhase)->Arg(0)->Arg(3)->Arg(8)->Arg(20)->Unit(benchmark::kMicrosecond);

void wholeGameSeed1(benchmark::State& state) {
  HeadlessGameOptions options;
  options.dataDir = dataDir();
  options.scenario = 5;
  options.seed = 1;
  HeadlessGameResult last;
  for (auto _ : state) {
    last = playHeadlessGame(options);
    if (!last.loaded) state.SkipWithError("scenario 5 could not be read");
  }
  state.counters["phases"] = last.phases;
  state.counters["events"] = last.eventCount;
}
BENCHMARK(wholeGameSeed1)->Unit(benchmark::kMillisecond);

}  // namespace
