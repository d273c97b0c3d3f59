/*
 * Runs the soak: runInParallel calls the body once per game index, and game i plays scenario i % n
 * with seed firstSeed + i / n. Each game's phase check runs the given check or brokenInvariants
 * and keeps the first failure of that game. Counters are atomic because bodies run at once on
 * several threads. The reported failure is chosen under a mutex, and the lowest game index wins.
 * Every roundTripEvery-th game that finished without a failure is played again through
 * roundTripDifferences.
 */
#include "sim/soak.h"

#include <atomic>
#include <mutex>

#include "game/computer_driver.h"
#include "sim/batch.h"
#include "sim/headless_game.h"
#include "sim/invariants.h"
#include "sim/save_round_trip.h"

namespace volcane {

SoakResult runSoak(const SoakOptions& options, const StateCheck& check) {
  installComputerPlayer();  // before any thread starts
  const StateCheck inspect = check ? check : [](const gameState& gs) { return brokenInvariants(gs); };
  SoakResult result;
  // Returning here for an empty scenario list also avoids i % 0 below.
  if (options.scenarios.empty() || options.games <= 0) return result;
  const int n = static_cast<int>(options.scenarios.size());
  std::atomic<int> played{0}, unreadable{0}, unfinished{0}, roundTrips{0};
  std::atomic<long> phases{0};
  std::mutex failureLock;

  runInParallel(options.games, options.jobs, [&](int i) {
    HeadlessGameOptions game;
    game.dataDir = options.dataDir;
    game.scenario = options.scenarios[static_cast<std::size_t>(i % n)];
    game.seed = options.firstSeed + static_cast<std::uint64_t>(i / n);
    game.turnLimit = options.turnLimit;
    std::optional<SoakFailure> failure;
    long checked = 0;
    // Counts each check. On the first broken state, it records where it happened and returns false
    // for that game.
    game.checkPhase = [&](const gameState& gs) {
      ++checked;
      std::vector<std::string> broken = inspect(gs);
      if (broken.empty()) return true;
      SoakFailure f;
      f.game = i;
      f.scenario = game.scenario;
      f.seed = game.seed;
      f.turn = gs.turnNo;
      f.side = gs.phaseSide;
      f.gameOver = gs.uiMode == UI_NO_GAME;
      f.broken = std::move(broken);
      failure = std::move(f);
      return false;
    };
    // For example, with roundTripEvery at 3, games 2, 5 and 8 make a round trip, since i + 1 is a
    // multiple of 3.
    const bool roundTrip = options.roundTripEvery > 0 && (i + 1) % options.roundTripEvery == 0;
    std::vector<PhaseReport> seen;
    const HeadlessGameResult r = playHeadlessGame(game, [&seen, roundTrip](const PhaseReport& p) {
      if (roundTrip) seen.push_back(p);
    });
    ++played;
    phases += checked;
    if (!r.loaded) ++unreadable;
    else if (!r.finished && !r.stopped) ++unfinished;
    if (!failure && roundTrip && r.finished) {
      ++roundTrips;
      HeadlessGameOptions again = game;
      again.checkPhase = {};
      const int phase = roundTripPhaseFor(game.seed, r.phases);
      std::vector<std::string> broken = roundTripDifferences(again, phase, r, seen);
      if (!broken.empty()) {
        SoakFailure f;
        f.game = i;
        f.scenario = game.scenario;
        f.seed = game.seed;
        // The phase index is split into turn and side. For example, with SIDES at 2, phase 7 is
        // turn 3, side 1.
        f.turn = phase / SIDES;
        f.side = phase % SIDES;
        f.roundTripAt = phase;
        f.broken = std::move(broken);
        failure = std::move(f);
      }
    }
    if (!failure) return true;
    const std::lock_guard<std::mutex> hold(failureLock);
    // The failure with the lowest game index is kept, so the result does not depend on which
    // thread finished first.
    if (!result.failure || failure->game < result.failure->game) result.failure = std::move(failure);
    return false;
  });
  result.games = played.load();
  result.phasesChecked = phases.load();
  result.unreadable = unreadable.load();
  result.unfinished = unfinished.load();
  result.roundTrips = roundTrips.load();
  return result;
}

// The round-trip flag is added only when the failure came from a round trip.
std::string replayCommand(const SoakFailure& f) {
  std::string command = "volcane-sim play --scenario " + std::to_string(f.scenario) + " --seed " + std::to_string(f.seed);
  if (f.roundTripAt >= 0) command += " --round-trip-at " + std::to_string(f.roundTripAt);
  return command;
}

}  // namespace volcane
