// Checking a scenario source: every rule the data breaks, with file, line and field.
#include "files/scenario_source.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "files/scenario_reader.h"
#include "files/scenario_source_detail.h"
#include "text/cp932.h"
#include "victory/victory_check.h"

namespace volcane {

using namespace source_detail;

namespace {

// Collects every rule the source breaks into out_, starting from the problems found while reading.
// One Checker serves one call of run. Its checks share haveTerrain_ and shipIndex_, so the order
// of the calls in run matters.
class Checker {
 public:
  explicit Checker(const ScenarioSource& s) : s_(s) {}

  std::vector<SourceProblem> run() {
    // The result holds the reading's problems and the checks' own problems, merged by line at the
    // end.
    out_ = s_.readProblems;
    checkTop();
    // checkDrawing is false when the drawing is missing or any row is malformed. In that case
    // haveTerrain_ stays false, terrainAt returns 0, and every later terrain test is skipped.
    const bool terrainOk = checkDrawing(s_.terrain, "map.terrain", ".:#", s_.terrainLine);
    checkDrawing(s_.watch, "map.watch", ".01*", s_.watchLine);
    // Set after both drawings are checked and before checkSides and checkShips, whose port, land
    // and shallow tests read the terrain.
    haveTerrain_ = terrainOk;
    checkSides();
    checkClasses();
    // checkShips fills shipIndex_, and checkFleets and checkPriority look ships up there, so it
    // must run before them.
    checkShips();
    checkFleets();
    checkPriority();
    checkVictory();
    // The sort is stable, so problems on the same line keep the order they were found in, with
    // reading problems first.
    std::stable_sort(out_.begin(), out_.end(),
                     [](const SourceProblem& a, const SourceProblem& b) { return a.line < b.line; });
    return out_;
  }

 private:
  const ScenarioSource& s_;
  std::vector<SourceProblem> out_;
  bool haveTerrain_ = false;
  // Maps each ship id to the index of the first ship with that id. Later duplicates and empty ids
  // are not entered.
  std::map<std::string, std::size_t> shipIndex_;

  void problem(int line, const std::string& field, const std::string& message) {
    out_.push_back({s_.file, line, field, message});
  }

  // The line of a field, or `fallback` when it was not written.
  int at(const std::string& field, int fallback) const {
    // The reader records a line for every key it saw, so a field inside a table points at its own
    // line rather than the table's.
    auto it = s_.fieldLines.find(field);
    return it == s_.fieldLines.end() ? fallback : it->second;
  }

  // True when reading already reported this field (no second message for it).
  bool reported(const std::string& field) const {
    // Looks only at the reading's problems. When a failed read left a field empty, for example an
    // id that was not a string, no empty-value message is added on top.
    for (const auto& p : s_.readProblems)
      if (p.field == field) return true;
    return false;
  }

  void text(const std::string& t, int line, const std::string& field) {
    if (!toCp932(t)) problem(line, field, "コードページ 932 (Shift-JIS) にない文字があります");
  }

  char terrainAt(int col, int row) const {
    // Returns 0 when the terrain is unusable or the hex is off the map. A valid drawing has only
    // single-byte characters, so byte col is the character in column col.
    if (!haveTerrain_ || !onMap(col, row)) return 0;
    return s_.terrain[static_cast<std::size_t>(row)].text[static_cast<std::size_t>(col)];
  }

  void checkTop() {
    // A zero line means the field was not read, and the reader already reported that.
    if (s_.numberLine && (s_.number < FIRST_SCENARIO || s_.number > LAST_SCENARIO))
      problem(s_.numberLine, "number", "2 から 33 まででなければなりません");
    if (s_.titleLine) {
      if (s_.title.empty()) problem(s_.titleLine, "title", "空にはできません");
      if (s_.title.find('\n') != std::string::npos)
        problem(s_.titleLine, "title", "一行でなければなりません");
      text(s_.title, s_.titleLine, "title");
    }
    if (s_.description) {
      for (const auto& l : *s_.description) text(l.text, l.line, "description");
      // A description that is too long is reported once, at its first line.
      if (s_.description->size() > MAX_DESCRIPTION_LINES)
        problem(s_.description->front().line, "description",
                std::to_string(MAX_DESCRIPTION_LINES) + " 行を超えています");
    }
  }

