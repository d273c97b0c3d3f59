#include "files/scenario_writer.h"

namespace volcane {

bool writeScenarioDataSet(const ScenarioData&, const std::filesystem::path&, int,
                          std::string* error) {
  if (error) *error = "not yet written";
  return false;
}

}  // namespace volcane
