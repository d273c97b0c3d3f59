// volcane-sim soak: many seeded computer-played games with the game's invariants checked
// after every phase, stopping at the first broken one.
#include <chrono>
#include <cstdint>
#include <iostream>
#include <memory>

#include "app/sim_commands.h"
#include "sim/soak.h"

namespace volcane {

namespace {

// roundTripEvery stays 0 unless --round-trip-every is given, since that option accepts only 1 and
// above.
struct SoakArgs {
  int scenario = 0;  // 0: every scenario of the data, in turn
  int games = 100;
  std::uint64_t seed = 1;
  int jobs = 0;
  int turns = 50;
  int roundTripEvery = 0;
  std::string dataDir;
};

// Exits 2 on a broken invariant, 1 on set-up failure or any unreadable or unfinished game, and 0
// otherwise.
int runSoakCommand(const SoakArgs& args) {
  SoakOptions options;
  bool owned = false;
  if (!dataDirFor(args.dataDir, &options.dataDir, &owned)) return 1;
  options.scenarios = scenariosToPlay(options.dataDir, args.scenario);
  options.games = args.games;
  options.firstSeed = args.seed;
  options.jobs = jobsOrEveryCore(args.jobs);
  options.turnLimit = args.turns;
  options.roundTripEvery = args.roundTripEvery;
  if (options.scenarios.empty()) {
    std::cerr << "volcane-sim: " << options.dataDir.string() << " にシナリオがありません\n";
    return 1;
  }

  const auto start = std::chrono::steady_clock::now();
  const SoakResult r = runSoak(options);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Removed before the report; the result holds everything printed below.
  if (owned) std::filesystem::remove_all(options.dataDir);

  if (r.failure) {
    const SoakFailure& f = *r.failure;
    std::cout << "broken invariant in scenario " << f.scenario << ", seed " << f.seed << ", turn " << f.turn
              << ", phase of side " << f.side << (f.gameOver ? " (after the game's end)" : "") << ":\n";
    for (const std::string& line : f.broken) std::cout << "  " << line << "\n";
    // --turns is added only when it differs from the default of 50, and --data only when one was
    // given, so the printed command replays the same game; without --data the replay builds the
    // sources afresh.
    std::string replay = replayCommand(f);
    if (args.turns != 50) replay += " --turns " + std::to_string(args.turns);
    if (!args.dataDir.empty()) replay += " --data " + args.dataDir;
    std::cout << "replay: " << replay << "\n";
  }
  std::cout << "games " << r.games << ", phases checked " << r.phasesChecked << ", time " << seconds << " s";
  // These counters are printed only when nonzero.
  if (r.unreadable > 0) std::cout << ", unreadable " << r.unreadable;
  if (r.unfinished > 0) std::cout << ", unfinished " << r.unfinished;
  if (r.roundTrips > 0) std::cout << ", save round trips " << r.roundTrips;
  std::cout << "\n";
  return r.failure ? 2 : (r.unreadable > 0 || r.unfinished > 0 ? 1 : 0);
}

}  // namespace

void addSoakCommand(CLI::App& app, int* exitCode) {
  // Shared so the option bindings and the later callback use the same arguments.
  auto args = std::make_shared<SoakArgs>();
  CLI::App* cmd = app.add_subcommand(
      "soak", "play many seeded games and check the game's invariants after every phase");
  // A total over all scenarios, which take turns, not a count per scenario as in batch.
  cmd->add_option("--games,-n", args->games, "games in all, the scenarios in turn")->check(CLI::Range(1, 10000000));
  cmd->add_option("--scenario,-s", args->scenario, "scenario number (default: every scenario of the data)")
      ->check(CLI::Range(2, 33));
  cmd->add_option("--seed", args->seed, "seed of each scenario's first game; its k-th game plays seed + k");
  cmd->add_option("--jobs,-j", args->jobs, "games played at once (default: one per core)")->check(CLI::Range(1, 1024));
  cmd->add_option("--turns", args->turns, "turn limit")->check(CLI::Range(1, 50));
  cmd->add_option("--round-trip-every", args->roundTripEvery,
                  "play every K-th game once more, saved, loaded into a fresh state and saved again at a phase "
                  "drawn from its seed; both slots must be the same bytes and the game must end as before")
      ->type_name("K")
      ->check(CLI::Range(1, 10000000));
  cmd->add_option("--data", args->dataDir, "directory with the data sets (default: the scenario sources, built afresh)");
  cmd->callback([args, exitCode] { *exitCode = runSoakCommand(*args); });
}

}  // namespace volcane
