// A scenario data set, every file of it split from one input (see fuzz_files.h), taken
// the way a player takes it up to the settings window: listed, its description opened,
// chosen and read; then checked. Reading only, many inputs a second; scenario_set_play
// starts the game and plays its first phase.
#include "fuzz_files.h"
#include "fuzz_input.h"

namespace volcane::fuzz {

std::string scenarioSetEntry(std::string_view input) {
  static KeptGame kept;
  const KeptGame::Use use(kept);
  return readDataSetInput(use.game, input).broken;
}

}  // namespace volcane::fuzz

VOLCANE_FUZZ_TARGET(volcane::fuzz::scenarioSetEntry)
