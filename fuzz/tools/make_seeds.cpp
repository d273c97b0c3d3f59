// Writes the seed corpora of the fuzz targets under fuzz/corpus/<target>/, every seed made
// by the game's own code: the data sets the set-up program builds from the scenario
// sources, slots saved from computer-played games, the registry file the career writes.
//
//   fuzz_make_seeds [OUTPUT_DIR]     (default: fuzz/corpus of the source tree)
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "files/registry.h"
#include "files/saved_game.h"
#include "files/scenario_files.h"
#include "files/scenario_reader.h"
#include "files/scenario_writer.h"
#include "fuzz_files.h"
#include "fuzz_games.h"
#include "fuzz_input.h"

namespace fs = std::filesystem;
using namespace volcane;
using namespace volcane::fuzz;

namespace {

void put(const fs::path& dir, const std::string& name, const std::string& bytes) {
  fs::create_directories(dir);
  writeFile(dir / name, bytes);
  std::cout << (dir / name).string() << " " << bytes.size() << " bytes\n";
}

// The fifteen files of data set n in dir, in the order the data-set targets split them;
// the first ten are binary.
std::string packDataSet(const fs::path& dir, int n) {
  const auto order = dataSetFileOrder(*scenarioFileNames(n));
  std::vector<std::string> files;
  for (std::size_t i = 0; i < order.size(); ++i) {
    std::string bytes = readFile(dir / order[i]);
    files.push_back(i < 10 ? trimTrailingZeros(bytes) : bytes);
  }
  return joinFiles(files);
}

std::string packSlot(const gameState& gs) {
  const SlotImage image = buildSlotImage(gs);
  std::vector<std::string> files;
  for (std::size_t f = 0; f < SLOT_FILES; ++f)
    files.push_back(SLOT_FILE_INFO[f].bytes != 0 ? trimTrailingZeros(image.files[f]) : image.files[f]);
  return joinFiles(files);
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path out = argc > 1 ? fs::path(argv[1]) : fs::path(VOLCANE_SOURCE_DIR) / "fuzz" / "corpus";
  const fs::path work = makeScratchDir("make-seeds");
  if (!buildInstalledScenarios(work)) {
    std::cerr << "the scenario sources do not build\n";
    return 1;
  }

  // Data sets: the smallest installed one and a hand-sized one.
  put(out / "scenario_set", "laplata", packDataSet(work, 2));
  const fs::path small = work / "small";
  fs::create_directories(small);
  writeScenarioDataSet(smallScenario(), small, 9);
  put(out / "scenario_set", "small", packDataSet(small, 9));

  // Victory scripts and name lines as the set-up program writes them.
  for (int n = 2; n <= 6; ++n) {
    const ScenarioFileNames names = *scenarioFileNames(n);
    const std::string victory = readFile(work / names.victory);
    if (!victory.empty()) put(out / "victory_script", "victory" + std::to_string(n), victory);
  }
  put(out / "cp932_text", "uname2", std::string("\x03\x10", 2) + readFile(work / scenarioFileNames(2)->uname));
  put(out / "cp932_text", "cntrynam4", std::string("\x01\x0f", 2) + readFile(work / scenarioFileNames(4)->cntrynam));
  put(out / "cp932_text", "map2", std::string("\x08\x20", 2) + readFile(work / titleFileName(2)));

  // The smallest scenario source.
  put(out / "scenario_source", "laplata.toml", readFile(fuzz::scenarioSourceDir() / "02-laplata.toml"));

  // Slots saved from a computer-played game of the first scenario, at its start, a few
  // turns in and later.
  {
    FuzzGame game;
    game.gs.scenarioNo = 2;
    readScenario(game.gs, work);
    startComputerGame(game);
    const std::array<int, 3> savedAt = {0, 5, 12};
    int phase = 0;
    for (int at : savedAt) {
      while (phase < at && playOnePhase(game)) ++phase;
      put(out / "saved_game", "laplata-phase" + std::to_string(phase), packSlot(game.gs));
    }
  }

  // Registry files as the career writes them.
  const fs::path registry = work / "registry.ini";
  for (const char* wins : {" 0", " 12", " 85"}) {
    fs::remove(registry);
    writeRegistryString(registry, ".default\\Software\\Morvenk\\hollex", "Win", wins);
    put(out / "career_file", std::string("wins") + (wins + 1), readFile(registry));
  }
  return 0;
}