  // True when the drawing is complete and every character known.
  bool checkDrawing(const std::vector<SourceLine>& rows, const std::string& field,
                    const std::string& allowed, int line) {
    // A zero line means the key is missing, which the reader already reported.
    if (!line) return false;
    bool ok = true;
    if (rows.size() != MAP_ROWS) {
      // An empty drawing has no row line, so the message falls back to the line of the field
      // itself.
      problem(rows.empty() ? line : rows.front().line, field,
              std::to_string(rows.size()) + " 行あります。54 行必要です");
      ok = false;
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
      // Rows are counted in UTF-8 characters, so a multibyte character takes one column and is
      // then reported as unknown below.
      const auto chars = utf8Chars(rows[r].text);
      if (chars.size() != MAP_COLS) {
        problem(rows[r].line, field,
                "行 " + std::to_string(r) + " は " + std::to_string(chars.size()) +
                    " 文字です。52 文字必要です");
        ok = false;
      }
      for (std::size_t c = 0; c < chars.size(); ++c) {
        if (chars[c].size() != 1 || allowed.find(chars[c][0]) == std::string::npos) {
          problem(rows[r].line, field,
                  "行 " + std::to_string(r) + " 列 " + std::to_string(c) +
                      ": 不明な文字 " + inQuotes(chars[c]) + "（使える文字: " + allowed + "）");
          ok = false;
          // Only the first unknown character of each row is reported.
          break;
        }
      }
    }
    return ok;
  }

  void checkSides() {
    // With one side the message goes to that side. With three or more it goes to the third, the
    // first one too many. A missing [[side]] was already reported while reading.
    if (s_.sides.size() != SIDES && !s_.sides.empty())
      problem(s_.sides[std::min<std::size_t>(2, s_.sides.size() - 1)].line, "side",
              "[[side]] の表はちょうど二つ必要です（" + std::to_string(s_.sides.size()) + " 個あります）");
    for (std::size_t i = 0; i < s_.sides.size(); ++i) {
      const auto& sd = s_.sides[i];
      const std::string p = "side[" + std::to_string(i) + "]";
      for (const auto& n : sd.names) text(n, at(p + ".names", sd.line), p + ".names");
      if (sd.capital) {
        // A capital off the map gets only the off-map message. The even-row rule is checked only
        // for a capital on the map.
        if (!onMap(sd.capital->col, sd.capital->row))
          problem(sd.capital->line, p + ".capital", "マップの外です");
        else if (sd.capital->row % 2 != 0)
          problem(sd.capital->line, p + ".capital", "行は偶数でなければなりません");
      }
      // Reported once, at the first port past the limit. Every port, including those past the
      // limit, is still checked in the loop below.
      if (sd.ports.size() > PORTS_PER_SIDE)
        problem(sd.ports[PORTS_PER_SIDE].line, p + ".ports",
                "港が " + std::to_string(sd.ports.size()) + " 個あります。20 個までです");
      for (std::size_t k = 0; k < sd.ports.size(); ++k) {
        const auto& h = sd.ports[k];
        const std::string f = p + ".ports[" + std::to_string(k) + "]";
        if (!onMap(h.col, h.row))
          problem(h.line, f, "港 " + hex(h) + " はマップの外です");
        else if (haveTerrain_ && terrainAt(h.col, h.row) != '#')
          problem(h.line, f, "港 " + hex(h) + " が陸地のヘクスにありません");
      }
    }
  }

  static std::string hex(const SourceHex& h) {
    return "[" + std::to_string(h.col) + ", " + std::to_string(h.row) + "]";
  }

  // Each value must lie in 0..32767, or in a narrower range for the three indices named. For
  // example, an experience of 600 gets the 0 から 500 message.
  void checkValues(const std::vector<SourceValue>& values, const std::string& p) {
    std::set<int> seen;
    for (const auto& v : values) {
      const std::string f = p + ".values." + v.name;
      long long lo = 0, hi = 32767;
      if (v.index == UV_EXPERIENCE) hi = 500;
      if (v.index == UV_COMPUTER_CONTROL) hi = 1;
      if (v.index == UV_SEARCH_CLASS) hi = 2;
      if (v.value < lo || v.value > hi)
        problem(v.line, f, std::to_string(lo) + " から " + std::to_string(hi) + " まででなければなりません");
    }
  }

