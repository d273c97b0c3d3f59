// A saved-game slot loaded as the saved_game target loads it, then played on for one phase
// with the computer on both sides.
#include "fuzz_files.h"
#include "fuzz_input.h"
#include "fuzz_invariants.h"

namespace volcane::fuzz {

std::string savedGamePlayEntry(std::string_view input) {
  static KeptGame kept;
  const KeptGame::Use use(kept);
  FuzzGame& game = use.game;
  const InputRead read = loadSlotInput(game, input);
  if (!read.broken.empty() || !read.taken) return read.broken;

  playOnePhase(game);
  return checkGame(game.gs, read.placed, "after a phase of play");
}

}  // namespace volcane::fuzz

VOLCANE_FUZZ_TARGET(volcane::fuzz::savedGamePlayEntry)
