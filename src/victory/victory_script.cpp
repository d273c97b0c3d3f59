/*
 * Holds the reading pieces shared with the script check (tokenizer, word table, operator and
 * number parsing, term reader and group stack), the evaluator run at a phase end, and the lookup
 * of result texts. evaluateVictory walks the used lines once. Each START resets the GroupStack and
 * sets the side whose view the terms take. Each term read by readTerm is given a value from
 * gameState and folded into the group opened last. Each END stores GroupStack::result for its
 * side. A fault is shown through the Host and keeps the side whose block holds it from winning.
 */
#include "victory/victory_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "text/number_format.h"

namespace volcane {

// ---- Tokens ------------------------------------------------------------------------------

std::string_view ScriptLine::next() {
  while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  // Blanks were already skipped, so the token runs from here to the next half-width blank or the
  // end of the line. At the end, start equals the length and an empty view is returned.
  const std::size_t start = pos_;
  while (pos_ < text_.size() && text_[pos_] != ' ') ++pos_;
  return text_.substr(start, pos_ - start);
}

// Tokens are matched exactly and case-sensitively against a small table, so unit or Start_C0 is
// classed as Other.
ScriptWord classifyWord(std::string_view t) {
  struct Entry { std::string_view text; ScriptWord word; };
  static constexpr Entry words[] = {
      {"START_C0", ScriptWord::Start0}, {"START_C1", ScriptWord::Start1},
      {"END_C0", ScriptWord::End0},     {"END_C1", ScriptWord::End1},
      {"(", ScriptWord::OpenAnd},       {"[", ScriptWord::OpenOr},
      {"{", ScriptWord::OpenNor},       {")", ScriptWord::Close},
      {"]", ScriptWord::Close},         {"}", ScriptWord::Close},
      {"UNIT", ScriptWord::Unit},       {"CHKTURN", ScriptWord::ChkTurn},
      {"MOREUNIT", ScriptWord::MoreUnit},
      {"SUNKCT", ScriptWord::SunkCt},   {"RESTCT", ScriptWord::RestCt},
      {"ESUNKCT", ScriptWord::ESunkCt}, {"ERESTCT", ScriptWord::ERestCt},
      {"TURN", ScriptWord::Turn},
  };
  if (t.empty()) return ScriptWord::Empty;
  for (const Entry& e : words)
    if (e.text == t) return e.word;
  return ScriptWord::Other;
}

// op is written only on success; a refused token leaves it as it was.
bool parseCompareOp(std::string_view t, CompareOp& op) {
  if (t == "=") op = CompareOp::Eq;
  else if (t == ">") op = CompareOp::Gt;
  else if (t == "<") op = CompareOp::Lt;
  else if (t == ">=" || t == "=>") op = CompareOp::Ge;
  else if (t == "<=" || t == "=<") op = CompareOp::Le;
  else if (t == "<>") op = CompareOp::Ne;
  else return false;
  return true;
}

bool compareValues(int v, CompareOp op, int n) {
  switch (op) {
    case CompareOp::Eq: return v == n;
    case CompareOp::Gt: return v > n;
    case CompareOp::Lt: return v < n;
    case CompareOp::Ge: return v >= n;
    case CompareOp::Le: return v <= n;
    case CompareOp::Ne: return v != n;
  }
  // Reached only for a value outside the enum.
  return false;
}

// Example: -1e7 has its sign taken off, parses to 10000000, is negated and is clamped to -1000000.
// --5 and +inf are refused because a digit or point must follow the single sign.
bool parseScriptNumber(std::string_view t, int& value) {
  bool negative = false;
  // The sign is taken off by hand because std::from_chars accepts a leading minus but no plus.
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  // A digit or a decimal point must come first: no second sign, no "inf" or "nan".
  if (t.empty() || !(std::isdigit(static_cast<unsigned char>(t.front())) || t.front() == '.'))
    return false;
  double d = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
  // The whole token must be used, so 12abc is refused rather than read as 12.
  if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(d)) return false;
  constexpr double LIMIT = 1000000.0;
  // Clamping before rounding keeps the value inside the range of int.
  value = nearest(std::clamp(negative ? -d : d, -LIMIT, LIMIT));
  return true;
}

// ---- Terms ---------------------------------------------------------------------------------

