// A victory script, read as the game reads victory.dt, evaluated against a small fixed game
// (a few turns in, one ship damaged and one sunk), with its texts looked up and the
// author's check run over it.
#include "files/scenario_files.h"
#include "files/scenario_reader.h"
#include "files/scenario_writer.h"
#include "victory/victory_check.h"
#include "victory/victory_script.h"
#include "fuzz_games.h"
#include "fuzz_input.h"
#include "fuzz_invariants.h"

namespace volcane::fuzz {

namespace {

constexpr int SET_NUMBER = 9;

// A few turns in, 陸奥 damaged and Renown sunk.
void setUpFixedGame(FuzzGame& game) {
  static const std::filesystem::path dir = makeScratchDir("victory-game");
  gameState& gs = game.gs;
  writeScenarioDataSet(smallScenario(), dir, SET_NUMBER);
  gs.scenarioNo = SET_NUMBER;
  readScenario(gs, dir);
  startComputerGame(game);
  gs.turnNo = 3;
  gs.up[10][1] = 5;  // 陸奥 damaged
  gs.up[11][1] = 1;
  const int sunk = 52;  // Renown sunk
  gs.up[12][sunk] = 1;
  gs.umap[gs.up[1][sunk]][gs.up[0][sunk]] = 0;
  gs.shipsLeft[1] = 2;
}

}  // namespace

std::string victoryScriptEntry(std::string_view input) {
  static const std::filesystem::path dir = makeScratchDir("victory-script");
  static KeptGame fixed(setUpFixedGame);

  const auto file = dir / "victory.fuzz";
  writeFile(file, input);
  const auto lines = readCp932Lines(file, MAX_SCRIPT_LINES);
  if (!lines) return "the script file could not be read back";
  if (lines->size() > static_cast<std::size_t>(MAX_SCRIPT_LINES)) return "more script lines than the script holds";

  const KeptGame::Use use(fixed);
  gameState& gs = use.game.gs;
  for (std::size_t i = 0; i < lines->size(); ++i) gs.victoryScript[i] = (*lines)[i];
  gs.victoryLines = to16(static_cast<int>(lines->size()));

  HeadlessHost host;
  const int result = evaluateVictory(gs, host);
  if (result < -1 || result > 2) return "victory result out of range: " + std::to_string(result);
  for (int r = -1; r <= 3; ++r) (void)victoryText(gs, r);
  (void)victoryLinesUsed(gs);
  (void)checkVictoryScript(*lines);

  return checkGame(gs, true, "after the victory test");
}

}  // namespace volcane::fuzz

VOLCANE_FUZZ_TARGET(volcane::fuzz::victoryScriptEntry)
