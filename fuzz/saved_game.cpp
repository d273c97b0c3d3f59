// A saved-game slot, all seventeen files split from one input, loaded by the game's loader
// into a running game and played on for one phase with the computer on both sides.
//
// Files in the input, in the order of the slot table. The installed scenarios lie beside
// the slot. A fixed-size file shorter than its size is padded with zeros (the seeds are
// kept small that way), unless the preamble holds an "x": then every file is taken as it
// is, so that short files reach the loader's checks too.
#include <algorithm>

#include "files/saved_game.h"
#include "game/save_load.h"
#include "fuzz_games.h"
#include "fuzz_input.h"
#include "fuzz_invariants.h"

namespace volcane::fuzz {

namespace {
constexpr int SLOT = 0;
}

std::string savedGameEntry(std::string_view input) {
  static const std::filesystem::path dir = [] {
    auto d = makeScratchDir("saved-game");
    buildInstalledScenarios(d);
    return d;
  }();
  std::error_code ec;
  for (int f = 0; f < SLOT_FILES; ++f)
    std::filesystem::remove(dir / slotFileName(SLOT, static_cast<SlotFile>(f)), ec);

  const SplitInput split = splitFiles(input);
  const bool asIs = split.preamble.find('x') != std::string::npos;
  for (std::size_t f = 0; f < split.files.size() && f < SLOT_FILES; ++f) {
    std::string bytes = split.files[f];
    const std::size_t size = SLOT_FILE_INFO[f].bytes;
    if (!asIs && size != 0 && bytes.size() < size) bytes.resize(size, '\0');
    writeFile(dir / slotFileName(SLOT, static_cast<SlotFile>(f)), bytes);
  }

  (void)slotEntryText(dir, SLOT);

  FuzzGame game;
  gameState& gs = game.gs;
  if (!loadGame(gs, game.host, 2, SLOT, dir)) return {};
  if (auto broken = checkTables(gs); !broken.empty()) return "after loading: " + broken;
  const bool placed = checkPositions(gs).empty();

  playOnePhase(game);
  if (auto broken = checkTables(gs); !broken.empty()) return "after a phase of play: " + broken;
  if (placed)
    if (auto broken = checkPositions(gs); !broken.empty()) return "after a phase of play: " + broken;
  return {};
}

}  // namespace volcane::fuzz

VOLCANE_FUZZ_TARGET(volcane::fuzz::savedGameEntry)