  // Linear search. When class ids repeat, the first class wins.
  const SourceClass* classOf(const std::string& id) const {
    for (const auto& c : s_.classes)
      if (c.id == id) return &c;
    return nullptr;
  }

  void checkClasses() {
    std::set<std::string> ids;
    for (std::size_t i = 0; i < s_.classes.size(); ++i) {
      const auto& c = s_.classes[i];
      const std::string p = "class[" + std::to_string(i) + "]";
      // A second empty id gets both the duplicate message and the empty message.
      if (!ids.insert(c.id).second) problem(at(p + ".id", c.line), p + ".id", "艦級 id " + inQuotes(c.id) + " が重複しています");
      if (c.id.empty() && !reported(p + ".id")) problem(at(p + ".id", c.line), p + ".id", "空にはできません");
      if (!toCp932(c.name)) problem(at(p + ".name", c.line), p + ".name", "コードページ 932 (Shift-JIS) にない文字があります");
      checkValues(c.values, p);
    }
  }

  void checkShips() {
    std::array<int, SIDES> perSide{};
    std::map<std::pair<int, int>, std::size_t> occupied;
    for (std::size_t i = 0; i < s_.ships.size(); ++i) {
      const auto& sh = s_.ships[i];
      const std::string p = "ship[" + std::to_string(i) + "]";
      // Empty ids never enter shipIndex_, so they never count as duplicates and never match a
      // fleet member.
      if (sh.id.empty()) {
        if (!reported(p + ".id")) problem(at(p + ".id", sh.line), p + ".id", "空にはできません");
      }
      else if (!shipIndex_.emplace(sh.id, i).second)
        problem(at(p + ".id", sh.line), p + ".id", "艦 id " + inQuotes(sh.id) + " が重複しています");
      // The name is measured in code page 932 bytes. No value means some character cannot be
      // encoded. At most one of the three name messages is given, in this order.
      auto len = cp932Length(sh.name);
      if (!len)
        problem(at(p + ".name", sh.line), p + ".name", "コードページ 932 (Shift-JIS) にない文字があります");
      else if (*len > NAME_BYTES)
        problem(at(p + ".name", sh.line), p + ".name",
                inQuotes(sh.name) + " はコードページ 932 で " + std::to_string(*len) + " バイトです。15 バイトまでです");
      else if (*len == 0 && !reported(p + ".name"))
        problem(at(p + ".name", sh.line), p + ".name", "空にはできません");
      // Only a non-empty class id is looked up.
      if (!sh.classId.empty() && !classOf(sh.classId))
        problem(at(p + ".class", sh.line), p + ".class", "不明な艦級 " + inQuotes(sh.classId) + " です");
      // A negative side means no valid side was read. The == test fires once per side, at the
      // first ship past the limit.
      if (sh.side >= 0 && ++perSide[static_cast<std::size_t>(sh.side)] == UNITS_PER_SIDE + 1)
        problem(at(p + ".side", sh.line), p + ".side",
                "側 " + std::to_string(sh.side) + " の艦が 51 隻を超えています");
      if (sh.at) {
        const auto& h = *sh.at;
        if (!onMap(h.col, h.row)) {
          problem(h.line, p + ".at", hex(h) + " はマップの外です");
        } else {
          // terrainAt returns 0 for unusable terrain, so neither test below fires in that case.
          const char t = terrainAt(h.col, h.row);
          if (t == '#') problem(h.line, p + ".at", hex(h) + " は陸地のヘクスです");
          if (t == ':') problem(h.line, p + ".at", hex(h) + " は浅瀬のヘクスです");
          // A ship on land or shallows still claims its hex. A later ship on the same hex is told
          // the id of the first ship placed there.
          auto [it, fresh] = occupied.emplace(std::make_pair(h.col, h.row), i);
          if (!fresh)
            problem(h.line, p + ".at",
                    hex(h) + " にはすでに " + inQuotes(s_.ships[it->second].id) + " がいます");
        }
      }
      checkValues(sh.values, p);
    }
    // This check runs only with exactly two sides, so that side[n] names an existing table.
    if (s_.sides.size() == SIDES)
      for (int side = 0; side < SIDES; ++side)
        if (perSide[static_cast<std::size_t>(side)] == 0)
          problem(s_.sides[static_cast<std::size_t>(side)].line,
                  "side[" + std::to_string(side) + "]", "この側には艦がありません");
  }

