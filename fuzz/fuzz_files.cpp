#include "fuzz_files.h"

#include <optional>
#include <system_error>

#include "files/saved_game.h"
#include "game/save_load.h"
#include "fuzz_input.h"
#include "fuzz_invariants.h"
#include "shell/scenario_select.h"

namespace volcane::fuzz {

namespace {

constexpr int SLOT = 0;
constexpr int SET_NUMBER = 2;  // the first of the scenario list

// The files of one target's folder as the inputs lay them out, each written only when it
// differs from what the last input left there: the inputs the fuzzer tries one after
// another are mostly mutations of one input in one file, and writing every file for every
// input took a tenth of the time. Nothing but the inputs writes these files.
template <std::size_t N>
class LaidOutFiles {
 public:
  explicit LaidOutFiles(const std::array<std::filesystem::path, N>& paths) : paths_(paths) {}

  // File i holds bytes, lengthened to padTo with zeros; nullopt: file i is missing.
  void put(std::size_t i, const std::optional<std::string_view>& bytes, std::size_t padTo = 0) {
    Written& w = written_[i];
    if (!bytes) {
      if (w.present) {
        std::error_code ec;
        std::filesystem::remove(paths_[i], ec);
        w.present = false;
      }
      return;
    }
    if (w.present && w.padTo == padTo && w.bytes == *bytes) return;
    writeFile(paths_[i], *bytes, padTo);
    w.bytes.assign(bytes->data(), bytes->size());
    w.padTo = padTo;
    w.present = true;
  }

 private:
  struct Written {
    bool present = false;
    std::string bytes;
    std::size_t padTo = 0;
  };
  std::array<std::filesystem::path, N> paths_;
  std::array<Written, N> written_{};
};

}  // namespace

std::array<std::string, DATA_SET_FILES> dataSetFileOrder(const ScenarioFileNames& names) {
  return {names.hexmap, names.umap,     names.fleet,   names.defmap, names.portx,
          names.porty,  names.capx,     names.capy,    names.unit,   names.mapinit,
          names.uname,  names.cntrynam, names.victory, names.title,  names.description};
}

InputRead loadSlotInput(FuzzGame& game, std::string_view input) {
  static const std::filesystem::path dir = [] {
    auto d = makeScratchDir("saved-game");
    buildInstalledScenarios(d);
    return d;
  }();
  static LaidOutFiles<SLOT_FILES> files([] {
    std::array<std::filesystem::path, SLOT_FILES> paths;
    for (std::size_t f = 0; f < SLOT_FILES; ++f) paths[f] = dir / slotFileName(SLOT, static_cast<SlotFile>(f));
    return paths;
  }());

  const SplitInput split = splitFiles(input);
  const bool asIs = split.preamble.find('x') != std::string::npos;
  for (std::size_t f = 0; f < SLOT_FILES; ++f) {
    if (f < split.files.size())
      files.put(f, split.files[f], asIs ? 0 : SLOT_FILE_INFO[f].bytes);
    else
      files.put(f, std::nullopt);
  }

  (void)slotEntryText(dir, SLOT);

  InputRead read;
  if (!loadGame(game.gs, game.host, 2, SLOT, dir)) return read;
  read.taken = true;
  read.broken = checkGame(game.gs, false, "after loading");
  read.placed = checkPositions(game.gs).empty();
  return read;
}

InputRead readDataSetInput(FuzzGame& game, std::string_view input) {
  static const std::filesystem::path dir = makeScratchDir("scenario-set");
  static LaidOutFiles<DATA_SET_FILES> files([] {
    std::array<std::filesystem::path, DATA_SET_FILES> paths;
    const auto order = dataSetFileOrder(*scenarioFileNames(SET_NUMBER));
    for (std::size_t i = 0; i < order.size(); ++i) paths[i] = dir / order[i];
    return paths;
  }());
  const SplitInput split = splitFiles(input);
  for (std::size_t i = 0; i < DATA_SET_FILES; ++i) {
    if (i < split.files.size())
      files.put(i, split.files[i]);
    else
      files.put(i, std::nullopt);
  }

  gameState& gs = game.gs;
  gs.uiMode = UI_NO_GAME;
  openNewMapList(gs, game.host, dir);
  onListSelect(gs, 0, dir);
  onListDetails(gs, game.host, dir);
  startChosenScenario(gs, game.host, 0, dir);
  InputRead read;
  read.taken = true;
  read.broken = checkGame(gs, false, "after reading");
  read.placed = checkPositions(gs).empty();
  return read;
}

}  // namespace volcane::fuzz
