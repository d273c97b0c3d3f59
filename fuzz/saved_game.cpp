// A saved-game slot, all seventeen files split from one input (see fuzz_files.h), loaded
// by the game's loader into a running game and checked: reading only, many inputs a
// second. saved_game_play plays on from the loaded game.
#include "fuzz_files.h"
#include "fuzz_input.h"

namespace volcane::fuzz {

std::string savedGameEntry(std::string_view input) {
  static KeptGame kept;
  const KeptGame::Use use(kept);
  return loadSlotInput(use.game, input).broken;
}

}  // namespace volcane::fuzz

VOLCANE_FUZZ_TARGET(volcane::fuzz::savedGameEntry)
