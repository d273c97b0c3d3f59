/*
 * Keeps the career win count and rank. loadCareer turns the stored text into a count and a rank.
 * recordWin adds a win, writes the count back and announces a change of rank. countAnnihilationWin
 * adds a win in memory only, so it is written out with the next recordWin. addWin never goes past
 * the largest value of the count's type.
 */
#include "game/career.h"

#include <limits>

#include "files/registry.h"

namespace volcane {

namespace {

constexpr int MOST_WINS = std::numeric_limits<decltype(gameState::winCount)>::max();

void addWin(gameState& gs) {
  if (gs.winCount < MOST_WINS) ++gs.winCount;
}

}  // namespace

const char* careerRankFor(int wins) {
  if (wins > 80) return "上級大将";
  if (wins > 40) return "大将";
  if (wins > 20) return "中将";
  if (wins > 10) return "少将";
  // The thresholds are strict, so 10 wins still gives FIRST_RANK and 11 wins gives the next rank.
  return FIRST_RANK;
}

int parseWinCount(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return 0;
  int wins = 0;
  for (const char c : text) {
    // Any non-digit, including an inner blank or a sign, makes the whole text count as 0.
    if (c < '0' || c > '9') return 0;
    // The test is true exactly when wins * 10 + digit would exceed MOST_WINS; once the count is
    // capped, each later digit keeps it at MOST_WINS.
    wins = wins > (MOST_WINS - (c - '0')) / 10 ? MOST_WINS : wins * 10 + (c - '0');
  }
  return wins;
}

std::string promotionText(std::string_view rank) {
  std::string text = "優秀な戦績により貴官は";
  text += rank;
  text += "に昇進しました";
  return text;
}

void loadCareer(gameState& gs) {
  gs.careerRank = FIRST_RANK;
  gs.winCount = 0;
  const std::string stored = readRegistryString(CAREER_HIVE, CAREER_KEY_PATH, CAREER_VALUE);
  if (stored.empty()) {
    writeRegistryString(CAREER_KEY_PATH, CAREER_VALUE, "0");  // a failed write is ignored
    return;
  }
  gs.winCount = static_cast<decltype(gs.winCount)>(parseWinCount(stored));
  gs.careerRank = careerRankFor(gs.winCount);
}

void recordWin(gameState& gs, Host& host) {
  const std::string before = gs.careerRank;
  addWin(gs);
  // Stored as the Windows program did, with the blank of a positive number in front; a
  // failed write is ignored and the count in memory still goes up.
  writeRegistryString(CAREER_KEY_PATH, CAREER_VALUE, " " + std::to_string(gs.winCount));
  // Up to 10 wins the rank is not recomputed and keeps the value loadCareer set.
  if (gs.winCount > 10) gs.careerRank = careerRankFor(gs.winCount);
  // The message appears only when the rank text changes, for example on going from 10 to 11 wins.
  if (gs.careerRank != before)
    host.messageBox(promotionText(gs.careerRank), PROMOTION_CAPTION, MessageIcon::None,
                    MessageButtons::Ok);
}

bool isUserWinOverComputer(const gameState& gs, int winner) {
  if (winner < 0 || winner >= SIDES) return false;
  const int loser = (winner + 1) % SIDES;
  return gs.controller[winner] == YES && gs.controller[loser] == NO;
}

void countAnnihilationWin(gameState& gs, int lostSide) {
  // A lostSide out of range adds nothing.
  if (lostSide < 0 || lostSide >= SIDES) return;
  if (isUserWinOverComputer(gs, (lostSide + 1) % SIDES)) addWin(gs);
}

}  // namespace volcane
