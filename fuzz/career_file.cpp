// The registry file that keeps the player's career: parsed, written again, read as the
// game reads the win count at start-up, and one more win stored and read back.
#include <cstdlib>

#include "files/registry.h"
#include "game/career.h"
#include "fuzz_games.h"
#include "fuzz_input.h"

namespace volcane::fuzz {

std::string careerFileEntry(std::string_view input) {
  static const std::filesystem::path dir = [] {
    auto d = makeScratchDir("career-file");
    ::setenv(CONFIG_DIR_VARIABLE, d.c_str(), 1);
    return d;
  }();
  // Each input on its own: the folder the game reads is this one.
  ::setenv(CONFIG_DIR_VARIABLE, dir.c_str(), 1);

  const RegistryContents contents = parseRegistry(input);
  const std::string text = formatRegistry(contents);
  if (formatRegistry(parseRegistry(text)) != text) return "a registry file does not survive writing and reading";

  const auto file = registryFile();
  if (file.empty()) return "no registry file";
  writeFile(file, input);
  static KeptGame kept;
  const KeptGame::Use use(kept);
  FuzzGame& game = use.game;
  gameState& gs = game.gs;
  loadCareer(gs);
  if (gs.winCount < 0) return "negative win count";
  if (gs.careerRank != careerRankFor(gs.winCount)) return "rank does not follow the win count";
  const int before = gs.winCount;
  recordWin(gs, game.host);
  if (gs.winCount < before) return "a win lowered the count";
  const std::string stored = readRegistryString(CAREER_HIVE, CAREER_KEY_PATH, CAREER_VALUE);
  if (parseWinCount(stored) != gs.winCount) return "the stored win count is not the count in memory: " + stored;
  return {};
}

}  // namespace volcane::fuzz

VOLCANE_FUZZ_TARGET(volcane::fuzz::careerFileEntry)
