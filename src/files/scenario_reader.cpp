#include "files/scenario_reader.h"

namespace volcane {

void readScenario(gameState& gs, const std::filesystem::path&, ScenarioIconSink*) {
  gs.answer = 0;
}

std::optional<ScenarioData> readScenarioDataSet(const std::filesystem::path&, int,
                                                std::string* error) {
  if (error) *error = "not yet written";
  return std::nullopt;
}

}  // namespace volcane