  void checkHexOnMap(const std::optional<SourceHex>& h, const std::string& field) {
    if (h && !onMap(h->col, h->row)) problem(h->line, field, hex(*h) + " はマップの外です");
  }

  void checkFleets() {
    // Maps each ship id to the first fleet that lists it.
    std::map<std::string, std::size_t> fleetOf;
    for (std::size_t i = 0; i < s_.fleets.size(); ++i) {
      const auto& f = s_.fleets[i];
      const std::string p = "fleet[" + std::to_string(i) + "]";
      // A zero membersLine means the key was missing.
      if (f.membersLine && f.members.empty())
        problem(f.membersLine, p + ".members", "艦隊には艦が一隻以上必要です");
      for (const auto& id : f.members) {
        auto it = shipIndex_.find(id);
        // An id that names no ship skips the membership and side checks.
        if (it == shipIndex_.end()) {
          problem(f.membersLine, p + ".members", "不明な艦 id " + inQuotes(id) + " です");
          continue;
        }
        auto [prev, fresh] = fleetOf.emplace(id, i);
        if (!fresh) {
          problem(f.membersLine, p + ".members",
                  inQuotes(id) + " はすでに fleet[" + std::to_string(prev->second) + "] にいます");
          continue;
        }
        const int side = s_.ships[it->second].side;
        // A side mismatch is reported only when both sides were read.
        if (f.side >= 0 && side >= 0 && side != f.side)
          problem(f.membersLine, p + ".members",
                  inQuotes(id) + " は側 " + std::to_string(side) +
                      " の艦です。この艦隊は側 " + std::to_string(f.side) + " です");
      }
      // Compared only when offsets was written. members.size() counts every listed id, including
      // unknown and repeated ones.
      if (f.offsetsLine && f.offsets.size() != f.members.size())
        problem(f.offsetsLine, p + ".offsets",
                "艦 " + std::to_string(f.members.size()) + " 隻に対して位置が " +
                    std::to_string(f.offsets.size()) + " 個です");
      for (std::size_t k = 0; k < f.offsets.size(); ++k) {
        const auto& o = f.offsets[k];
        if (std::abs(o.col) > MAX_OFFSET || std::abs(o.row) > MAX_OFFSET)
          problem(o.line, p + ".offsets[" + std::to_string(k) + "]",
                  "位置は -100 から 100 まででなければなりません");
      }
      if (f.fleetClass < 0 || f.fleetClass > 32767)
        problem(at(p + ".class", f.line), p + ".class", "0 から 32767 まででなければなりません");
      if (f.mission < 0 || f.mission > MAX_MISSION)
        problem(at(p + ".mission", f.line), p + ".mission", "0 から 7 まででなければなりません");
      if (f.order < 0 || f.order > MAX_ORDER)
        problem(at(p + ".order", f.line), p + ".order", "0 から 9 まででなければなりません");
      checkHexOnMap(f.target, p + ".target");
      checkHexOnMap(f.patrol, p + ".patrol");
      checkHexOnMap(f.home, p + ".home");
    }
    for (std::size_t i = 0; i < s_.ships.size(); ++i) {
      const auto& sh = s_.ships[i];
      // The shipIndex_[sh.id] == i test picks only the first ship with each id, so a duplicate
      // already reported in checkShips gets no second message. Every non-empty id is already in
      // shipIndex_.
      if (!sh.id.empty() && !fleetOf.count(sh.id) && shipIndex_[sh.id] == i)
        problem(sh.line, "ship[" + std::to_string(i) + "]",
                inQuotes(sh.id) + " はどの艦隊にも属していません");
    }
  }

