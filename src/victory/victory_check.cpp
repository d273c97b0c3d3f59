/*
 * Checks a victory script by reading it the way evaluateVictory does, through the shared
 * ScriptLine, classifyWord, readTerm and GroupStack, and reports where the game would fail or
 * would read the script differently from what was probably meant. A Checker walks at most
 * MAX_SCRIPT_LINES lines once. It keeps which condition block is open, which START lines were
 * seen, whether END_C1 was passed and whether the open block already had a fault. checkTexts then
 * looks for the text block markers by comparing whole lines. run() moves the collected result out,
 * so it is called once per Checker.
 */
#include "victory/victory_check.h"

#include <algorithm>
#include <string_view>

#include "state/game_state.h"
#include "victory/victory_script.h"

namespace volcane {

namespace {

std::string quoted(std::string_view token) { return "「" + std::string(token) + "」"; }

// Shows each group kind as the bracket pair that opens and closes it, for use in messages.
std::string kindName(GroupKind k) {
  switch (k) {
    case GroupKind::And: return "( )";
    case GroupKind::Or: return "[ ]";
    case GroupKind::Nor: return "{ }";
  }
  return "";
}

// Strips half-width blanks, tabs, CR and LF from both ends; it is used only to find lines that
// differ from a marker by such characters.
std::string trimmed(const std::string& s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  std::size_t a = 0, b = s.size();
  while (a < b && blank(s[a])) ++a;
  while (b > a && blank(s[b - 1])) --b;
  return s.substr(a, b - a);
}

class Checker {
 public:
  explicit Checker(const std::vector<std::string>& lines) : lines_(lines) {}

  VictoryScriptCheck run() {
    const int total = static_cast<int>(lines_.size());
    const int n = std::min(total, MAX_SCRIPT_LINES);
    // The game never reads lines past the limit, so one problem is reported at the first of them.
    if (total > MAX_SCRIPT_LINES)
      report(MAX_SCRIPT_LINES + 1,
             std::to_string(MAX_SCRIPT_LINES + 1) + "行目以降は読まれません");
    for (int i = 0; i < n; ++i) checkLine(i);
    if (block_ >= 0)
      report(blockLine_, side(block_, "START_C") + " に対応する " + side(block_, "END_C") +
                             " がありません（この条件は成り立ちません）");
    checkTexts(n);
    std::stable_sort(out_.problems.begin(), out_.problems.end(),
                     [](const ScriptProblem& a, const ScriptProblem& b) {
                       return (a.line == 0 ? 1 << 30 : a.line) < (b.line == 0 ? 1 << 30 : b.line);
                     });
    return std::move(out_);
  }

 private:
  static std::string side(int s, const char* prefix) { return prefix + std::to_string(s); }

  void report(int line, std::string message) {
    out_.problems.push_back({line, std::move(message)});
  }

