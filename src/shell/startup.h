// The start-up values of the game state and the command-line options.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "state/game_state.h"

namespace volcane {

constexpr int MAX_COMMAND_WORDS = 256;

// The constants and first scalars set at start-up, before the tables are allocated.
void setStartupConstants(gameState& gs);
// The scalars set right after the tables are allocated: torpedo range, search, user side,
// display time, view size and torpedo random bias.
void setStartupScalars(gameState& gs);

// Splits a command line into words: characters are appended to the current word, and a
// blank after at least one non-blank character starts the next word (leading blanks are
// skipped; two blanks in a row give an empty word). At most 256 words are kept.
std::vector<std::string> splitCommandLine(std::string_view line);

// Examines every word for "/tlong" or "/TLONG" with a digit 1..4 (torpedo range in hexes)
// and "/trnd" or "/TRND" with a digit 0..9 (torpedo random bias, digit / 10). Anything
// else is ignored; the last valid occurrence of an option wins.
void applyCommandLine(gameState& gs, std::string_view line);

}  // namespace volcane
