#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <sstream>

#include "host/headless_host.h"
#include "victory/victory_check.h"
#include "victory/victory_script.h"

using namespace volcane;

namespace {

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// Side 0 has 10 ships, 8 left; side 1 has 12 ships, 7 left. Turn 3, side 0's phase.
// Unit 3: at (4, 5), afloat, damage 2 of 10. Unit 4: sunk. Unit 5: damage 3 of 6, out of
// action. Unit 55 (side 1): damage 0 of 8.
class Victory : public ::testing::Test {
 protected:
  void SetUp() override {
    gs = std::make_unique<gameState>();
    allocateGameState(*gs);
    gs->unitCount = {10, 12};
    gs->shipsLeft = {8, 7};
    gs->turnNo = 3;
    gs->phaseSide = 0;
    setUnit(3, 4, 5, 0, 2, 10);
    setUnit(4, 6, 7, 1, 12, 12);
    setUnit(5, 1, 1, 0, 3, 6);
    setUnit(55, 9, 9, 0, 0, 8);
  }
  void setUnit(int n, int col, int row, int sunk, int damage, int durability) {
    gs->up[0][n] = to16(col);
    gs->up[1][n] = to16(row);
    gs->up[12][n] = to16(sunk);
    gs->up[10][n] = to16(damage);
    gs->up[7][n] = to16(durability);
  }
  void load(const std::string& text) {
    const auto lines = splitLines(text);
    gs->victoryScript.assign(MAX_SCRIPT_LINES, std::string());
    for (std::size_t i = 0; i < lines.size() && i < MAX_SCRIPT_LINES; ++i)
      gs->victoryScript[i] = lines[i];
    gs->victoryLines = to16(static_cast<int>(lines.size()));
  }
  int eval(const std::string& text) {
    load(text);
    host.messages.clear();
    return evaluateVictory(*gs, host);
  }
  // A script with only a side 0 condition, or both.
  static std::string side0(const std::string& cond) {
    return "START_C0\n" + cond + "\nEND_C0\n";
  }
  static std::string both(const std::string& c0, const std::string& c1) {
    return side0(c0) + "START_C1\n" + c1 + "\nEND_C1\n";
  }
  std::vector<std::string> messageTexts() const {
    std::vector<std::string> t;
    for (const auto& m : host.messages) t.push_back(m.text + "|" + m.caption);
    return t;
  }

