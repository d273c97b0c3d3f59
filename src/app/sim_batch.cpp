// volcane-sim batch: many seeded games of each scenario with the computer on both sides,
// summed up per scenario for the scenario's author.
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/sim_commands.h"
#include "sim/batch.h"

namespace volcane {

namespace {

// Filled by the options of addBatchCommand and read by runBatch; jobs 0 lets jobsOrEveryCore use
// one thread per core.
struct BatchArgs {
  int scenario = 0;  // 0: every scenario of the data
  int games = 20;
  std::uint64_t seed = 1;
  int jobs = 0;
  int turns = 50;
  std::string dataDir, csvFile;
};

// Exits 1 on any set-up failure, on a CSV file it cannot write, or when any scenario had
// unreadable games; otherwise 0.
int runBatch(const BatchArgs& args) {
  BatchOptions options;
  bool owned = false;
  if (!dataDirFor(args.dataDir, &options.dataDir, &owned)) return 1;
  options.scenarios = scenariosToPlay(options.dataDir, args.scenario);
  options.games = args.games;
  options.firstSeed = args.seed;
  options.jobs = jobsOrEveryCore(args.jobs);
  options.turnLimit = args.turns;
  if (options.scenarios.empty()) {
    std::cerr << "volcane-sim: " << options.dataDir.string() << " にシナリオがありません\n";
    return 1;
  }

  const auto start = std::chrono::steady_clock::now();
  const std::vector<GameSummary> games = playBatch(options);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The temporary data directory is removed right after play, since the tallies below work only
  // from the game summaries.
  if (owned) std::filesystem::remove_all(options.dataDir);

  std::string csv = tallyCsvHeader();
  bool allRead = true;
  for (int scenario : options.scenarios) {
    const ScenarioTally t = tallyScenario(scenario, games);
    std::cout << formatTally(t) << "\n";
    csv += tallyCsvLine(t);
    // Any unreadable game in any scenario turns the exit code to 1, though every table is still
    // printed.
    allRead = allRead && t.unreadable == 0;
  }
  std::cout << games.size() << " games on " << options.jobs << " threads in " << seconds << " s\n";
  if (!args.csvFile.empty()) {
    std::ofstream out(args.csvFile, std::ios::binary);
    out << csv;
    // Tested after the write, so a file that failed to open and a failed write are both caught.
    if (!out) {
      std::cerr << "volcane-sim: " << args.csvFile << " に書けません\n";
      return 1;
    }
  }
  return allRead ? 0 : 1;
}

}  // namespace

void addBatchCommand(CLI::App& app, int* exitCode) {
  // Shared so the option bindings and the callback, which runs after this function returns, keep
  // the same arguments alive.
  auto args = std::make_shared<BatchArgs>();
  CLI::App* cmd = app.add_subcommand(
      "batch", "play many seeded games per scenario, the computer on both sides, and sum up the results");
  // The range applies only when the option is given; the default 0 still means every scenario.
  cmd->add_option("--scenario,-s", args->scenario, "scenario number (default: every scenario of the data)")
      ->check(CLI::Range(2, 33));
  cmd->add_option("--games,-n", args->games, "games per scenario")->check(CLI::Range(1, 1000000));
  cmd->add_option("--seed", args->seed, "seed of the first game; game k plays seed + k");
  cmd->add_option("--jobs,-j", args->jobs, "games played at once (default: one per core)")->check(CLI::Range(1, 1024));
  cmd->add_option("--turns", args->turns, "turn limit")->check(CLI::Range(1, 50));
  cmd->add_option("--data", args->dataDir, "directory with the data sets (default: the scenario sources, built afresh)");
  cmd->add_option("--csv", args->csvFile, "also write the tables to this CSV file");
  cmd->callback([args, exitCode] { *exitCode = runBatch(*args); });
}

}  // namespace volcane
