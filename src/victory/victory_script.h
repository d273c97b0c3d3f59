// The victory condition script of a scenario: one condition for each side, read as tokens,
// and the texts shown when side 0 wins, side 1 wins or nobody wins.
//
// Condition blocks:  START_C0 ... END_C0  and  START_C1 ... END_C1  (evaluation stops at
// END_C1). Text blocks: WIN_C0 ... ENDWIN_C0, WIN_C1 ... ENDWIN_C1, NOWINNER ... ENDNOWINNER,
// found by comparing whole lines.
//
// The pieces below the evaluator (the line tokenizer, the term reader, the group stack) are
// shared with the author's script check, so both read a script the same way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

// Evaluates both sides' conditions at a phase end. Returns -1 when neither holds (also when
// the scenario has no script), 0 when only side 0's holds, 1 when only side 1's holds and 2
// when both hold (a draw). Script faults are shown through the host's message boxes.
int evaluateVictory(gameState& gs, Host& host);

// The text block for a result of evaluateVictory (0, 1 or 2): the lines after the first line
// "WIN_C0", "WIN_C1" or "NOWINNER" up to the next line "ENDWIN_C0", "ENDWIN_C1" or
// "ENDNOWINNER", or to the end of the script when the end marker is missing. Empty for any
// other result or when the block is missing.
std::vector<std::string> victoryText(const gameState& gs, int result);

// The lines of the script the game reads: the first victoryLines lines, at most 256.
int victoryLinesUsed(const gameState& gs);

// ---- Reading a script ----------------------------------------------------------------------

// Message texts and captions of the evaluator (the checker reports the same faults).
inline constexpr const char* LEVEL_ERROR_C0 = "level error c0";
inline constexpr const char* LEVEL_ERROR_C1 = "level error c1";
inline constexpr const char* UNIT_PARA_ERROR = "UNIT para err!";
inline constexpr const char* UNIT_PARA_CAPTION = "EndUnit";
inline constexpr const char* SCRIPT_ERROR_CAPTION = "勝利条件の誤り";
inline constexpr const char* OPERATOR_ERROR_TEXT = "比較演算子が正しくありません";
inline constexpr const char* NUMBER_ERROR_TEXT = "数値が正しくありません";

// Splits one line into tokens at half-width blanks only. Leading blanks and runs of blanks
// are skipped; a full-width blank or a tab is part of a token. At the end of the line the
// next token is the empty string, as often as it is asked for.
class ScriptLine {
 public:
  explicit ScriptLine(std::string_view text) : text_(text) {}
  std::string_view next();
  // Where the next token is looked for; rewind() goes back to such a place.
  std::size_t position() const { return pos_; }
  void rewind(std::size_t pos) { pos_ = pos; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// What a token means where a term or a bracket may start.
enum class ScriptWord {
  Empty,      // the line is used up
  Start0, Start1, End0, End1,
  OpenAnd,    // "("
  OpenOr,     // "["
  OpenNor,    // "{"
  Close,      // ")" "]" "}" alike
  Unit, ChkTurn, MoreUnit,
  SunkCt, RestCt, ESunkCt, ERestCt, Turn,
  Other,      // TYPE and every other word: ignored
};
ScriptWord classifyWord(std::string_view token);

enum class CompareOp { Eq, Gt, Lt, Ge, Le, Ne };
// "=", ">", "<", ">=" or "=>", "<=" or "=<", "<>"; false for anything else.
bool parseCompareOp(std::string_view token, CompareOp& op);
bool compareValues(int gameValue, CompareOp op, int number);

// A decimal number taken to the nearest integer (halves to even). Signs, a fraction and an
// exponent are allowed; anything else in the token, or nothing at all, is refused. Values
// far outside the game's 16-bit range are held at +-1000000, which compares the same.
bool parseScriptNumber(std::string_view token, int& value);

enum class UnitAttribute { X, Y, Sunk, Damage, CantFire, CanFire };
enum class ScriptError { None, Operator, Number, UnitAttribute };

// One term as read from a line, before it is given a value.
struct ScriptTerm {
  ScriptWord word = ScriptWord::Other;  // the keyword that started it
  bool hasUnit = false;                 // UNIT n: n was read
  int unit = 0;
  UnitAttribute attribute = UnitAttribute::X;
  CompareOp op = CompareOp::Eq;
  int number = 0;
  // Tokens read and ignored: the one after a UNIT comparison's number (written EndUnit),
  // the two after CANTFIRE/CANFIRE (EndUnit and the empty end of the line).
  std::vector<std::string_view> skipped;

  ScriptError error = ScriptError::None;
  std::size_t errorPosition = 0;  // where the faulty token starts (or the end of the line)
  std::string_view errorToken;    // the faulty token, empty when one was missing
};

// Reads the rest of a term whose keyword `word` (Unit, ChkTurn, MoreUnit or a value
// keyword) has just been taken from `line`.
ScriptTerm readTerm(ScriptWord word, ScriptLine& line);

enum class GroupKind { And, Or, Nor };

// The open groups of one condition. Groups are numbered 1, 2, ... in the order they are
// opened; group 0 is the root, which collects nothing. A term is combined into the group
// opened last (which after an inner group has closed is that inner group); a closing
// bracket folds the groups opened directly inside the top group into it, in opening order
// and with its own kind, then pops it. The root is never popped.
class GroupStack {
 public:
  GroupStack() { reset(); }
  void reset();
  void open(GroupKind kind);
  bool close();                          // false when only the root is open
  void combine(bool term);               // into the group opened last
  int lastOpened() const { return static_cast<int>(groups_.size()) - 1; }
  int top() const { return stack_.back(); }
  int depth() const { return static_cast<int>(stack_.size()) - 1; }  // 0: only the root
  bool isOpen(int group) const;
  int parent(int group) const { return groups_[group].parent; }
  GroupKind kind(int group) const { return groups_[group].kind; }
  // The value of group 1, false when no group was opened.
  bool result() const { return groups_.size() > 1 && groups_[1].value; }

 private:
  struct Group {
    GroupKind kind = GroupKind::And;
    bool value = true;
    int parent = -1;
    std::vector<int> children;
  };
  static bool fold(GroupKind kind, bool value, bool term);
  std::vector<Group> groups_;
  std::vector<int> stack_;
};

}  // namespace volcane
