// A scenario data set read as the scenario_set target reads it, then started as a new game
// with the computer on both sides and played through its first phase into the second.
#include "fuzz_files.h"
#include "fuzz_input.h"
#include "fuzz_invariants.h"

namespace volcane::fuzz {

std::string scenarioSetPlayEntry(std::string_view input) {
  static KeptGame kept;
  const KeptGame::Use use(kept);
  FuzzGame& game = use.game;
  const InputRead read = readDataSetInput(game, input);
  if (!read.broken.empty()) return read.broken;

  startComputerGame(game);
  if (auto broken = checkGame(game.gs, read.placed, "after the first phase start"); !broken.empty()) return broken;
  playOnePhase(game);
  return checkGame(game.gs, read.placed, "after the first phase");
}

}  // namespace volcane::fuzz

VOLCANE_FUZZ_TARGET(volcane::fuzz::scenarioSetPlayEntry)
