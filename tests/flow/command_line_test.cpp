/*
 * Checks how splitCommandLine cuts the start-up line into words and how applyCommandLine changes
 * torpedoRange and randomBias on a game state that setStartupScalars has first given its defaults,
 * range 1 and bias 0.7.
 */
#include <gtest/gtest.h>

#include <memory>

#include "shell/startup.h"

using namespace volcane;

TEST(CommandLine, SplitsWordsAsTheStartUpReadsThem) {
  using W = std::vector<std::string>;
  EXPECT_EQ(splitCommandLine(""), W{});
  EXPECT_EQ(splitCommandLine("   "), W{});
  EXPECT_EQ(splitCommandLine("  /tlong3 /trnd5"), (W{"/tlong3", "/trnd5"}));
  // Each single blank separates words, so two blanks in the middle give an empty word, yet the
  // leading blanks on the line above give none.
  EXPECT_EQ(splitCommandLine("a  b"), (W{"a", "", "b"}));  // two blanks give an empty word
  EXPECT_EQ(splitCommandLine("a "), (W{"a", ""}));
  std::string many;
  for (int i = 0; i < 300; ++i) many += "w ";
  // 300 words are cut down to 256.
  EXPECT_EQ(splitCommandLine(many).size(), 256u);
}

TEST(CommandLine, Options) {
  // Only a word spelled all lower case or all upper case counts. For /tlong, the shown cases
  // accept the digits 2 to 4 and refuse 0, 5 and 35. /trndN sets the bias to N tenths.
  const struct { const char* line; int range; float bias; } cases[] = {
      {"", 1, 0.7f},
      {"/tlong3", 3, 0.7f},
      {"/TLONG4", 4, 0.7f},
      {"/tlong 3", 1, 0.7f},     // the value must be part of the word
      {"/tlong5", 1, 0.7f},
      {"/tlong0", 1, 0.7f},
      {"/tlong", 1, 0.7f},
      {"/tlong35", 1, 0.7f},
      {"/Tlong2", 1, 0.7f},      // mixed case is ignored
      {"/TRND0", 1, 0.0f},
      {"/trnd9", 1, 0.9f},
      {"/Trnd5", 1, 0.7f},
      {"/trndx", 1, 0.7f},
      {"/tlong2 /tlong9 /tlong4 /trnd1 /trnd3", 4, 0.3f},  // the last valid one wins
  };
  for (const auto& c : cases) {
    auto gs = std::make_unique<gameState>();
    setStartupScalars(*gs);
    applyCommandLine(*gs, c.line);
    EXPECT_EQ(gs->torpedoRange, c.range) << c.line;
    EXPECT_FLOAT_EQ(gs->randomBias, c.bias) << c.line;
  }
}

TEST(CommandLine, WordsBeyondTheFirst256AreIgnored) {
  std::string line;
  for (int i = 0; i < 256; ++i) line += "x ";
  line += "/tlong4";
  auto gs = std::make_unique<gameState>();
  setStartupScalars(*gs);
  applyCommandLine(*gs, line);
  // /tlong4 is word 257, so it is dropped and the default range stays.
  EXPECT_EQ(gs->torpedoRange, 1);
}
