/*
 * Tests the career count of wins over the computer and the rank derived from it, kept as text
 * under the "Win" value of the registry file in a scratch configuration folder. loadCareer reads
 * the count at start-up and writes "0" only when no value exists. recordWin adds one win, stores
 * the count with a leading blank and announces each newly reached rank in a message box.
 * countAnnihilationWin raises the count in memory only, and the next recordWin stores it. Parsing
 * accepts blanks around decimal digits, reads anything else as 0 and caps the count at 2147483647.
 */
#include <memory>

#include "career_fixture.h"
#include "files/registry.h"
#include "game/career.h"
#include "shell/about_windows.h"
#include "shell/startup_sequence.h"

using namespace volcane;
using volcane::careertest::ConfigDirTest;
using volcane::careertest::RecordingHost;

namespace {

std::string storedWin() {
  const RegistryContents c = loadRegistryFile(registryFile());
  const std::string* v = c.findValue(RegistryHive::Users, CAREER_KEY_PATH, CAREER_VALUE);
  return v == nullptr ? "<none>" : *v;
}

}  // namespace

class CareerTest : public ConfigDirTest {
 protected:
  // gsHolder is declared before gs, so it is built first and gs can bind to the object it owns.
  CareerTest() : gsHolder(std::make_unique<gameState>()), gs(*gsHolder) {
    allocateGameState(gs);
    gs.controller = {YES, NO};  // side 0 the player, side 1 the computer
  }

  // The career as start-up finds it with "Win" holding text.
  void startWith(const std::string& text) {
    // An ASSERT inside a void helper only leaves the helper; the calling test carries on.
    ASSERT_EQ(writeRegistryString(CAREER_KEY_PATH, CAREER_VALUE, text), YES);
    loadCareer(gs);
  }

  std::unique_ptr<gameState> gsHolder;
  gameState& gs;
  RecordingHost host;
};

// Rank bands: 0 to 10 wins, 11 to 20, 21 to 40, 41 to 80, and 81 upward each give one rank,
// checked at both ends of every band.
TEST(CareerRankTest, RankTable) {
  const struct {
    int wins;
    const char* rank;
  } table[] = {
      {0, "准将"},  {1, "准将"},  {10, "准将"},     {11, "少将"},      {20, "少将"},
      {21, "中将"}, {40, "中将"}, {41, "大将"},     {80, "大将"},      {81, "上級大将"},
      {1000, "上級大将"}, {32767, "上級大将"},
  };
  for (const auto& row : table) EXPECT_STREQ(careerRankFor(row.wins), row.rank) << row.wins;
}

// Only decimal digits, with optional blanks around them, count. An empty text, a sign, a fraction,
// inner blanks, trailing letters or full-width digits give 0, and a number too large for int gives
// 2147483647.
TEST(CareerRankTest, StoredTextToWins) {
  const struct {
    const char* text;
    int wins;
  } table[] = {
      {"0", 0},     {"25", 25},   {" 25 ", 25}, {"007", 7},   {"", 0},      {"12abc", 0},
      {"abc", 0},   {"1 2", 0},   {"-3", 0},    {"+3", 0},    {"1.5", 0},   {"１２", 0},
      {"32767", 32767}, {"99999999999999999999", 2147483647},
  };
  for (const auto& row : table) EXPECT_EQ(parseWinCount(row.text), row.wins) << row.text;
}

// With no stored value, loadCareer overwrites whatever rank and count the state held and writes
// "0".
TEST_F(CareerTest, FirstStartCreatesTheCountAtZero) {
  gs.careerRank = "大将";  // whatever was there before start-up
  gs.winCount = 50;
  loadCareer(gs);
  EXPECT_EQ(gs.careerRank, "准将");
  EXPECT_EQ(gs.winCount, 0);
  EXPECT_EQ(storedWin(), "0");
}

TEST_F(CareerTest, StartUpReadsTheStoredCount) {
  const struct {
    const char* stored;
    int wins;
    const char* rank;
  } table[] = {
      {" 25", 25, "中将"}, {" 11", 11, "少将"}, {"81", 81, "上級大将"},
      {"12abc", 0, "准将"}, {"x", 0, "准将"},
  };
  // Each row overwrites the stored text, so the rows do not depend on each other. The stored text
  // must come back unchanged, blanks and bad characters included.
  for (const auto& row : table) {
    startWith(row.stored);
    EXPECT_EQ(gs.winCount, row.wins) << row.stored;
    EXPECT_EQ(gs.careerRank, row.rank) << row.stored;
    EXPECT_EQ(storedWin(), row.stored) << "only a missing count is written at start-up";
  }
}

TEST_F(CareerTest, EveryRankIsAnnouncedOnceOnTheWinThatReachesIt) {
  loadCareer(gs);
  // Promotions fall on wins 11, 21, 41 and 81, so 100 wins give exactly four messages in rank
  // order, with the boxes recorded in the same order.
  for (int i = 0; i < 100; ++i) recordWin(gs, host);
  EXPECT_EQ(gs.winCount, 100);
  EXPECT_EQ(storedWin(), " 100");
  ASSERT_EQ(host.messages.size(), 4u);
  const char* ranks[] = {"少将", "中将", "大将", "上級大将"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(host.messages[i].text, std::string("優秀な戦績により貴官は") + ranks[i] +
                                         "に昇進しました");
    EXPECT_EQ(host.messages[i].caption, "ゲームの終了");
    EXPECT_EQ(host.boxes[i].icon, MessageIcon::None);
    EXPECT_EQ(host.boxes[i].buttons, MessageButtons::Ok);
  }
  EXPECT_EQ(gs.careerRank, "上級大将");
}