namespace {

void fail(ScriptTerm& term, ScriptError error, std::size_t position, std::string_view token) {
  term.error = error;
  term.errorPosition = position;
  term.errorToken = token;
}

// Reads "op number"; true when both are there and well formed. When the operator is only
// read and ignored (CHKTURN) any token will do, but one must be there.
bool readComparison(ScriptTerm& term, ScriptLine& line, bool checkOperator) {
  // The position before each token is kept so that a caller can rewind and read the faulty token
  // again.
  std::size_t at = line.position();
  std::string_view t = line.next();
  // Without the operator check term.op stays Eq, which CHKTURN's value ignores.
  if (t.empty() || (checkOperator && !parseCompareOp(t, term.op))) {
    fail(term, ScriptError::Operator, at, t);
    return false;
  }
  at = line.position();
  t = line.next();
  if (!parseScriptNumber(t, term.number)) {
    fail(term, ScriptError::Number, at, t);
    return false;
  }
  return true;
}

}  // namespace

ScriptTerm readTerm(ScriptWord word, ScriptLine& line) {
  ScriptTerm term;
  term.word = word;
  switch (word) {
    // MOREUNIT takes no operands.
    case ScriptWord::MoreUnit:
      break;
    case ScriptWord::ChkTurn:
      readComparison(term, line, false);
      break;
    case ScriptWord::SunkCt: case ScriptWord::RestCt: case ScriptWord::ESunkCt:
    case ScriptWord::ERestCt: case ScriptWord::Turn:
      readComparison(term, line, true);
      break;
    case ScriptWord::Unit: {
      std::size_t at = line.position();
      std::string_view t = line.next();
      // The slot is parsed like any other number, so a fraction is rounded and a bad token is a
      // Number fault.
      if (!parseScriptNumber(t, term.unit)) {
        fail(term, ScriptError::Number, at, t);
        break;
      }
      term.hasUnit = true;
      at = line.position();
      t = line.next();
      // Attributes are matched exactly, including the spelling DAMEGE.
      if (t == "X") term.attribute = UnitAttribute::X;
      else if (t == "Y") term.attribute = UnitAttribute::Y;
      else if (t == "SUNK") term.attribute = UnitAttribute::Sunk;
      else if (t == "DAMEGE") term.attribute = UnitAttribute::Damage;
      else if (t == "CANTFIRE") term.attribute = UnitAttribute::CantFire;
      else if (t == "CANFIRE") term.attribute = UnitAttribute::CanFire;
      else {
        fail(term, ScriptError::UnitAttribute, at, t);
        break;
      }
      // These two attributes carry no comparison; the next two tokens are read and dropped.
      if (term.attribute == UnitAttribute::CantFire || term.attribute == UnitAttribute::CanFire) {
        term.skipped.push_back(line.next());
        term.skipped.push_back(line.next());
      } else if (readComparison(term, line, true)) {
        term.skipped.push_back(line.next());
      }
      break;
    }
    default:
      break;
  }
  return term;
}

// ---- Groups --------------------------------------------------------------------------------

void GroupStack::reset() {
  // Group 0 is the root, an AND group starting true, and the stack holds only it.
  groups_.assign(1, Group{});
  stack_.assign(1, 0);
}

void GroupStack::open(GroupKind kind) {
  Group g;
  g.kind = kind;
  g.value = kind != GroupKind::Or;  // AND and NOR start true, OR starts false
  g.parent = top();
  const int number = static_cast<int>(groups_.size());
  // The new group is listed as a child of the current top, so close() later folds it into its
  // parent.
  groups_[top()].children.push_back(number);
  groups_.push_back(std::move(g));
  stack_.push_back(number);
}

// NOR is the AND of negated terms: it starts true, and any true term makes it false. Example: { a
// b } with a false and b true gives true && !false = true, then true && !true = false.
bool GroupStack::fold(GroupKind kind, bool value, bool term) {
  switch (kind) {
    case GroupKind::And: return value && term;
    case GroupKind::Or: return value || term;
    case GroupKind::Nor: return value && !term;
  }
  return value;
}

bool GroupStack::close() {
  // Only the root is left, and it is never popped.
  if (stack_.size() <= 1) return false;
  Group& g = groups_[top()];
  // Terms were folded into g.value as they came; the closed child groups are folded in now, after
  // them, in opening order.
  for (int child : g.children) g.value = fold(g.kind, g.value, groups_[child].value);
  stack_.pop_back();
  return true;
}

