// A scenario source (TOML) through the reader, the checker and the compiler. A source the
// checker passes must compile into a data set that the writer accepts, that the game reads
// back with every ship standing on its own hex, and that plays its first phase.
#include "files/scenario_reader.h"
#include "files/scenario_source.h"
#include "files/scenario_writer.h"
#include "fuzz_games.h"
#include "fuzz_input.h"
#include "fuzz_invariants.h"

namespace volcane::fuzz {

namespace {
constexpr int SET_NUMBER = 9;
}

std::string scenarioSourceEntry(std::string_view input) {
  static const std::filesystem::path dir = makeScratchDir("scenario-source");

  const ScenarioSource source = parseScenarioSource(std::string(input), "fuzz.toml");
  const auto problems = checkScenarioSource(source);
  for (const auto& p : problems) {
    if (p.message.empty()) return "a problem without a message at line " + std::to_string(p.line);
    (void)formatProblem(p);
  }
  const ScenarioData data = compileScenario(source);
  for (const int slot : shipSlots(source))
    if (slot < -1 || slot >= UNIT_SLOTS) return "ship slot out of range: " + std::to_string(slot);
  if (!problems.empty()) return {};

  emptyDir(dir);
  std::string error;
  if (!writeScenarioDataSet(data, dir, SET_NUMBER, &error))
    return "a source that checks clean is refused by the writer: " + error;
  static KeptGame kept;
  const KeptGame::Use use(kept);
  FuzzGame& game = use.game;
  game.gs.scenarioNo = SET_NUMBER;
  readScenario(game.gs, dir);
  if (game.gs.answer != YES) return "a source that checks clean does not read back";
  if (auto broken = checkGame(game.gs, true, "a source that checks clean"); !broken.empty()) return broken;
  startComputerGame(game);
  playOnePhase(game);
  return checkGame(game.gs, true, "a clean source after its first phase");
}

}  // namespace volcane::fuzz

VOLCANE_FUZZ_TARGET(volcane::fuzz::scenarioSourceEntry)