  void checkPriority() {
    for (int side = 0; side < SIDES; ++side) {
      const std::string& id = s_.priorityTarget[static_cast<std::size_t>(side)];
      // An empty id means the side has no priority target.
      if (id.empty()) continue;
      auto it = shipIndex_.find(id);
      const std::string f = "priority_target[" + std::to_string(side) + "]";
      if (it == shipIndex_.end())
        problem(s_.priorityTargetLine, f, "不明な艦 id " + inQuotes(id) + " です");
      else if (s_.ships[it->second].side == side)
        problem(s_.priorityTargetLine, f,
                inQuotes(id) + " は側 " + std::to_string(side) +
                    " 自身の艦です。狙うのは敵の艦です");
    }
  }

  void checkVictory();
};


// ---- The victory script --------------------------------------------------------------------

void Checker::checkVictory() {
  // With no [victory] script there is nothing to check.
  if (!s_.victory) return;
  const auto& lines = *s_.victory;
  const std::string field = "victory.script";
  if (lines.size() > MAX_SCRIPT_LINES)
    problem(lines[MAX_SCRIPT_LINES].line, field, "256 行を超えています");
  // unitNumbers holds only ships that got a slot. A ship past its side's limit therefore counts as
  // unknown in the script.
  const auto units = unitNumbers(s_);
  std::set<int> used;
  // used holds every unit number that some ship actually has.
  for (const auto& [id, u] : units) used.insert(u);

  std::vector<std::string> script;
  std::set<int> unknownIdLines;  // script lines naming an unknown ship: no second message
  for (const auto& l : lines) {
    text(l.text, l.line, field);
    // n is the 1-based number this line takes in the substituted script.
    const int n = static_cast<int>(script.size()) + 1;
    // Unknown ids become UNKNOWN_SHIP_UNIT. Their script line is remembered so that the script
    // check's messages about that line are dropped.
    std::string line = substituteIds(l.text, units, [&](const std::string& id) {
      problem(l.line, field, "不明な艦 id {" + id + "} です");
      unknownIdLines.insert(n);
    });
    script.push_back(std::move(line));
  }
  // The script's own line n is source line lines[n - 1].line.
  auto sourceLine = [&](int n) {
    // Any script line number outside 1..size falls back to the line of victory.script.
    return n >= 1 && static_cast<std::size_t>(n) <= lines.size()
               ? lines[static_cast<std::size_t>(n - 1)].line
               : s_.victoryLine;
  };
  // checkVictoryScript reads the substituted text, so its line and unit numbers belong to the
  // script and are mapped back through sourceLine.
  const VictoryScriptCheck check = checkVictoryScript(script);
  for (const auto& p : check.problems)
    if (!unknownIdLines.count(p.line)) problem(sourceLine(p.line), field, p.message);
  for (const auto& ref : check.units) {
    // A unit number that no ship holds is reported, unless its line already has an unknown-id
    // message.
    if (unknownIdLines.count(ref.line) || used.count(ref.unit)) continue;
    problem(sourceLine(ref.line), field,
            "艦番号 " + std::to_string(ref.unit) + " の艦はこのシナリオにありません");
  }
}

}  // namespace

std::vector<SourceProblem> checkScenarioSource(const ScenarioSource& source) {
  // A fresh Checker is made for each call, because its state lasts for one run.
  return Checker(source).run();
}

std::string formatProblem(const SourceProblem& p) {
  return p.file + ":" + std::to_string(p.line) + ": " + p.field + ": " + p.message;
}

void printProblems(std::ostream& out, const std::vector<SourceProblem>& problems) {
  // Prints at most MAX_PRINTED_PROBLEMS. The rest are counted in one line that uses the first
  // problem's file. An empty list prints nothing.
  const std::size_t shown = std::min(problems.size(), MAX_PRINTED_PROBLEMS);
  for (std::size_t i = 0; i < shown; ++i) out << formatProblem(problems[i]) << "\n";
  if (problems.size() > shown)
    out << problems.front().file << ": ほかに問題が " << problems.size() - shown << " 件あります\n";
}

}  // namespace volcane
