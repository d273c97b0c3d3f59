/*
 * Helpers shared by the batch and soak subcommands: choosing the directory of data sets, building
 * one into a temporary folder when none is given, listing the scenarios to play, and picking a
 * thread count.
 */
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <thread>

#include "app/sim_commands.h"
#include "files/scenario_build.h"
#include "files/scenario_list.h"

#ifndef VOLCANE_SCENARIO_SOURCE_DIR
#define VOLCANE_SCENARIO_SOURCE_DIR ""
#endif

namespace volcane {

bool dataDirFor(const std::string& given, std::filesystem::path* dir, bool* owned) {
  namespace fs = std::filesystem;
  *owned = false;
  if (!given.empty()) {
    *dir = given;
    return true;
  }
  // Empty when the build fixed no source folder, which ends in the error below.
  const fs::path sources = VOLCANE_SCENARIO_SOURCE_DIR;
  std::error_code ec;
  *dir = fs::temp_directory_path(ec) / ("volcane-sim-" + std::to_string(::getpid()));
  fs::create_directories(*dir, ec);
  if (ec || sources.empty()) {
    std::cerr << "volcane-sim: --data でデータセットのフォルダを指定してください\n";
    return false;
  }
  *owned = true;
  return buildScenarioSources(scenarioSourcesIn(sources), *dir, std::cerr, nullptr);
}

std::vector<int> scenariosToPlay(const std::filesystem::path& dataDir, int asked) {
  if (asked != 0) return {asked};
  std::vector<int> numbers;
  for (const InstalledScenario& s : listInstalledScenarios(dataDir)) numbers.push_back(s.number);
  return numbers;
}

int jobsOrEveryCore(int asked) {
  // hardware_concurrency can return 0 when unknown; max keeps at least one thread.
  return asked > 0 ? asked : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace volcane