  void checkLine(int i) {
    const int lineNo = i + 1;
    ScriptLine tokens(lines_[i]);
    if (ended_) {  // the game stops reading conditions at END_C1
      // Only the first token of each later line is looked at, which is enough to flag a condition
      // block the game will not read.
      const ScriptWord w = classifyWord(tokens.next());
      if (w == ScriptWord::Start0 || w == ScriptWord::Start1 || w == ScriptWord::End0)
        report(lineNo, "END_C1 より後の条件は読まれません");
      return;
    }
    for (;;) {
      const std::string_view token = tokens.next();
      const ScriptWord word = classifyWord(token);
      switch (word) {
        case ScriptWord::Empty:
          return;
        case ScriptWord::Start0:
        case ScriptWord::Start1: {
          const int s = word == ScriptWord::Start0 ? 0 : 1;
          // The evaluator resets its groups at any START, so an unfinished block before it is
          // dropped without a result.
          if (block_ >= 0)
            report(lineNo, side(block_, "START_C") + " のブロックが " +
                               side(block_, "END_C") + " で終わる前に " + std::string(token) +
                               " があります");
          if (seenStart_[s])
            report(lineNo, std::string(token) + " が二度あります（後の条件が使われます）");
          seenStart_[s] = true;
          groups_.reset();
          block_ = s;
          blockFaulty_ = false;
          blockLine_ = lineNo;
          // The evaluator moves to the next line after a START or END, so any further token on
          // this line is never read.
          restOfLineIgnored(tokens, lineNo, token);
          return;
        }
        case ScriptWord::End0:
        case ScriptWord::End1: {
          const int s = word == ScriptWord::End0 ? 0 : 1;
          if (block_ < 0)
            report(lineNo, std::string(token) + " に対応する " + side(s, "START_C") +
                               " がありません");
          else if (block_ != s)
            report(lineNo, side(block_, "START_C") + " のブロックが " + std::string(token) +
                               " で終わっています");
          // The game shows the level error only for a block it has read to its end.
          if (groups_.depth() > 0)
            report(lineNo, "閉じていない括弧が " + std::to_string(groups_.depth()) + " 個あります" +
                               (blockFaulty_ ? std::string()
                                             : std::string("（\"") +
                                                   (s == 0 ? LEVEL_ERROR_C0 : LEVEL_ERROR_C1) +
                                                   "\" が表示されます）"));
          // No group was opened in this block, so GroupStack::result is false whatever terms were
          // written.
          if (block_ >= 0 && groups_.lastOpened() == 0)
            report(lineNo, "条件が括弧で囲まれていないため、常に成り立ちません");
          block_ = -1;
          blockFaulty_ = false;
          restOfLineIgnored(tokens, lineNo, token);
          // The evaluator stops at any END_C1, even one closing a START_C0 block, so everything
          // after it is checked only for condition lines.
          if (s == 1) ended_ = true;
          return;
        }
        case ScriptWord::OpenAnd: groups_.open(GroupKind::And); break;
        case ScriptWord::OpenOr: groups_.open(GroupKind::Or); break;
        case ScriptWord::OpenNor: groups_.open(GroupKind::Nor); break;
        case ScriptWord::Close:
          // close() refuses only when the root alone is open; a stray bracket outside a block is
          // not reported.
          if (!groups_.close() && block_ >= 0)
            report(lineNo, quoted(token) + " に対応する開き括弧がありません");
          break;
        case ScriptWord::Other:
          // Texts between the blocks are read as words too; only inside a condition is an
          // unknown word a likely slip (a lower-case keyword, a tab, a full-width blank).
          if (block_ >= 0 && token != "TYPE")
            report(lineNo, "不明な語 " + quoted(token) + " は無視されます");
          break;
        default:
          // Any word left at this point is a term keyword: UNIT, CHKTURN, MOREUNIT or a value
          // keyword.
          checkTerm(word, token, tokens, lineNo);
          break;
      }
    }
  }

  void restOfLineIgnored(ScriptLine& tokens, int lineNo, std::string_view keyword) {
    const std::string_view rest = tokens.next();
    if (!rest.empty())
      report(lineNo, std::string(keyword) + " と同じ行の " + quoted(rest) + " 以降は読まれません");
  }

  // Reads the term as the evaluator would and records any UNIT slot. A read fault becomes a
  // message, and the tokenizer is then moved to where checking should go on.
  void checkTerm(ScriptWord word, std::string_view keyword, ScriptLine& tokens, int lineNo) {
    const ScriptTerm term = readTerm(word, tokens);
    if (term.hasUnit) {
      out_.units.push_back({lineNo, term.unit});
      // An out-of-range slot makes termValue return false, so the term never holds; the reference
      // is still listed for the caller.
      if (!isUnitSlot(term.unit))
        report(lineNo, "UNIT " + std::to_string(term.unit) +
                           ": 艦番号は 0 から 101 までです（この条件は成り立ちません）");
    }
    if (term.error != ScriptError::None) {
      // An empty fault token means the line ended before the operator or the number.
      const bool missing = term.errorToken.empty();
      const std::string k(keyword);
      switch (term.error) {
        case ScriptError::Operator:
          report(lineNo, missing ? k + ": 比較演算子がありません（条件は一行に書きます）"
                                 : k + ": " + quoted(term.errorToken) + " は比較演算子ではありません");
          break;
        case ScriptError::Number:
          report(lineNo, missing ? k + ": 数値がありません（条件は一行に書きます）"
                                 : k + ": " + quoted(term.errorToken) + " は数値ではありません");
          break;
        default:
          report(lineNo, "UNIT: " +
                             (missing ? std::string("属性がありません")
                                      : quoted(term.errorToken) + " は属性ではありません") +
                             "（X Y SUNK DAMEGE CANTFIRE CANFIRE のどれか。\"" +
                             UNIT_PARA_ERROR + "\" が表示されます）");
          break;
      }
      blockFaulty_ = true;
      // Go on after the faulty token; a keyword found there is read again, and the number
      // after a faulty operator is passed over with it.
      if (!term.errorToken.empty() && classifyWord(term.errorToken) != ScriptWord::Other) {
        tokens.rewind(term.errorPosition);
      } else if (term.error == ScriptError::Operator) {
        // The token after a faulty operator is taken as its number only when it parses as one.
        // Otherwise the tokenizer is put back, so that token is checked as a word.
        const std::size_t at = tokens.position();
        int number = 0;
        if (!parseScriptNumber(tokens.next(), number)) tokens.rewind(at);
      }
      return;
    }
    // skipped[0] stands where EndUnit is written; an empty one means the line ended there, and it
    // is not reported.
    if (!term.skipped.empty() && !term.skipped[0].empty() && term.skipped[0] != "EndUnit")
      report(lineNo, quoted(term.skipped[0]) + " は EndUnit の位置にあるため読み飛ばされます");
    // Only CANTFIRE and CANFIRE read a second token, which is normally the empty end of the line.
    if (term.skipped.size() > 1 && !term.skipped[1].empty())
      report(lineNo, quoted(term.skipped[1]) +
                         " は読み飛ばされます（CANTFIRE と CANFIRE は行の最後に書きます）");
    if (block_ >= 0) targetOfTerm(lineNo);
    // The checker has no game state and the folded value is never read; the call only keeps the
    // group steps in line with the evaluator.
    groups_.combine(false);
  }

