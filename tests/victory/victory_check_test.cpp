/*
 * Tests checkVictoryScript, which reads a victory script's lines and returns its problems, each
 * with a 1-based line and a message, and the UNIT references it found with their lines. The
 * helpers build a script from two condition strings plus all three text blocks and split it into
 * lines. Problems are printed only when an expectation fails. The cases cover a clean script,
 * faults inside conditions, the layout of the blocks and texts, and lines past the end of the
 * table.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "victory/victory_check.h"

using namespace volcane;

namespace {

// getline drops the final newline, so text ending in "\n" gives no trailing empty line; the last
// line of script() is ENDNOWINNER.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// Holds side 0's win text, side 1's win text and the no-winner text, so a script built with it
// lacks none of them.
const char* const TEXTS =
    "WIN_C0\n東軍の勝利\nENDWIN_C0\nWIN_C1\n西軍の勝利\nENDWIN_C1\n"
    "NOWINNER\n引き分け\nENDNOWINNER\n";

std::string script(const std::string& c0, const std::string& c1) {
  return "START_C0\n" + c0 + "\nEND_C0\nSTART_C1\n" + c1 + "\nEND_C1\n" + TEXTS;
}

// Lists each problem as "line: message" for the failure output.
std::string describe(const VictoryScriptCheck& r) {
  std::string s;
  for (const auto& p : r.problems) s += std::to_string(p.line) + ": " + p.message + "\n";
  return s;
}

TEST(VictoryCheck, ACleanScriptHasNoProblemsAndListsItsUnits) {
  const auto clean = checkVictoryScript(lines(script(
      "( TYPE TURN >= 5 [ UNIT 3 SUNK = 1 EndUnit UNIT 60 SUNK = 1 EndUnit ] )",
      "( MOREUNIT { ESUNKCT > 2 CHKTURN = 9 }\n[ RESTCT => 3 ]\n( UNIT 7 CANTFIRE EndUnit\n) )")));
  EXPECT_TRUE(clean.problems.empty()) << describe(clean);
  ASSERT_EQ(clean.units.size(), 3u);
  EXPECT_EQ(clean.units[0].line, 2);
  EXPECT_EQ(clean.units[0].unit, 3);
  EXPECT_EQ(clean.units[1].unit, 60);
  EXPECT_EQ(clean.units[2].line, 7);
  EXPECT_EQ(clean.units[2].unit, 7);
}

TEST(VictoryCheck, ReportsFaultsInConditions) {
  // Each faulty condition stands as side 1's (line 5, its END_C1 on line 6); the problem
  // names its key text.
  const struct { const char* cond; const char* expected; } cases[] = {
      {"( TURN == 5 )", "比較演算子"},
      {"( TURN 5 )", "比較演算子"},
      {"( RESTCT", "比較演算子"},
      {"( CHKTURN", "比較演算子"},
      {"( TURN = five )", "数値"},
      {"( TURN =", "数値"},
      {"( UNIT x SUNK = 1 EndUnit )", "数値"},
      {"( UNIT 3 sunk = 1 EndUnit )", "UNIT para err!"},
      {"( UNIT 3 SUNK = 1 UNIT 4 SUNK = 1 EndUnit )", "「UNIT」 は EndUnit"},
      {"( UNIT 3 CANFIRE EndUnit )", "「)」 は読み飛ばされます"},
      {"( UNIT 102 SUNK = 1 EndUnit )", "0 から 101"},
      {"( UNIT -1 X = 1 EndUnit )", "0 から 101"},
      {"( turn = 5 )", "不明な語 「turn」"},
      {"(\tTURN = 5 )", "不明な語"},
      {"( TURN = 5 ) )", "開き括弧がありません"},
      {"( ( TURN = 5 )", "level error c1"},
      {"TURN = 5", "常に成り立ちません"},
      {"TURN = 5 ( RESTCT > 1 )", "括弧の外"},
      {"( [ TURN = 5 ] RESTCT > 2 )", "閉じた [ ]"},
      {"{ { TURN = 5 } RESTCT > 2 }", "閉じた { }"},
  };
  for (const auto& c : cases) {
    const auto r = checkVictoryScript(lines(script("( TURN = 1 )", c.cond)));
    bool found = false;
    for (const auto& p : r.problems)
      found = found || ((p.line == 5 || p.line == 6) &&
                        p.message.find(c.expected) != std::string::npos);
    EXPECT_TRUE(found) << c.cond << "\n" << describe(r);
  }
  // Closed groups of the same kind as the open one read as written: nothing to report.
  for (const char* fine : {"( ( TURN = 5 ) RESTCT > 2 )", "[ [ TURN = 5 ] RESTCT > 2 ]"}) {
    const auto r = checkVictoryScript(lines(script("( TURN = 1 )", fine)));
    EXPECT_TRUE(r.problems.empty()) << fine << "\n" << describe(r);
  }
}

TEST(VictoryCheck, ReportsBlockAndTextStructure) {
  const struct { std::string text; int line; const char* expected; } cases[] = {
      {"START_C0\n( TURN = 1 )\n" + std::string(TEXTS), 1, "END_C0 がありません"},
      {"START_C0\n( TURN = 1 )\nSTART_C1\n( TURN = 1 )\nEND_C1\n" + std::string(TEXTS), 3,
       "終わる前に"},
      {"( TURN = 1 )\nEND_C0\n" + std::string(TEXTS), 2, "START_C0 がありません"},
      {"START_C0\n( TURN = 1 )\nEND_C1\n" + std::string(TEXTS), 3, "END_C1 で終わって"},
      {"START_C1\n( TURN = 1 )\nEND_C1\nSTART_C0\n( TURN = 1 )\nEND_C0\n" + std::string(TEXTS),
       4, "END_C1 より後"},
      {"START_C0 ( TURN = 1 )\n( TURN = 1 )\nEND_C0\n" + std::string(TEXTS), 1, "読まれません"},
      {std::string(TEXTS), 0, "どちらもありません"},
      {"START_C0\n( TURN = 1 )\nEND_C0\nSTART_C1\n( TURN = 1 )\nEND_C1\nWIN_C0\nx\nENDWIN_C0\n",
       0, "側1の勝利の文章"},
      {"START_C0\n( TURN = 1 )\nEND_C0\nSTART_C1\n( TURN = 1 )\nEND_C1\nWIN_C0\nx\nENDWIN_C0\n"
       "WIN_C1\ny\nENDWIN_C1\n", 0, "引き分けの文章"},
      {"START_C0\n( TURN = 1 )\nEND_C0\nWIN_C0\n勝ち\n", 4, "ENDWIN_C0 がありません"},
      {"START_C0\n( TURN = 1 )\nEND_C0\nWIN_C0 \n勝ち\nENDWIN_C0\n", 4, "前後に空白"},
      // A text line between the blocks is read as words: a keyword in it can break the
      // game's reading.
      {"START_C0\n( TURN = 1 )\nEND_C0\nWIN_C0\nTURN になれば\nENDWIN_C0\n"
       "START_C1\n( TURN = 1 )\nEND_C1\n" + std::string(TEXTS), 5, "比較演算子"},
  };
  for (const auto& c : cases) {
    const auto r = checkVictoryScript(lines(c.text));
    bool found = false;
    for (const auto& p : r.problems)
      found = found || (p.line == c.line && p.message.find(c.expected) != std::string::npos);
    EXPECT_TRUE(found) << c.text << "\n" << describe(r);
  }
  // A side 0 block alone needs only side 0's text.
  const auto alone =
      checkVictoryScript(lines("START_C0\n( TURN = 1 )\nEND_C0\nWIN_C0\n勝ち\nENDWIN_C0"));
  EXPECT_TRUE(alone.problems.empty()) << describe(alone);
}

TEST(VictoryCheck, LinesBeyondTheTableAreReported) {
  std::vector<std::string> many = lines(script("( TURN = 1 )", "( TURN = 1 )"));
  // The 12-line script is padded with empty lines to 300, past the 256 lines the table reads.
  many.resize(300, "");
  many[280] = "START_C0";  // never read
  const auto r = checkVictoryScript(many);
  ASSERT_EQ(r.problems.size(), 1u) << describe(r);
  EXPECT_EQ(r.problems[0].line, 257);
}

}  // namespace
