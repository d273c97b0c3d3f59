// A scenario data set, every file of it split from one input, taken the way a player takes
// it: listed in the scenario list, its description opened, chosen (a failed read goes on
// with what was read, as in the game), started as a new game with the computer on both
// sides, and played through its first phase into the second.
//
// Files in the input, in this order: hexmap, umap, fleet, defmap, portx, porty, capx, capy,
// unit, mapinit, uname, cntrynam, victory, the title and the description. A file the input
// does not reach is missing.
#include <array>

#include "files/scenario_files.h"
#include "files/scenario_reader.h"
#include "shell/scenario_select.h"
#include "fuzz_games.h"
#include "fuzz_input.h"
#include "fuzz_invariants.h"

namespace volcane::fuzz {

namespace {
constexpr int SET_NUMBER = 2;  // the first of the list
}

std::string scenarioSetEntry(std::string_view input) {
  static const std::filesystem::path dir = makeScratchDir("scenario-set");
  emptyDir(dir);
  const ScenarioFileNames names = *scenarioFileNames(SET_NUMBER);
  const std::array<const std::string*, 15> order = {
      &names.hexmap, &names.umap,    &names.fleet, &names.defmap,   &names.portx,
      &names.porty,  &names.capx,    &names.capy,  &names.unit,     &names.mapinit,
      &names.uname,  &names.cntrynam, &names.victory, &names.title, &names.description};
  const SplitInput split = splitFiles(input);
  for (std::size_t i = 0; i < split.files.size() && i < order.size(); ++i)
    writeFile(dir / *order[i], split.files[i]);

  FuzzGame game;
  gameState& gs = game.gs;
  gs.uiMode = UI_NO_GAME;
  openNewMapList(gs, game.host, dir);
  onListSelect(gs, 0, dir);
  onListDetails(gs, game.host, dir);
  startChosenScenario(gs, game.host, 0, dir);
  if (auto broken = checkTables(gs); !broken.empty()) return "after reading: " + broken;
  const bool placed = checkPositions(gs).empty();

  startComputerGame(game);
  if (auto broken = checkTables(gs); !broken.empty()) return "after the first phase start: " + broken;
  if (placed)
    if (auto broken = checkPositions(gs); !broken.empty()) return "after the first phase start: " + broken;

  playOnePhase(game);
  if (auto broken = checkTables(gs); !broken.empty()) return "after the first phase: " + broken;
  if (placed)
    if (auto broken = checkPositions(gs); !broken.empty()) return "after the first phase: " + broken;
  return {};
}

}  // namespace volcane::fuzz

VOLCANE_FUZZ_TARGET(volcane::fuzz::scenarioSetEntry)
