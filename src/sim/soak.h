// The soak: many seeded computer-played games, the game's invariants checked at the start
// of every phase and when each game stops, halted at the first broken one with what is
// needed to play that game again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "state/game_state.h"

namespace volcane {

struct SoakOptions {
  std::filesystem::path dataDir;
  std::vector<int> scenarios;  // taken in turn: game i plays scenarios[i % n]
  int games = 1;               // in all
  std::uint64_t firstSeed = 1; // game i plays seed firstSeed + i / n
  int jobs = 0;                // threads; 0: one per core
  int turnLimit = 50;
  // Every k-th game (k > 0) is played once more with the save round trip at a phase drawn
  // from its seed; the slots must be byte-identical and the game must end as it did.
  int roundTripEvery = 0;
};

// The first game, in game order, whose state broke an invariant.
struct SoakFailure {
  int game = 0;
  int scenario = 0;
  std::uint64_t seed = 0;
  int turn = 0, side = 0;      // the phase in which the check failed
  bool gameOver = false;       // the check after the game's end failed
  int roundTripAt = -1;        // the phase of the save round trip that failed, else -1
  std::vector<std::string> broken;
};

struct SoakResult {
  int games = 0;               // games played to their end or to the failure
  long phasesChecked = 0;
  int unreadable = 0;          // games whose scenario could not be read
  int unfinished = 0;          // games the safety net stopped
  int roundTrips = 0;          // games played again with the save round trip
  std::optional<SoakFailure> failure;
};

// What a state has broken; brokenInvariants unless a test gives another check.
using StateCheck = std::function<std::vector<std::string>(const gameState&)>;

// Plays the games on the batch's threads. Once a game breaks an invariant no further game
// starts; of the games that broke one, the first in game order is reported, so the result
// is the same whatever the number of threads.
SoakResult runSoak(const SoakOptions& options, const StateCheck& check = {});

// The command that plays a failed game again.
std::string replayCommand(const SoakFailure& f);

}  // namespace volcane
