// Scenario 5 (Jutland, 51 ships a side) read into a fresh game state for the benchmarks:
// built once from the repository's source into a temporary folder, with side 0 played by
// the user, in its phase and viewed, as in a game.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "files/scenario_build.h"
#include "files/scenario_reader.h"
#include "map/map_drawing.h"
#include "state/game_state.h"

namespace volcane::bench {

inline std::filesystem::path jutlandSource() {
  if (const char* dir = std::getenv("VOLCANE_SOURCE_DIR")) {
    return std::filesystem::path(dir) / "data" / "scenarios" / "05-jutland.toml";
  }
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "scenarios" /
         "05-jutland.toml";
}

inline std::unique_ptr<gameState> jutland() {
  static const std::filesystem::path dir = [] {
    const auto out = std::filesystem::temp_directory_path() / "volcane-bench-jutland";
    std::ostringstream messages;
    buildScenarioSources({jutlandSource()}, out, messages);
    return out;
  }();
  auto gs = std::make_unique<gameState>();
  allocateGameState(*gs);
  gs->scenarioNo = 5;
  readScenario(*gs, dir);
  gs->controller = {YES, NO};
  gs->userSide = 0;
  gs->phaseSide = 0;
  computeViewSide(*gs);
  return gs;
}

}  // namespace volcane::bench