TEST_F(CareerTest, TheEleventhWinPromotesAndTheTwelfthDoesNot) {
  // Starting at 10, the next win reaches the 11 the second rank needs; the win after it crosses no
  // threshold and shows nothing.
  startWith(" 10");
  recordWin(gs, host);
  EXPECT_EQ(gs.winCount, 11);
  EXPECT_EQ(gs.careerRank, "少将");
  EXPECT_EQ(storedWin(), " 11");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "優秀な戦績により貴官は少将に昇進しました");

  recordWin(gs, host);
  EXPECT_EQ(storedWin(), " 12");
  EXPECT_EQ(host.messages.size(), 1u);

  // The next start-up finds the same career.
  gs.careerRank.clear();
  gs.winCount = 0;
  // Clearing memory and reloading shows that the stored " 12" alone restores both count and rank.
  loadCareer(gs);
  EXPECT_EQ(gs.winCount, 12);
  EXPECT_EQ(gs.careerRank, "少将");
}

TEST_F(CareerTest, AnnihilatingTheComputerAtTenWinsGivesTwelveAndPromotes) {
  startWith(" 10");
  // Side 1 is the computer and loses, so the player's count rises to 11 in memory only, with no
  // message. The following recordWin brings it to 12, stores it and announces the rank reached
  // during this game.
  countAnnihilationWin(gs, 1);  // the computer's last ship sinks
  EXPECT_EQ(gs.winCount, 11);
  EXPECT_EQ(storedWin(), " 10") << "the annihilation win is stored with the game's win";
  EXPECT_TRUE(host.messages.empty());
  ASSERT_TRUE(isUserWinOverComputer(gs, 0));
  recordWin(gs, host);
  EXPECT_EQ(gs.winCount, 12);
  EXPECT_EQ(storedWin(), " 12");
  EXPECT_EQ(gs.careerRank, "少将");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "優秀な戦績により貴官は少将に昇進しました");
}

TEST_F(CareerTest, OnlyAUserBeatingTheComputerCounts) {
  const struct {
    i16 side0, side1;
    int side;  // the winner for isUserWinOverComputer, the loser for the annihilation
    bool counts;
  } table[] = {
      {YES, NO, 0, true},  {YES, NO, 1, false},   // side 1 (computer) wins / loses
      {NO, YES, 1, true},  {NO, YES, 0, false},
      {YES, YES, 0, false}, {NO, NO, 0, false},    // two players, two computers
      {YES, NO, -1, false}, {YES, NO, 2, false},   // no such side
  };
  for (const auto& row : table) {
    gs.controller = {row.side0, row.side1};
    EXPECT_EQ(isUserWinOverComputer(gs, row.side), row.counts)
        << row.side0 << " " << row.side1 << " winner " << row.side;
    gs.winCount = 5;
    // The table gives the winner, but countAnnihilationWin takes the losing side. Sides 0 and 1
    // are therefore swapped, while the invalid sides -1 and 2 pass through unchanged and must
    // count nothing.
    countAnnihilationWin(gs, row.side == 0 || row.side == 1 ? 1 - row.side : row.side);
    EXPECT_EQ(gs.winCount, row.counts ? 6 : 5)
        << row.side0 << " " << row.side1 << " winner " << row.side;
  }
}

TEST_F(CareerTest, AnUnwritableRegistryStillCountsInMemory) {
  // A plain file where the config folder should be makes every registry write fail. The count and
  // the promotion message must still work in memory.
  std::ofstream(root / "config") << "a file where the folder should be";
  loadCareer(gs);
  EXPECT_EQ(gs.careerRank, "准将");
  EXPECT_EQ(gs.winCount, 0);
  gs.winCount = 10;
  recordWin(gs, host);
  EXPECT_EQ(gs.winCount, 11);
  EXPECT_EQ(gs.careerRank, "少将");
  EXPECT_EQ(host.messages.size(), 1u);
}

TEST_F(CareerTest, TheCountStopsAtItsLargestValue) {
  // The stored text exceeds int and reads as 2147483647. One more win leaves the count there,
  // writes it back and announces nothing, because the rank does not change.
  startWith("99999999999");
  EXPECT_EQ(gs.winCount, 2147483647);
  recordWin(gs, host);
  EXPECT_EQ(gs.winCount, 2147483647);
  EXPECT_EQ(storedWin(), " 2147483647");
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(CareerTest, StartUpLoadsTheCareerAndTheVersionWindowShowsIt) {
  ASSERT_EQ(writeRegistryString(CAREER_KEY_PATH, CAREER_VALUE, " 45"), YES);
  // The career is read before the set-up check, so even a first run (no title picture in
  // this empty working folder) has it.
  EXPECT_FALSE(runStartup(gs, host, "", root));
  EXPECT_EQ(gs.winCount, 45);
  EXPECT_EQ(gs.careerRank, "大将");
  openVersionWindow(gs, host, "東郷");
  // The admiral line joins the rank, two blanks and the given name, then a carriage return and the
  // title.
  EXPECT_EQ(gs.screen.shell.formVer.admiral, "大将  東郷\r艦隊司令官");
}