void GroupStack::combine(bool term) {
  // groups_.back() is the group opened last, whether closed or not. Example: in ( [ b ] c ) the
  // term c joins the closed OR group, which ) then folds into the AND, so the block reads b || c.
  // Before any group is opened, terms go into the root.
  Group& g = groups_.back();
  g.value = fold(g.kind, g.value, term);
}

bool GroupStack::isOpen(int group) const {
  return std::find(stack_.begin(), stack_.end(), group) != stack_.end();
}

// ---- Evaluation ----------------------------------------------------------------------------

int victoryLinesUsed(const gameState& gs) {
  // Takes the smallest of victoryLines, MAX_SCRIPT_LINES and the number of lines held, and never
  // goes below 0 for a negative count.
  int n = std::min<int>(gs.victoryLines, MAX_SCRIPT_LINES);
  n = std::min<int>(n, static_cast<int>(gs.victoryScript.size()));
  return std::max(n, 0);
}

namespace {

// own is the side of the last START; the E-prefixed counts read the other side.
bool termValue(const gameState& gs, const ScriptTerm& t, int own) {
  const int enemy = 1 - own;
  switch (t.word) {
    case ScriptWord::SunkCt:
      // The sunk count is the side's units less those left: 8 units with 5 left gives 3.
      return compareValues(gs.unitCount[own] - gs.shipsLeft[own], t.op, t.number);
    case ScriptWord::RestCt: return compareValues(gs.shipsLeft[own], t.op, t.number);
    case ScriptWord::ESunkCt:
      return compareValues(gs.unitCount[enemy] - gs.shipsLeft[enemy], t.op, t.number);
    case ScriptWord::ERestCt: return compareValues(gs.shipsLeft[enemy], t.op, t.number);
    case ScriptWord::Turn: return compareValues(gs.turnNo, t.op, t.number);
    // The operator is ignored; the term is true only on that turn and only while the last side is
    // in its phase.
    case ScriptWord::ChkTurn: return gs.turnNo == t.number && gs.phaseSide == SIDES - 1;
    // The side must have strictly more ships left than the enemy; a tie fails.
    case ScriptWord::MoreUnit: return gs.shipsLeft[enemy] < gs.shipsLeft[own];
    case ScriptWord::Unit: {
      // A slot number outside the unit table names no ship: the term does not hold.
      if (!isUnitSlot(t.unit)) return false;
      const int n = t.unit;
      switch (t.attribute) {
        case UnitAttribute::X: return compareValues(gs.up[0][n], t.op, t.number);
        case UnitAttribute::Y: return compareValues(gs.up[1][n], t.op, t.number);
        case UnitAttribute::Sunk: return compareValues(gs.up[12][n], t.op, t.number);
        case UnitAttribute::Damage: return compareValues(gs.up[10][n], t.op, t.number);
        // Uses the same damage test as checkCanFire, without smoke, AP or weapons.
        case UnitAttribute::CantFire: return gs.up[10][n] * 2 >= gs.up[7][n];
        case UnitAttribute::CanFire: return gs.up[10][n] * 2 < gs.up[7][n];
      }
      return false;
    }
    default:
      return false;
  }
}

void showScriptError(Host& host, const ScriptTerm& t, int lineNumber) {
  // An attribute fault uses fixed texts without a line number; the other faults name the line.
  if (t.error == ScriptError::UnitAttribute) {
    host.messageBox(UNIT_PARA_ERROR, UNIT_PARA_CAPTION, MessageIcon::None, MessageButtons::Ok);
    return;
  }
  const char* what = t.error == ScriptError::Operator ? OPERATOR_ERROR_TEXT : NUMBER_ERROR_TEXT;
  host.messageBox(std::string(what) + "（" + std::to_string(lineNumber) + "行目）",
                  SCRIPT_ERROR_CAPTION, MessageIcon::Exclamation, MessageButtons::Ok);
}

// These are the only tokens that end skipping after a fault.
bool isBlockLine(ScriptWord w) {
  return w == ScriptWord::Start0 || w == ScriptWord::Start1 || w == ScriptWord::End0 ||
         w == ScriptWord::End1;
}

}  // namespace

