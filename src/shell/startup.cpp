/*
 * Sets the start-up values on the game state and parses the command line. applyCommandLine stores
 * the split words in cmdArgs, then scans them for the two torpedo options.
 */
#include "shell/startup.h"

namespace volcane {

void setStartupConstants(gameState& gs) {
  gs.scrollStepX = 8;
  gs.scrollStepY = 8;
  gs.scenarioNo = 2;
  gs.turnNo = 0;
  gs.MAX_TURNS = DEFAULT_MAX_TURNS;
  gs.hoverUnit = NO_UNIT;
  gs.phaseSide = 0;
}

void setStartupScalars(gameState& gs) {
  gs.torpedoRange = 1;
  gs.searchOn = YES;
  gs.userSide = 0;
  gs.displayWait = 500;
  gs.viewCols = 16;
  gs.viewRows = 14;
  gs.randomBias = 0.7f;
}

std::vector<std::string> splitCommandLine(std::string_view line) {
  std::vector<std::string> words;
  if (line.empty()) return words;
  bool seenNonBlank = false;
  std::size_t current = 0;
  words.emplace_back();
  for (const char c : line) {
    if (c == ' ') {
      // Blanks before the first character are skipped; after it, each blank starts a new word, so
      // "a  b" gives "a", "" and "b".
      if (!seenNonBlank) continue;
      ++current;
      // Stops at MAX_COMMAND_WORDS, and the rest of the line is dropped.
      if (current >= MAX_COMMAND_WORDS) break;
      words.emplace_back();
    } else {
      seenNonBlank = true;
      words[current] += c;
    }
  }
  // An all-blank line would leave one empty word, so it is cleared.
  if (!seenNonBlank) words.clear();
  return words;
}

namespace {
// The digit after an option word written exactly as `lower` or `upper`, or -1.
int optionDigit(const std::string& word, std::string_view lower, std::string_view upper) {
  // The length must be exact: "/tlong3" passes but "/tlong12" does not. Mixed case such as
  // "/Tlong3" matches neither form.
  if (word.size() != lower.size() + 1) return -1;
  const std::string_view head(word.data(), lower.size());
  if (head != lower && head != upper) return -1;
  const char d = word.back();
  return d >= '0' && d <= '9' ? d - '0' : -1;
}
}  // namespace

void applyCommandLine(gameState& gs, std::string_view line) {
  gs.cmdArgs = splitCommandLine(line);
  for (const std::string& word : gs.cmdArgs) {
    const int range = optionDigit(word, "/tlong", "/TLONG");
    // A digit outside 1..4 is ignored, so "/tlong0" keeps the range already set.
    if (range >= 1 && range <= 4) gs.torpedoRange = to16(range);
    const int bias = optionDigit(word, "/trnd", "/TRND");
    // The digit becomes tenths: "/trnd7" gives 0.7.
    if (bias >= 0) gs.randomBias = static_cast<float>(bias / 10.0);
  }
}

}  // namespace volcane