  std::unique_ptr<gameState> gs;
  HeadlessHost host;
};

// ---- Conditions and their values -----------------------------------------------------------

TEST_F(Victory, TermsOfSideZeroCondition) {
  // Each condition is side 0's alone: 0 when it holds, -1 otherwise. Values of the fixture:
  // SUNKCT 2, RESTCT 8, ESUNKCT 5, ERESTCT 7, TURN 3.
  const struct { const char* cond; int expected; } cases[] = {
      {"( SUNKCT = 2 )", 0},          {"( SUNKCT > 2 )", -1},
      {"( RESTCT >= 8 )", 0},         {"( RESTCT => 9 )", -1},
      {"( ESUNKCT >= 5 )", 0},        {"( ESUNKCT > 5 )", -1},
      {"( ERESTCT < 8 )", 0},         {"( ERESTCT <= 6 )", -1},
      {"( ERESTCT =< 7 )", 0},        {"( TURN <> 3 )", -1},
      {"( TURN <> 4 )", 0},           {"( MOREUNIT )", 0},
      // Numbers are taken to the nearest integer, halves to the even one.
      {"( TURN = 2.5 )", -1},         {"( TURN < 3.5 )", 0},
      {"( TURN = 2.6 )", 0},          {"( TURN = 3.4 )", 0},
      {"( TURN = +3 )", 0},
      {"( TURN > -1 )", 0},           {"( TURN = 0.3e1 )", 0},
      {"( UNIT 3 X = 4 EndUnit )", 0}, {"( UNIT 3 Y = 4 EndUnit )", -1},
      {"( UNIT 3 Y = 5 EndUnit )", 0}, {"( UNIT 3 DAMEGE > 1 EndUnit )", 0},
      {"( UNIT 3 SUNK = 1 EndUnit )", -1}, {"( UNIT 4 SUNK = 1 EndUnit )", 0},
      {"( UNIT 55 DAMEGE = 0 EndUnit )", 0},
      // Out of action is damage at least half the durability; the term ends its line.
      {"( UNIT 5 CANTFIRE EndUnit\n)", 0},  {"( UNIT 5 CANFIRE EndUnit\n)", -1},
      {"( UNIT 3 CANTFIRE EndUnit\n)", -1}, {"( UNIT 3 CANFIRE EndUnit\n)", 0},
      // Tokens split at half-width blanks only, keywords are exact.
      {"   (   TURN    =   3   )  ", 0},
      {"( turn = 99 )", 0},            // unknown word: ignored, the group stays true
      {"(\xE3\x80\x80TURN = 99 )", -1},  // full-width blank: "(　TURN" is one word, no group
      {"(\tTURN = 99 )", -1},
      {"( TYPE TURN = 3 )", 0},
      // A line's further tokens are further terms.
      {"( TURN = 3 RESTCT = 8 ESUNKCT = 5 )", 0}, {"( TURN = 3 RESTCT = 7 )", -1},
      // A term written outside any group reaches nothing; the side needs group 1.
      {"TURN = 3", -1},                {"TURN = 99 ( TURN = 3 )", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(eval(side0(c.cond)), c.expected) << c.cond;
    EXPECT_TRUE(host.messages.empty()) << c.cond;
  }
}

TEST_F(Victory, MoreUnitAndEnemyValuesAreSeenFromEachSide) {
  // Side 1 has fewer ships left than side 0 and has sunk 2 of side 0's.
  EXPECT_EQ(eval(both("( TURN = 99 )", "( MOREUNIT )")), -1);
  EXPECT_EQ(eval(both("( TURN = 99 )", "( ESUNKCT = 2 RESTCT = 7 SUNKCT = 5 ERESTCT = 8 )")), 1);
}

TEST_F(Victory, SideZeroOnlyScriptDecidesWhicheverPhaseEnds) {
  for (int phase = 0; phase < 2; ++phase) {
    gs->phaseSide = to16(phase);
    gs->shipsLeft[1] = 8;  // four sunk
    EXPECT_EQ(eval(side0("( ESUNKCT >= 5 )")), -1);
    gs->shipsLeft[1] = 7;  // the fifth goes down
    EXPECT_EQ(eval(side0("( ESUNKCT >= 5 )")), 0);
  }
}

TEST_F(Victory, ChkTurnHoldsOnlyAtTheEndOfTheTurnTurnAlreadyAtItsStart) {
  const struct { int turn, side; int chk, turnAtLeast; } phases[] = {
      {8, 1, -1, -1}, {9, 0, -1, 0}, {9, 1, 0, 0}, {10, 0, -1, 0}, {10, 1, -1, 0}};
  for (const auto& p : phases) {
    gs->turnNo = to16(p.turn);
    gs->phaseSide = to16(p.side);
    EXPECT_EQ(eval(side0("( CHKTURN = 9 )")), p.chk) << p.turn << "/" << p.side;
    EXPECT_EQ(eval(side0("( CHKTURN >= 9 )")), p.chk) << "operator is ignored";
    EXPECT_EQ(eval(side0("( TURN >= 9 )")), p.turnAtLeast) << p.turn << "/" << p.side;
  }
}

TEST_F(Victory, EitherOfTwoShipsSunk) {
  const std::string script = side0("[ UNIT 3 SUNK = 1 EndUnit UNIT 6 SUNK = 1 EndUnit ]");
  EXPECT_EQ(eval(script), -1);
  gs->up[12][6] = 1;
  EXPECT_EQ(eval(script), 0);
  gs->up[12][6] = 0;
  gs->up[12][3] = 1;
  EXPECT_EQ(eval(script), 0);
  // Without EndUnit the next term's UNIT is swallowed and the rest are unknown words.
  gs->up[12][3] = 0;
  gs->up[12][6] = 1;
  EXPECT_EQ(eval(side0("[ UNIT 3 SUNK = 1 UNIT 6 SUNK = 1 EndUnit ]")), -1);
}

// ---- Groups ----------------------------------------------------------------------------------

TEST_F(Victory, GroupsCombineTermsIntoTheGroupOpenedLast) {
  const struct { const char* cond; int turn, restct; int expected; } cases[] = {
      // RESTCT > 2 goes into the closed [ ] group (OR), which ) then ANDs in.
      {"( [ TURN = 5 ] RESTCT > 2 )", 5, 1, 0},
      {"( [ TURN = 5 ] RESTCT > 2 )", 4, 3, 0},
      {"( [ TURN = 5 ] RESTCT > 2 )", 4, 1, -1},
      // Written before the inner group, it is ANDed as it reads.
      {"( RESTCT > 2 [ TURN = 5 ] )", 4, 3, -1},
      {"( RESTCT > 2 [ TURN = 5 ] )", 5, 3, 0},
      // NOR: true when none holds.
      {"{ TURN = 5 RESTCT > 2 }", 4, 1, 0},
      {"{ TURN = 5 RESTCT > 2 }", 5, 1, -1},
      {"{ TURN = 5 RESTCT > 2 }", 4, 3, -1},
      {"( { TURN = 5 } RESTCT > 2 )", 4, 3, -1},  // into the NOR: not 5 and not > 2
      {"( { TURN = 5 } RESTCT > 2 )", 4, 1, 0},
      {"[ { TURN = 5 } ( RESTCT > 2 ) ]", 5, 3, 0},
      {"[ { TURN = 5 } ( RESTCT > 2 ) ]", 5, 1, -1},
      // Closing brackets need not match: each closes the innermost group with its own kind.
      {"[ TURN = 5 RESTCT > 2 )", 4, 3, 0},
      {"( TURN = 5 RESTCT > 2 ]", 4, 3, -1},
      {"{ TURN = 5 )", 4, 1, 0},
      // Groups may span lines; terms may not.
      {"(\nTURN = 4\n[ RESTCT = 3\n]\n)", 4, 3, 0},
  };
  for (const auto& c : cases) {
    gs->turnNo = to16(c.turn);
    gs->shipsLeft[0] = to16(c.restct);
    EXPECT_EQ(eval(side0(c.cond)), c.expected) << c.cond << " turn " << c.turn;
    EXPECT_TRUE(host.messages.empty()) << c.cond;
  }
}

TEST_F(Victory, ClosingBracketsBeyondTheRootAreHarmless) {
  EXPECT_EQ(eval(side0(") ] } ( TURN = 3 ) ) ] }")), 0);
  EXPECT_EQ(eval(side0(") ( TURN = 4 ) )")), -1);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(Victory, UnclosedGroupsShowTheLevelErrorAndStillTakeGroupOne) {
  // Group 2 is never folded into group 1, which keeps its starting value.
  EXPECT_EQ(eval(both("( ( TURN = 99 )", "[ TURN = 3")), 2);
  EXPECT_EQ(messageTexts(), (std::vector<std::string>{"level error c0|", "level error c1|"}));
  EXPECT_EQ(eval(side0("[ TURN = 99")), -1);
  EXPECT_EQ(messageTexts(), (std::vector<std::string>{"level error c0|"}));
  // CANTFIRE swallows the token after EndUnit: a bracket there stays open.
  EXPECT_EQ(eval(side0("( UNIT 5 CANTFIRE EndUnit )")), 0);
  EXPECT_EQ(messageTexts(), (std::vector<std::string>{"level error c0|"}));
}

// ---- Blocks ----------------------------------------------------------------------------------

TEST_F(Victory, BlocksAndResults) {
  const struct { const char* name; std::string script; int expected; } cases[] = {
      {"no script", "", -1},
      {"side 1 alone", "START_C1\n( TURN = 3 )\nEND_C1", 1},
      {"only side 0 holds", both("( TURN = 3 )", "( MOREUNIT TURN = 3 )"), 0},
      {"both hold", both("( TURN = 3 )", "( TURN >= 3 )"), 2},
      {"side 0 missing END", "START_C0\n( TURN = 3 )\nSTART_C1\n( TURN = 99 )\nEND_C1", -1},
      {"END_C1 stops evaluation",
       "START_C1\n( TURN = 3 )\nEND_C1\nSTART_C0\n( TURN = 3 )\nEND_C0", 1},
      {"rest of a START line is not read", "START_C0 ( TURN = 99 )\n( TURN = 3 )\nEND_C0", 0},
      {"END mid-line", "START_C0\n( TURN = 3 ) END_C0 START_C1\n", 0},
      {"START clears earlier groups", "( TURN = 3 )\nSTART_C0\n[ TURN = 99 ]\nEND_C0", -1},
      {"no group at all", "START_C0\nEND_C0", -1},
      {"texts read as words between blocks",
       "START_C0\n( TURN = 3 )\nEND_C0\nWIN_C0\n勝利 ( ] 万歳\nENDWIN_C0\n"
       "START_C1\n( TURN = 3 )\nEND_C1", 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(eval(c.script), c.expected) << c.name;
    EXPECT_TRUE(host.messages.empty()) << c.name;
  }
}

TEST_F(Victory, OnlyTheCountedLinesAreRead) {
  load(side0("( TURN = 3 )"));
  gs->victoryLines = 2;  // END_C0 is not among them
  EXPECT_EQ(evaluateVictory(*gs, host), -1);
  gs->victoryLines = 0;
  EXPECT_EQ(evaluateVictory(*gs, host), -1);
  gs->victoryLines = -5;
  EXPECT_EQ(evaluateVictory(*gs, host), -1);
  gs->victoryLines = 3;
  EXPECT_EQ(evaluateVictory(*gs, host), 0);
  gs->victoryLines = 30000;  // more than the table holds: the 256 lines are read
  EXPECT_EQ(evaluateVictory(*gs, host), 0);
  gs->victoryScript.resize(2);  // a table shorter than the count is never overrun
  EXPECT_EQ(evaluateVictory(*gs, host), -1);
}

// ---- Faults in a script ----------------------------------------------------------------------

TEST_F(Victory, AFaultMakesOnlyItsOwnSideFalse) {
  enum Fault { Op, Num, Unit };
  const auto message = [](Fault f, int line) {
    if (f == Unit) return std::string(UNIT_PARA_ERROR) + "|" + UNIT_PARA_CAPTION;
    return std::string(f == Op ? OPERATOR_ERROR_TEXT : NUMBER_ERROR_TEXT) + "（" +
           std::to_string(line) + "行目）|" + SCRIPT_ERROR_CAPTION;
  };
  const struct { const char* faulty; Fault fault; } cases[] = {
      {"( TURN >= 0 TURN == 3 )", Op},
      {"( TURN >= 0 TURN 3 )", Op},
      {"( TURN >= 0 TURN )", Op},  // ")" is no operator
      {"( TURN >= 0 RESTCT", Op},
      {"( TURN >= 0 CHKTURN", Op},
      {"( TURN >= 0 SUNKCT =", Num},
      {"( TURN >= 0 SUNKCT = x )", Num},
      {"( TURN >= 0 SUNKCT = 3x )", Num},
      {"( TURN >= 0 SUNKCT = ３ )", Num},
      {"( TURN >= 0 SUNKCT = inf )", Num},
      {"( TURN >= 0 SUNKCT = 1e999 )", Num},
      {"( TURN >= 0 CHKTURN = ? )", Num},
      {"( TURN >= 0 UNIT )", Num},
      {"( TURN >= 0 UNIT 3 SUNK = )", Num},
      {"( TURN >= 0 UNIT 3 SUNK >< 1 EndUnit )", Op},
      {"( TURN >= 0 UNIT 3 sunk = 1 EndUnit )", Unit},
      {"( TURN >= 0 UNIT 3 DAMAGE = 1 EndUnit )", Unit},
      {"( TURN >= 0 UNIT 3\n)", Unit},
      // One message for the block, however many faults follow.
      {"( TURN >= 0 TURN == 3 RESTCT ?? 2 UNIT 3 Q )", Op},
  };
  for (const auto& c : cases) {
    // The faulty block is side 0's, then side 1's; the other side's condition holds.
    EXPECT_EQ(eval(both(c.faulty, "( TURN = 3 )")), 1) << c.faulty;
    EXPECT_EQ(messageTexts(), std::vector<std::string>{message(c.fault, 2)}) << c.faulty;
    EXPECT_EQ(eval(both("( TURN = 3 )", c.faulty)), 0) << c.faulty;
    EXPECT_EQ(messageTexts(), std::vector<std::string>{message(c.fault, 5)}) << c.faulty;
  }
}

TEST_F(Victory, AfterAFaultTheNextBlockLineIsFound) {
  // The faulty token is END_C0 itself: the block still ends there, with no level error.
  EXPECT_EQ(eval("START_C0\n( TURN END_C0\nSTART_C1\n( TURN = 3 )\nEND_C1"), 1);
  EXPECT_EQ(host.messages.size(), 1u);
  // The faulty block's own END is missing: reading resumes at side 1's START.
  EXPECT_EQ(eval("START_C0\n( TURN = x\n( TURN = 3 )\nSTART_C1\n( TURN = 3 )\nEND_C1"), 1);
  EXPECT_EQ(host.messages.size(), 1u);
  // A fault between the blocks (a text line read as words) concerns neither side.
  EXPECT_EQ(eval(side0("( TURN = 3 )") + "TURN ですね\nSTART_C1\n( TURN = 3 )\nEND_C1"), 2);
  EXPECT_EQ(host.messages.size(), 1u);
}

TEST_F(Victory, UnitsOutsideTheTableNeverHold) {
  const struct { const char* cond; int expected; } cases[] = {
      {"( UNIT 102 SUNK = 0 EndUnit )", -1},
      {"( UNIT -1 X >= -32768 EndUnit )", -1},
      {"( UNIT 30000 CANFIRE EndUnit\n)", -1},
      {"( UNIT 1e9 CANTFIRE EndUnit\n)", -1},
      {"{ UNIT 500 SUNK = 0 EndUnit }", 0},  // a false term keeps a NOR true
      {"( UNIT 101.4 SUNK = 0 EndUnit )", 0},
      {"( UNIT 101.5 SUNK = 0 EndUnit )", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(eval(side0(c.cond)), c.expected) << c.cond;
    EXPECT_TRUE(host.messages.empty()) << c.cond;
  }
}

// ---- Texts -----------------------------------------------------------------------------------

TEST_F(Victory, TextBlocksAreFoundByWholeLines) {
  load(both("( TURN = 3 )", "( TURN = 3 )") +
       "WIN_C0\n東軍の勝利\n  二行目 \nENDWIN_C0\n"
       "WIN_C1 \nWIN_C1\n西軍の勝利\nENDWIN_C1\n"
       "NOWINNER\n引き分け\nWIN_C0\n");
  using L = std::vector<std::string>;
  EXPECT_EQ(victoryText(*gs, 0), (L{"東軍の勝利", "  二行目 "}));
  EXPECT_EQ(victoryText(*gs, 1), (L{"西軍の勝利"}));
  EXPECT_EQ(victoryText(*gs, 2), (L{"引き分け", "WIN_C0"}));  // no end: up to the last line
  EXPECT_EQ(victoryText(*gs, -1), L{});
  EXPECT_EQ(victoryText(*gs, 3), L{});
  gs->victoryLines = 14;  // only the counted lines are shown
  EXPECT_EQ(victoryText(*gs, 1), (L{"西軍の勝利"}));
  EXPECT_EQ(victoryText(*gs, 2), L{});
  gs->victoryLines = 8;
  EXPECT_EQ(victoryText(*gs, 0), (L{"東軍の勝利"}));
}

// ---- Robustness --------------------------------------------------------------------------

TEST_F(Victory, GarbledScriptsNeverCrashOrHang) {
  static const char* const words[] = {
      "START_C0", "END_C0", "START_C1", "END_C1", "(", "[", "{", ")", "]", "}", "UNIT",
      "CHKTURN", "MOREUNIT", "SUNKCT", "RESTCT", "ESUNKCT", "ERESTCT", "TURN", "TYPE", "X", "Y",
      "SUNK", "DAMEGE", "CANTFIRE", "CANFIRE", "EndUnit", "=", ">", "<", ">=", "=>", "<=",
      "=<", "<>", "==", "0", "1", "3", "5", "-1", "101", "102", "99999", "2.5", "1e400", "",
      "x", "\t", "\xE3\x80\x80", "WIN_C0", "ENDWIN_C0", "NOWINNER", "ｱ", "(((", "-", ".", "+",
      "\r", "\x80\xFF", "1e", "0x10", "--1", "nan", "EndUnit EndUnit"};
  constexpr int N = sizeof(words) / sizeof(words[0]);
  std::mt19937 rng(20240611);
  for (int round = 0; round < 400; ++round) {
    const int lineCount = static_cast<int>(rng() % 300);
    std::vector<std::string> lines;
    for (int i = 0; i < lineCount; ++i) {
      std::string line;
      const int tokens = static_cast<int>(rng() % 12);
      for (int t = 0; t < tokens; ++t) {
        line += words[rng() % N];
        line += rng() % 5 == 0 ? "  " : " ";
      }
      lines.push_back(line);
    }
    gs->victoryScript = lines;
    gs->victoryScript.resize(std::max<std::size_t>(lines.size(), MAX_SCRIPT_LINES));
    gs->victoryLines = to16(lineCount);
    gs->turnNo = to16(rng() % 50);
    gs->phaseSide = to16(rng() % 2);
    host.messages.clear();
    const int r = evaluateVictory(*gs, host);
    ASSERT_GE(r, -1);
    ASSERT_LE(r, 2);
    for (int k = -1; k <= 2; ++k) victoryText(*gs, k);
    const VictoryScriptCheck check = checkVictoryScript(lines);
    for (const auto& p : check.problems) ASSERT_LE(p.line, lineCount + 1);
  }
}

}  // namespace