  // A term goes into the group opened last, which after an inner group has closed is that
  // inner group. That reads as the author meant only when the closed group is a direct
  // child of the open one with the same kind, AND or OR.
  void targetOfTerm(int lineNo) {
    const int target = groups_.lastOpened();
    // Group 0 is the root, which result() ignores.
    if (target == 0) {
      report(lineNo, "括弧の外の条件は結果に影響しません");
      return;
    }
    // The group opened last is still open only when it is the top, which is the group the author
    // is writing in.
    if (groups_.isOpen(target)) return;
    const int top = groups_.top();
    // Example: in ( ( a ) b ) the term b lands in the closed inner AND group, which is then folded
    // into the outer AND, giving a && b as meant. In ( [ a ] b ) the term b goes into the OR group
    // and yields a || b inside the AND, so it is reported. NOR is excluded because its fold
    // negates each term.
    const bool same = groups_.parent(target) == top && top > 0 &&
                      groups_.kind(target) == groups_.kind(top) &&
                      groups_.kind(target) != GroupKind::Nor;
    if (!same)
      report(lineNo, "この条件は直前に閉じた " + kindName(groups_.kind(target)) +
                         " に組み込まれます（閉じた括弧の前に書いてください）");
  }

  // A side's winning text is needed only when that side has a condition, and the draw text only
  // when both sides have one.
  void checkTexts(int n) {
    struct Block { const char* start; const char* end; bool needed; const char* what; };
    const Block blocks[] = {
        {"WIN_C0", "ENDWIN_C0", seenStart_[0], "側0の勝利"},
        {"WIN_C1", "ENDWIN_C1", seenStart_[1], "側1の勝利"},
        {"NOWINNER", "ENDNOWINNER", seenStart_[0] && seenStart_[1], "引き分け"},
    };
    if (!seenStart_[0] && !seenStart_[1])
      report(0, "START_C0 と START_C1 のどちらもありません（スクリプトでは勝敗が決まりません）");
    for (const Block& b : blocks) {
      int i = 0;
      while (i < n && lines_[i] != b.start) ++i;
      if (i == n) {
        if (b.needed)
          report(0, std::string(b.what) + "の文章 " + b.start + " ... " + b.end + " がありません");
        continue;
      }
      int j = i + 1;
      while (j < n && lines_[j] != b.end) ++j;
      // Without the end marker, victoryText takes every line up to the last one read.
      if (j == n)
        report(i + 1, std::string(b.start) + " に対応する " + b.end +
                          " がありません（最後の行まで表示されます）");
    }
    // Markers are compared as whole lines: a blank, a tab or a CR around one hides it.
    static constexpr const char* markers[] = {"WIN_C0", "ENDWIN_C0", "WIN_C1", "ENDWIN_C1",
                                              "NOWINNER", "ENDNOWINNER"};
    for (int i = 0; i < n; ++i) {
      // A line that equals a marker only after trimming looks like a marker but is not matched as
      // one.
      const std::string t = trimmed(lines_[i]);
      for (const char* m : markers)
        if (t == m && lines_[i] != m)
          report(i + 1, std::string(m) + " の前後に空白があるため、区切りとして読まれません");
    }
  }

  // The lines are held by reference, so they must outlive the Checker.
  const std::vector<std::string>& lines_;
  VictoryScriptCheck out_;
  GroupStack groups_;
  // The side of the open condition block, or -1 between blocks.
  int block_ = -1;
  // The line of the open block's START, used for the report when the block is never closed.
  int blockLine_ = 0;
  bool seenStart_[SIDES] = {false, false};
  // Set at END_C1, after which the game reads no conditions.
  bool ended_ = false;
  bool blockFaulty_ = false;  // the game stops reading this block at its first fault
};

}  // namespace

// A fresh Checker is made for each call, so no state carries over between scripts.
VictoryScriptCheck checkVictoryScript(const std::vector<std::string>& lines) {
  return Checker(lines).run();
}

}  // namespace volcane
