/*
 * Plays many headless games across threads and turns their results into per-scenario tables.
 * playBatch maps each game index to a scenario and a seed and hands the indices to runInParallel.
 * Each summary is stored at its own index, so the order of the summaries does not depend on the
 * threads. tallyScenario then folds the summaries of one scenario into counts and sums.
 * formatTally prints a tally as a block of text for the terminal, and tallyCsvLine prints it as
 * one CSV row under tallyCsvHeader.
 */
#include "sim/batch.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

#include "game/computer_driver.h"

namespace volcane {

bool runInParallel(int count, int jobs, const std::function<bool(int index)>& work) {
  if (count <= 0) return true;
  // hardware_concurrency may answer 0, so the max keeps at least one job.
  if (jobs <= 0) jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // There are never more jobs than indices: count 3 with jobs 8 gives 3 threads in all.
  jobs = std::min(jobs, count);
  std::atomic<int> next{0};
  std::atomic<bool> allTrue{true};
  // Each worker claims the next index with fetch_add, so no index runs twice. allTrue is read
  // before each claim, so after a false answer no new index starts, while the calls already
  // running finish.
  auto worker = [&] {
    while (allTrue.load()) {
      const int i = next.fetch_add(1);
      if (i >= count) return;
      if (!work(i)) allTrue.store(false);
    }
  };
  std::vector<std::thread> threads;
  // The caller is one of the jobs, so only jobs - 1 threads are made. jobs is at least 1 here
  // because count is positive.
  threads.reserve(static_cast<std::size_t>(jobs - 1));
  for (int j = 1; j < jobs; ++j) threads.emplace_back(worker);
  worker();  // the calling thread is one of the jobs
  for (auto& t : threads) t.join();
  return allTrue.load();
}

GameSummary summariseGame(int scenario, std::uint64_t seed, const HeadlessGameResult& result) {
  GameSummary g;
  g.scenario = scenario;
  g.seed = seed;
  g.loaded = result.loaded;
  // For an unreadable scenario only scenario, seed and loaded are set; end stays Unfinished and
  // winner stays -1.
  if (!result.loaded) return g;
  g.end = result.end;
  g.winner = result.winner;
  // result.turn is the last phase's turn counted from 0, so a game that stops in turn 9 has begun
  // 10 turns.
  g.turns = result.turn + 1;
  g.sideNames = result.sideNames;
  g.shipsSunk = result.shipsSunk;
  g.tonnageSunk = result.tonnageSunk;
  g.shots = result.shots;
  return g;
}

ScenarioTally tallyScenario(int scenario, const std::vector<GameSummary>& games) {
  ScenarioTally t;
  t.scenario = scenario;
  bool first = true;
  for (const GameSummary& g : games) {
    if (g.scenario != scenario) continue;
    // The seed range covers every game of the scenario, unreadable ones included.
    if (first || g.seed < t.firstSeed) t.firstSeed = g.seed;
    if (first || g.seed > t.lastSeed) t.lastSeed = g.seed;
    first = false;
    if (!g.loaded) {
      ++t.unreadable;
      continue;
    }
    // The side names come from the first readable game.
    if (t.games == 0) t.sideNames = g.sideNames;
    ++t.games;
    switch (g.end) {
      case GameEnd::Victory:
      case GameEnd::Annihilation:
        // A victory whose winner is not 0 or 1 is counted as unfinished instead of as a win.
        if (g.winner == 0 || g.winner == 1) ++t.wins[static_cast<std::size_t>(g.winner)];
        else ++t.unfinished;  // an end the summary could not place
        // The loser is the side annihilated: a win of side 0 by annihilation adds to
        // annihilated[1].
        if (g.end == GameEnd::Annihilation && (g.winner == 0 || g.winner == 1))
          ++t.annihilated[static_cast<std::size_t>(1 - g.winner)];
        break;
      case GameEnd::Draw: ++t.draws; break;
      case GameEnd::TurnLimit: ++t.turnLimit; break;
      case GameEnd::Unfinished: ++t.unfinished; break;
    }
    // Turns, losses and attacks are summed over every readable game, whatever its end.
    t.turns += g.turns;
    for (std::size_t s = 0; s < 2; ++s) {
      t.shipsSunk[s] += g.shipsSunk[s];
      t.tonnageSunk[s] += g.tonnageSunk[s];
    }
    t.shots += g.shots;
    if (g.shots == 0) ++t.gamesWithoutShots;
  }
  return t;
}

namespace {

std::string fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// Right-aligned in `width` columns (the figures are plain ASCII).
std::string right(const std::string& s, std::size_t width) {
  // A string longer than the width is returned whole, never cut.
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

// Rounded to a whole percent, for example 2 of 3 gives 67%; with no games the answer is "-".
std::string percent(int n, int games) { return games > 0 ? fixed(100.0 * n / games, 0) + "%" : "-"; }

// A CSV field: quoted when it holds a comma, a quote or a line break.
std::string csvField(const std::string& s) {
  // A field with none of these characters goes out as it is. Otherwise it is wrapped in quotes and
  // each quote inside is written twice, so a"b becomes "a""b".
  if (s.find_first_of(",\"\n\r") == std::string::npos) return s;
  std::string out = "\"";
  for (char c : s) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::string formatTally(const ScenarioTally& t) {
  std::string out = "scenario " + std::to_string(t.scenario) + ": " + std::to_string(t.games) + " games, seeds " +
                    std::to_string(t.firstSeed) + ".." + std::to_string(t.lastSeed) + "\n";
  if (t.unreadable > 0) out += "  " + std::to_string(t.unreadable) + " games could not read the scenario\n";
  // With no readable game only the heading and the unreadable line are printed.
  if (t.games == 0) return out;
  const std::size_t w = 10;
  auto row = [&](const std::string& label, const std::string& a, const std::string& b) {
    std::string l = "  " + label;
    // The label is padded to 34 columns, then come two figures, each right-aligned in w columns.
    l.resize(std::max<std::size_t>(l.size(), 34), ' ');
    out += l + right(a, w) + right(b, w) + "\n";
  };
  row("", "side 0", "side 1");
  for (std::size_t s = 0; s < 2; ++s) out += "  side " + std::to_string(s) + " = " + t.sideNames[s] + "\n";
  row("wins", std::to_string(t.wins[0]) + " " + right(percent(t.wins[0], t.games), 4),
      std::to_string(t.wins[1]) + " " + right(percent(t.wins[1], t.games), 4));
  // The columns are crossed: a side's wins by annihilation are the annihilations of the other
  // side.
  row("  of them by annihilation", std::to_string(t.annihilated[1]), std::to_string(t.annihilated[0]));
  // shipsSunk[s] counts ships of side s that went down, so it stands as that side's losses,
  // averaged over the readable games.
  row("ships lost per game", fixed(t.mean(t.shipsSunk[0]), 2), fixed(t.mean(t.shipsSunk[1]), 2));
  row("tonnage lost per game (1000 t)", fixed(t.mean(t.tonnageSunk[0]), 1), fixed(t.mean(t.tonnageSunk[1]), 1));
  out += "  draws " + std::to_string(t.draws) + ", turn-limit ends " + std::to_string(t.turnLimit) +
         ", unfinished " + std::to_string(t.unfinished) + "\n";
  out += "  mean turns " + fixed(t.mean(t.turns), 1) + ", attacks per game " + fixed(t.mean(t.shots), 1) +
         ", games without an attack " + std::to_string(t.gamesWithoutShots) + "\n";
  return out;
}

std::string tallyCsvHeader() {
  return "scenario,games,first_seed,last_seed,side0,side1,wins0,wins1,annihilated0,annihilated1,draws,"
         "turn_limit,unfinished,unreadable,turns,ships_lost0,ships_lost1,tonnage_lost0,tonnage_lost1,"
         "attacks,games_without_attack\n";
}

std::string tallyCsvLine(const ScenarioTally& t) {
  std::string out;
  auto put = [&](const std::string& field) {
    if (!out.empty()) out += ',';
    out += field;
  };
  put(std::to_string(t.scenario));
  put(std::to_string(t.games));
  put(std::to_string(t.firstSeed));
  put(std::to_string(t.lastSeed));
  put(csvField(t.sideNames[0]));
  put(csvField(t.sideNames[1]));
  // The order of the fields follows tallyCsvHeader.
  for (int v : {t.wins[0], t.wins[1], t.annihilated[0], t.annihilated[1], t.draws, t.turnLimit, t.unfinished,
                t.unreadable})
    put(std::to_string(v));
  // These sums go out as means per readable game with two decimals.
  for (long v : {t.turns, t.shipsSunk[0], t.shipsSunk[1], t.tonnageSunk[0], t.tonnageSunk[1], t.shots})
    put(fixed(t.mean(v), 2));
  put(std::to_string(t.gamesWithoutShots));
  return out + "\n";
}

std::vector<GameSummary> playBatch(const BatchOptions& options) {
  // The computer player's hooks are shared by all games, so they are installed here before
  // runInParallel starts threads.
  installComputerPlayer();  // before any thread starts
  // A negative game count becomes 0, so count is 0 and runInParallel returns at once without
  // calling the work.
  const int perScenario = std::max(0, options.games);
  const int count = perScenario * static_cast<int>(options.scenarios.size());
  std::vector<GameSummary> games(static_cast<std::size_t>(count));
  runInParallel(count, options.jobs, [&](int i) {
    HeadlessGameOptions game;
    game.dataDir = options.dataDir;
    // i / perScenario picks the scenario and i % perScenario the seed offset: with 4 games per
    // scenario, index 9 plays the third scenario with seed firstSeed + 1.
    game.scenario = options.scenarios[static_cast<std::size_t>(i / perScenario)];
    game.seed = options.firstSeed + static_cast<std::uint64_t>(i % perScenario);
    game.turnLimit = options.turnLimit;
    // Each index writes only its own element, so no two threads write to the same summary.
    games[static_cast<std::size_t>(i)] = summariseGame(game.scenario, game.seed, playHeadlessGame(game));
    // The work always answers true, so every index is played.
    return true;
  });
  return games;
}

}  // namespace volcane