int evaluateVictory(gameState& gs, Host& host) {
  const int lines = victoryLinesUsed(gs);
  // With no script lines, no side wins by script.
  if (lines == 0) return -1;

  GroupStack groups;
  bool result[SIDES] = {false, false};
  bool failed[SIDES] = {false, false};
  int own = 0;         // the side of the last START line
  int block = -1;      // the side whose block is being read, -1 between blocks
  bool blockFailed = false;  // a fault was met in the block being read
  bool skipping = false;     // after a fault: look only for the next START or END
  bool finished = false;

  for (int i = 0; i < lines && !finished; ++i) {
    const std::string line = gs.victoryScript[i];  // the script is read from a copy
    ScriptLine tokens(line);
    bool nextLine = false;
    while (!nextLine && !finished) {
      const std::string_view token = tokens.next();
      const ScriptWord word = classifyWord(token);
      // The line is used up; if skipping is on, it carries on into later lines.
      if (word == ScriptWord::Empty) break;
      // After a fault, every token except START and END is dropped.
      if (skipping && !isBlockLine(word)) continue;
      skipping = false;
      switch (word) {
        case ScriptWord::Start0:
        case ScriptWord::Start1:
          groups.reset();
          own = word == ScriptWord::Start0 ? 0 : 1;
          block = own;
          blockFailed = false;
          // Nothing after START on its line is read.
          nextLine = true;
          break;
        case ScriptWord::End0:
        case ScriptWord::End1: {
          const int side = word == ScriptWord::End0 ? 0 : 1;
          // A block cut short by a fault has its brackets open; that is no second fault.
          if (groups.depth() > 0 && !blockFailed)
            host.messageBox(side == 0 ? LEVEL_ERROR_C0 : LEVEL_ERROR_C1, "", MessageIcon::None,
                            MessageButtons::Ok);
          // The result goes to the side named by the END token, not by the START. START_C0 ...
          // END_C1 stores into side 1 and stops reading.
          result[side] = groups.result();
          block = -1;
          blockFailed = false;
          nextLine = true;
          // Setting finished ends both loops, so nothing after END_C1 is read.
          if (side == 1) finished = true;
          break;
        }
        case ScriptWord::OpenAnd: groups.open(GroupKind::And); break;
        case ScriptWord::OpenOr: groups.open(GroupKind::Or); break;
        case ScriptWord::OpenNor: groups.open(GroupKind::Nor); break;
        case ScriptWord::Close: groups.close(); break;  // never pops the root
        case ScriptWord::Other: break;
        default: {  // a term
          const ScriptTerm term = readTerm(word, tokens);
          if (term.error != ScriptError::None) {
            showScriptError(host, term, i + 1);
            // The side whose block holds the fault cannot win by this script now; the rest
            // of its block is passed over up to the next START or END, which may be the
            // very token found faulty.
            if (block >= 0) failed[block] = true;
            blockFailed = true;
            // Rewinding lets the faulty token itself be seen as a START or END.
            tokens.rewind(term.errorPosition);
            skipping = true;
            break;
          }
          // The term's value is taken from the own side's view.
          groups.combine(termValue(gs, term, own));
          break;
        }
      }
    }
  }
  const bool side0 = result[0] && !failed[0];
  const bool side1 = result[1] && !failed[1];
  // Example: only side 0 holding gives 0 + 1 - 1 = 0, both holding give 2 + 1 - 1 = 2, and neither
  // gives -1.
  return (side1 ? 2 : 0) + (side0 ? 1 : 0) - 1;
}

// ---- Texts ---------------------------------------------------------------------------------

std::vector<std::string> victoryText(const gameState& gs, int result) {
  // Start and end markers for results 0, 1 and 2.
  static constexpr const char* markers[3][2] = {
      {"WIN_C0", "ENDWIN_C0"}, {"WIN_C1", "ENDWIN_C1"}, {"NOWINNER", "ENDNOWINNER"}};
  std::vector<std::string> text;
  if (result < 0 || result > 2) return text;
  const int lines = victoryLinesUsed(gs);
  int i = 0;
  while (i < lines && gs.victoryScript[i] != markers[result][0]) ++i;
  // Collects the lines after the start marker up to the end marker, or up to the last line read
  // when the end marker is missing.
  for (++i; i < lines && gs.victoryScript[i] != markers[result][1]; ++i)
    text.push_back(gs.victoryScript[i]);
  return text;
}

}  // namespace volcane
