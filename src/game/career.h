// The player's career: every game won against the computer counts, and the count gives a
// rank, announced on promotion and shown in the version window. The count is kept in the
// registry (files/registry.h) as the text of the value "Win".
#pragma once

#include <string>
#include <string_view>

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

constexpr const char* CAREER_HIVE = "HKEY_USERS";
constexpr const char* CAREER_KEY_PATH = ".default\\Software\\Morvenk\\hollex";
constexpr const char* CAREER_VALUE = "Win";
constexpr const char* FIRST_RANK = "准将";
constexpr const char* PROMOTION_CAPTION = "ゲームの終了";

// The rank for a number of wins: up to 10 准将, 11 to 20 少将, 21 to 40 中将, 41 to 80
// 大将, more than 80 上級大将.
const char* careerRankFor(int wins);

// The number of wins a stored text stands for: a whole decimal number (blanks around it
// removed). Anything else — empty, signs, fractions, trailing letters such as "12abc" —
// counts as 0; a number too large for the count is held at the largest count.
int parseWinCount(std::string_view text);

// The promotion announcement for a new rank.
std::string promotionText(std::string_view rank);

// At start-up: the career from the registry. Without a stored count the player is a 准将
// with no wins and "Win" is created holding "0".
void loadCareer(gameState& gs);

// A user-played side has beaten a computer-played side: one more win, stored at once; a
// new rank (from the 11th win on) is announced in a message box.
void recordWin(gameState& gs, Host& host);

// True when the winning side is user-played and the other side computer-played: only such
// games count for the career.
bool isUserWinOverComputer(const gameState& gs, int winner);

// The last ship of side lostSide has gone down. When the computer lost it to a user, the
// annihilation counts one win of its own; it is stored together with the win recordWin
// adds at the game's end.
void countAnnihilationWin(gameState& gs, int lostSide);

}  // namespace volcane
