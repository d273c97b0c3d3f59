/*
 * Turns a TOML scenario source into checked problems and into the binary tables of a data set.
 * Reader walks the parsed TOML once, stores each value with its source line, and collects read
 * problems (unknown keys, missing keys, wrong types) without stopping. Checker starts from those
 * read problems and adds problems of consistency (map drawings, sides, classes, ships, fleets,
 * priority target, victory script), sorted by line. compileScenario builds ScenarioData from the
 * same source, guarding every index so that a source with problems still compiles. shipSlots gives
 * each ship its unit slot and is used by checking, victory substitution and compiling, so unit
 * numbers agree in all three.
 */
#include "files/scenario_source.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "files/scenario_reader.h"
#include "flow/victory_check.h"
#include "text/cp932.h"

namespace volcane {

namespace {

constexpr int FIRST_SCENARIO = 2;
constexpr int LAST_SCENARIO = 33;
// Most code page 932 bytes a ship name may take, checked in checkShips.
constexpr int NAME_BYTES = 15;
constexpr int MAX_OFFSET = 100;  // formation offsets are limited to this when used
// Upper bounds of a fleet's order and mission codes, checked in checkFleets.
constexpr int MAX_ORDER = 9;
constexpr int MAX_MISSION = 7;
// Written in place of a {ship-id} that names no ship (reported on its own).
constexpr int UNKNOWN_SHIP_UNIT = -1;

// Splits on LF only, then drops one trailing CR per line, so CR LF and LF both end a line and a
// lone CR inside a line stays. The result always has at least one element: "" gives one empty
// line, and "a\r\nb\n" gives "a", "b", "", so callers drop a trailing empty line themselves.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string cur;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  lines.push_back(cur);
  for (auto& l : lines)
    if (!l.empty() && l.back() == '\r') l.pop_back();
  return lines;
}

std::string rtrim(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
  return s;
}

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// Code points of a UTF-8 string (malformed bytes count one each).
std::vector<std::string> utf8Chars(const std::string& s) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    // The lead byte alone decides the length: below 0x80 one byte, 110xxxxx two, 1110xxxx three,
    // 11110xxx four; anything else, such as a stray continuation byte, counts as one. Continuation
    // bytes are not checked, so C3 A9 is one two-byte character.
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    // A sequence cut off by the end of the string counts as one byte, and its remaining bytes are
    // then counted one by one.
    if (i + n > s.size()) n = 1;
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

// ---- Reading -----------------------------------------------------------------------------

class Reader {
 public:
  // The raw source lines are kept so that textLines can look at the characters where a string
  // value starts and tell triple-quoted strings apart.
  Reader(ScenarioSource& src, const std::string& text) : src_(src), raw_(splitLines(text)) {}

  // Reading never stops at a problem: each one is recorded and the rest of the file is still read.
  // The keys number, title and map, and the arrays side, class, ship and fleet are required;
  // description, priority_target and victory may be left out.
  void read(const toml::table& root) {
    unknownKeys(root, "", {"number", "title", "description", "priority_target", "map", "side",
                           "class", "ship", "fleet", "victory"});
    const int rootLine = 1;
    if (auto* n = need(root, "", "number", rootLine)) {
      // numberLine is set only when the key was written, so checkTop checks the range only of a
      // number that is there.
      src_.numberLine = lineOf(*n);
      if (auto v = integer(*n, "number")) src_.number = *v;
    }
    if (auto* n = need(root, "", "title", rootLine)) {
      src_.titleLine = lineOf(*n);
      if (auto v = string(*n, "title")) src_.title = *v;
    }
    if (auto* n = root.get("description")) {
      if (auto v = string(*n, "description")) {
        auto lines = textLines(*n, *v);
        // A description ending in a line break gives one trailing empty line from splitLines; only
        // that one is dropped.
        if (!lines.empty() && lines.back().text.empty()) lines.pop_back();
        src_.description = lines;
      }
    }
    if (auto* n = root.get("priority_target")) readPriority(*n);
    if (auto* n = need(root, "", "map", rootLine)) readMap(*n);
    readArray(root, "side", rootLine, [&](const toml::table& t, const std::string& p) { readSide(t, p); });
    readArray(root, "class", rootLine, [&](const toml::table& t, const std::string& p) { readClass(t, p); });
    readArray(root, "ship", rootLine, [&](const toml::table& t, const std::string& p) { readShip(t, p); });
    readArray(root, "fleet", rootLine, [&](const toml::table& t, const std::string& p) { readFleet(t, p); });
    if (auto* n = root.get("victory")) readVictory(*n);
  }

 private:
  ScenarioSource& src_;
  std::vector<std::string> raw_;

  // Read problems carry the source file name; Checker copies them into its own list.
  void problem(int line, const std::string& field, const std::string& message) {
    src_.readProblems.push_back({src_.file, line, field, message});
  }

  static int lineOf(const toml::node& n) {
    return std::max(1, static_cast<int>(n.source().begin.line));
  }

  // For example "side[0]" and "names" give "side[0].names"; an empty path gives the bare key.
  static std::string join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
  }

  // The line of every key, known or not, goes into fieldLines, which Checker::at uses to place
  // later problems on the field's own line.
  void unknownKeys(const toml::table& t, const std::string& path,
                   std::initializer_list<std::string_view> known) {
    for (auto&& [k, v] : t) {
      const std::string key(k.str());
      src_.fieldLines[join(path, key)] = lineOf(v);
      if (std::find(known.begin(), known.end(), key) == known.end())
        problem(lineOf(v), join(path, key), "不明な項目です");
    }
  }

  // A missing key is reported on the line of its table; the null result makes the caller skip the
  // field.
  const toml::node* need(const toml::table& t, const std::string& path, const std::string& key,
                         int tableLine) {
    const toml::node* n = t.get(key);
    if (!n) problem(tableLine, join(path, key), "必須の項目がありません");
    return n;
  }

  // Only TOML integers pass: 3.0 is reported as not an integer.
  std::optional<long long> integer(const toml::node& n, const std::string& field) {
    if (auto* v = n.as_integer()) return v->get();
    problem(lineOf(n), field, "整数でなければなりません");
    return std::nullopt;
  }

  std::optional<double> number(const toml::node& n, const std::string& field) {
    // Integers are widened to double; a NaN or an infinity is reported as not a number.
    if (auto* v = n.as_integer()) return static_cast<double>(v->get());
    if (auto* v = n.as_floating_point()) {
      if (std::isfinite(v->get())) return v->get();
    }
    problem(lineOf(n), field, "数値でなければなりません");
    return std::nullopt;
  }

  std::optional<std::string> string(const toml::node& n, const std::string& field) {
    if (auto* v = n.as_string()) return v->get();
    problem(lineOf(n), field, "文字列でなければなりません");
    return std::nullopt;
  }

  std::optional<bool> boolean(const toml::node& n, const std::string& field) {
    if (auto* v = n.as_boolean()) return v->get();
    problem(lineOf(n), field, "true か false でなければなりません");
    return std::nullopt;
  }

  // [a, b] of two integers within 16 bits.
  std::optional<SourceHex> pair(const toml::node& n, const std::string& field) {
    const toml::array* a = n.as_array();
    // Exactly two integers, each within 16 bits, since the values end up in 16-bit words; the hex
    // keeps the line of the array.
    if (!a || a->size() != 2 || !(*a)[0].as_integer() || !(*a)[1].as_integer()) {
      problem(lineOf(n), field, "整数の組 [列, 行] でなければなりません");
      return std::nullopt;
    }
    const long long c = (*a)[0].as_integer()->get(), r = (*a)[1].as_integer()->get();
    if (c < -32768 || c > 32767 || r < -32768 || r > 32767) {
      problem(lineOf(n), field, "16 ビットの範囲 (-32768..32767) を超えています");
      return std::nullopt;
    }
    return SourceHex{static_cast<int>(c), static_cast<int>(r), lineOf(n)};
  }

  // Each bad element is reported with its index, e.g. "side[0].ports[2]", and left out, so the
  // result can be shorter than what was written; checkFleets compares offset and member counts on
  // this shortened list.
  std::vector<SourceHex> pairList(const toml::node& n, const std::string& field) {
    std::vector<SourceHex> out;
    const toml::array* a = n.as_array();
    if (!a) {
      problem(lineOf(n), field, "[列, 行] の組のリストでなければなりません");
      return out;
    }
    for (std::size_t i = 0; i < a->size(); ++i)
      if (auto h = pair((*a)[i], field + "[" + std::to_string(i) + "]")) out.push_back(*h);
    return out;
  }

  // The lines of a string value with the source line of each.
  std::vector<SourceLine> textLines(const toml::node& n, const std::string& text) {
    const int line = lineOf(n);
    int first = line;
    bool multiline = false;
    const int col = static_cast<int>(n.source().begin.column);
    // Guards the raw line lookup: a column of 0 or a line past the raw text leaves the string
    // treated as single-line.
    if (line - 1 < static_cast<int>(raw_.size()) && col >= 1) {
      const std::string& raw = raw_[static_cast<std::size_t>(line - 1)];
      const std::size_t pos = static_cast<std::size_t>(col - 1);
      if (pos < raw.size() && (raw.compare(pos, 3, "\"\"\"") == 0 || raw.compare(pos, 3, "'''") == 0)) {
        multiline = true;
        // A line break right after the opening quotes is not part of the text.
        if (rtrim(raw.substr(pos + 3)).empty()) first = line + 1;
      }
    }
    std::vector<SourceLine> out;
    const auto lines = splitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i)
      out.push_back({lines[i], multiline ? first + static_cast<int>(i) : line});
    return out;
  }

  template <typename F>
  void readArray(const toml::table& root, const std::string& key, int rootLine, F&& each) {
    const toml::node* n = root.get(key);
    if (!n) {
      problem(rootLine, key, "[[" + key + "]] の表が一つもありません");
      return;
    }
    const toml::array* a = n->as_array();
    if (!a || !a->is_array_of_tables()) {
      problem(lineOf(*n), key, "[[" + key + "]] の表として書いてください");
      return;
    }
    for (std::size_t i = 0; i < a->size(); ++i)
      each(*(*a)[i].as_table(), key + "[" + std::to_string(i) + "]");
  }

  // The line is kept even when the value is malformed, so checkPriority reports there. An empty
  // string stands for no target for that side.
  void readPriority(const toml::node& n) {
    src_.priorityTargetLine = lineOf(n);
    const toml::array* a = n.as_array();
    if (!a || a->size() != 2 || !(*a)[0].as_string() || !(*a)[1].as_string()) {
      problem(lineOf(n), "priority_target", "艦 id 二つのリストでなければなりません（なしは \"\"）");
      return;
    }
    src_.priorityTarget = {(*a)[0].as_string()->get(), (*a)[1].as_string()->get()};
  }

  // Rows are right-trimmed and empty rows at the start and end are dropped, so a drawing may begin
  // on the line after its opening quotes; empty rows inside stay and then fail the 52-character
  // check.
  std::vector<SourceLine> drawing(const toml::node& n, const std::string& field) {
    std::vector<SourceLine> rows;
    auto text = string(n, field);
    if (!text) return rows;
    rows = textLines(n, *text);
    for (auto& r : rows) r.text = rtrim(r.text);
    while (!rows.empty() && rows.front().text.empty()) rows.erase(rows.begin());
    while (!rows.empty() && rows.back().text.empty()) rows.pop_back();
    return rows;
  }

  // The lines of terrain and watch are kept even when the value is not a string: checkDrawing
  // treats a zero line as a field never written and reports nothing more for it.
  void readMap(const toml::node& n) {
    const toml::table* t = n.as_table();
    if (!t) {
      problem(lineOf(n), "map", "表 [map] でなければなりません");
      return;
    }
    unknownKeys(*t, "map", {"terrain", "watch"});
    const int line = lineOf(*t);
    if (auto* d = need(*t, "map", "terrain", line)) {
      src_.terrainLine = lineOf(*d);
      src_.terrain = drawing(*d, "map.terrain");
    }
    if (auto* d = need(*t, "map", "watch", line)) {
      src_.watchLine = lineOf(*d);
      src_.watch = drawing(*d, "map.watch");
    }
  }

  // names must be exactly three strings, and on any fault none of them is taken. The side is
  // pushed even with problems, so checkSides counts every table that was written.
  void readSide(const toml::table& t, const std::string& p) {
    SourceSide s;
    s.line = lineOf(t);
    unknownKeys(t, p, {"names", "capital", "ports"});
    if (auto* n = need(t, p, "names", s.line)) {
      const toml::array* a = n->as_array();
      bool ok = a && a->size() == 3;
      if (ok)
        for (std::size_t i = 0; i < 3; ++i) ok = ok && (*a)[i].as_string();
      if (!ok)
        problem(lineOf(*n), p + ".names", "三つの文字列のリストでなければなりません");
      else
        for (std::size_t i = 0; i < 3; ++i) s.names[i] = (*a)[i].as_string()->get();
    }
    if (auto* n = need(t, p, "capital", s.line)) s.capital = pair(*n, p + ".capital");
    if (auto* n = t.get("ports")) s.ports = pairList(*n, p + ".ports");
    src_.sides.push_back(s);
  }

  // The optional values table maps game value names (through unitValueFromName) to integers;
  // unknown names are reported and skipped, and ranges are left to checkValues.
  std::vector<SourceValue> values(const toml::table& owner, const std::string& p) {
    std::vector<SourceValue> out;
    const toml::node* n = owner.get("values");
    if (!n) return out;
    const toml::table* t = n->as_table();
    if (!t) {
      problem(lineOf(*n), p + ".values", "ゲーム値の表でなければなりません");
      return out;
    }
    for (auto&& [k, v] : *t) {
      const std::string key(k.str());
      const std::string field = p + ".values." + key;
      src_.fieldLines[field] = lineOf(v);
      auto index = unitValueFromName(key);
      if (!index) {
        problem(lineOf(v), field, "不明なゲーム値です");
        continue;
      }
      if (auto x = integer(v, field)) out.push_back({key, *index, *x, lineOf(v)});
    }
    return out;
  }

  // All figures are required. A figure takes any finite number from 0 to 1000000, a count an
  // integer from 0 to 1000; a value out of range is reported and the field keeps its default.
  // typeKnown is set only when the type name is recognised; crew is optional.
  void readClass(const toml::table& t, const std::string& p) {
    SourceClass c;
    c.line = lineOf(t);
    unknownKeys(t, p, {"id", "name", "type", "displacement_t", "speed_kn", "main_calibre_mm",
                       "main_guns", "main_range_km", "secondary_calibre_mm", "secondary_guns",
                       "torpedo_tubes", "torpedo_calibre_mm", "belt_mm", "crew", "values"});
    if (auto* n = need(t, p, "id", c.line))
      if (auto v = string(*n, p + ".id")) c.id = *v;
    if (auto* n = need(t, p, "name", c.line))
      if (auto v = string(*n, p + ".name")) c.name = *v;
    if (auto* n = need(t, p, "type", c.line)) {
      if (auto v = string(*n, p + ".type")) {
        if (auto type = shipTypeFromName(*v)) {
          c.figures.type = *type;
          c.typeKnown = true;
        } else {
          problem(lineOf(*n), p + ".type", "不明な艦種 " + inQuotes(*v) + " です");
        }
      }
    }
    auto figure = [&](const char* key, double& into) {
      if (auto* n = need(t, p, key, c.line)) {
        const std::string field = p + "." + key;
        if (auto v = number(*n, field)) {
          if (*v < 0 || *v > 1e6)
            problem(lineOf(*n), field, "0 から 1000000 まででなければなりません");
          else
            into = *v;
        }
      }
    };
    auto count = [&](const char* key, int& into) {
      if (auto* n = need(t, p, key, c.line)) {
        const std::string field = p + "." + key;
        if (auto v = integer(*n, field)) {
          if (*v < 0 || *v > 1000)
            problem(lineOf(*n), field, "0 から 1000 まででなければなりません");
          else
            into = static_cast<int>(*v);
        }
      }
    };
    figure("displacement_t", c.figures.displacementT);
    figure("speed_kn", c.figures.speedKn);
    figure("main_calibre_mm", c.figures.mainCalibreMm);
    count("main_guns", c.figures.mainGuns);
    figure("main_range_km", c.figures.mainRangeKm);
    figure("secondary_calibre_mm", c.figures.secondaryCalibreMm);
    count("secondary_guns", c.figures.secondaryGuns);
    count("torpedo_tubes", c.figures.torpedoTubes);
    figure("torpedo_calibre_mm", c.figures.torpedoCalibreMm);
    figure("belt_mm", c.figures.beltMm);
    if (auto* n = t.get("crew")) {
      if (auto v = string(*n, p + ".crew")) {
        if (auto q = crewQualityFromName(*v))
          c.figures.crew = *q;
        else
          problem(lineOf(*n), p + ".crew",
                  "不明な練度 " + inQuotes(*v) + " です（green, trained, veteran, elite）");
      }
    }
    c.values = values(t, p);
    src_.classes.push_back(c);
  }

  // A side other than 0 or 1 is reported and s.side keeps its default; the checker and shipSlots
  // treat such a ship as having no side.
  void readShip(const toml::table& t, const std::string& p) {
    SourceShip s;
    s.line = lineOf(t);
    unknownKeys(t, p, {"id", "name", "class", "side", "at", "values"});
    if (auto* n = need(t, p, "id", s.line))
      if (auto v = string(*n, p + ".id")) s.id = *v;
    if (auto* n = need(t, p, "name", s.line))
      if (auto v = string(*n, p + ".name")) s.name = *v;
    if (auto* n = need(t, p, "class", s.line))
      if (auto v = string(*n, p + ".class")) s.classId = *v;
    if (auto* n = need(t, p, "side", s.line))
      if (auto v = integer(*n, p + ".side")) {
        if (*v != 0 && *v != 1)
          problem(lineOf(*n), p + ".side", "0 か 1 でなければなりません");
        else
          s.side = static_cast<int>(*v);
      }
    if (auto* n = need(t, p, "at", s.line)) s.at = pair(*n, p + ".at");
    s.values = values(t, p);
    src_.ships.push_back(s);
  }

  // class, mission and order are taken as any integer here; checkFleets reports those out of
  // range. target is required, patrol, home and computer are optional.
  void readFleet(const toml::table& t, const std::string& p) {
    SourceFleet f;
    f.line = lineOf(t);
    unknownKeys(t, p, {"side", "members", "offsets", "class", "mission", "order", "target",
                       "patrol", "home", "computer"});
    if (auto* n = need(t, p, "side", f.line))
      if (auto v = integer(*n, p + ".side")) {
        if (*v != 0 && *v != 1)
          problem(lineOf(*n), p + ".side", "0 か 1 でなければなりません");
        else
          f.side = static_cast<int>(*v);
      }
    if (auto* n = need(t, p, "members", f.line)) {
      f.membersLine = lineOf(*n);
      const toml::array* a = n->as_array();
      // Every element must be a string; otherwise the whole list is reported and no member is
      // taken.
      bool ok = a != nullptr;
      if (ok)
        for (auto&& e : *a) ok = ok && e.as_string();
      if (!ok)
        problem(lineOf(*n), p + ".members", "艦 id のリストでなければなりません");
      else
        for (auto&& e : *a) f.members.push_back(e.as_string()->get());
    }
    if (auto* n = need(t, p, "offsets", f.line)) {
      f.offsetsLine = lineOf(*n);
      f.offsets = pairList(*n, p + ".offsets");
    }
    // The codes stay long long so an out-of-range value reaches the checker unchanged.
    auto code = [&](const char* key, long long& into) {
      if (auto* n = need(t, p, key, f.line))
        if (auto v = integer(*n, p + "." + key)) into = *v;
    };
    code("class", f.fleetClass);
    code("mission", f.mission);
    code("order", f.order);
    if (auto* n = need(t, p, "target", f.line)) f.target = pair(*n, p + ".target");
    if (auto* n = t.get("patrol")) f.patrol = pair(*n, p + ".patrol");
    if (auto* n = t.get("home")) f.home = pair(*n, p + ".home");
    if (auto* n = t.get("computer"))
      if (auto v = boolean(*n, p + ".computer")) f.computer = *v;
    src_.fleets.push_back(f);
  }

  // Script lines are right-trimmed and trailing empty lines dropped; leading and inner empty lines
  // stay, so script line n keeps its source line in lines[n - 1].
  void readVictory(const toml::node& n) {
    const toml::table* t = n.as_table();
    if (!t) {
      problem(lineOf(n), "victory", "表 [victory] でなければなりません");
      return;
    }
    unknownKeys(*t, "victory", {"script"});
    if (auto* s = need(*t, "victory", "script", lineOf(*t))) {
      src_.victoryLine = lineOf(*s);
      if (auto v = string(*s, "victory.script")) {
        auto lines = textLines(*s, *v);
        for (auto& l : lines) l.text = rtrim(l.text);
        while (!lines.empty() && lines.back().text.empty()) lines.pop_back();
        src_.victory = lines;
      }
    }
  }
};

// ---- Checking ----------------------------------------------------------------------------


class Checker {
 public:
  explicit Checker(const ScenarioSource& s) : s_(s) {}

  // The order of the checks matters: haveTerrain_ is set only after the terrain drawing passes,
  // before checkSides and checkShips look up land hexes, and checkShips fills shipIndex_, which
  // checkFleets, checkPriority and checkVictory read. The stable sort keeps problems on the same
  // line in the order they were found.
  std::vector<SourceProblem> run() {
    out_ = s_.readProblems;
    checkTop();
    const bool terrainOk = checkDrawing(s_.terrain, "map.terrain", ".:#", s_.terrainLine);
    checkDrawing(s_.watch, "map.watch", ".01*", s_.watchLine);
    haveTerrain_ = terrainOk;
    checkSides();
    checkClasses();
    checkShips();
    checkFleets();
    checkPriority();
    checkVictory();
    std::stable_sort(out_.begin(), out_.end(),
                     [](const SourceProblem& a, const SourceProblem& b) { return a.line < b.line; });
    return out_;
  }

 private:
  const ScenarioSource& s_;
  std::vector<SourceProblem> out_;
  bool haveTerrain_ = false;
  // Ship id to the index of the first ship with that id, filled by checkShips.
  std::map<std::string, std::size_t> shipIndex_;

  void problem(int line, const std::string& field, const std::string& message) {
    out_.push_back({s_.file, line, field, message});
  }

  // The line of a field, or `fallback` when it was not written.
  int at(const std::string& field, int fallback) const {
    auto it = s_.fieldLines.find(field);
    return it == s_.fieldLines.end() ? fallback : it->second;
  }

  // True when reading already reported this field (no second message for it).
  bool reported(const std::string& field) const {
    for (const auto& p : s_.readProblems)
      if (p.field == field) return true;
    return false;
  }

  void text(const std::string& t, int line, const std::string& field) {
    if (!toCp932(t)) problem(line, field, "コードページ 932 (Shift-JIS) にない文字があります");
  }

  // Returns 0 when the terrain drawing did not pass its check or the hex is off the map, so
  // callers skip terrain tests then. Otherwise indexing by byte is sound: a passed drawing has 54
  // rows of 52 one-byte characters.
  char terrainAt(int col, int row) const {
    if (!haveTerrain_ || !onMap(col, row)) return 0;
    return s_.terrain[static_cast<std::size_t>(row)].text[static_cast<std::size_t>(col)];
  }

  void checkTop() {
    // A zero line means the key was not read and was already reported as missing.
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
      // Too many description lines are reported once, on the first line of the description.
      if (s_.description->size() > MAX_DESCRIPTION_LINES)
        problem(s_.description->front().line, "description",
                std::to_string(MAX_DESCRIPTION_LINES) + " 行を超えています");
    }
  }

  // True when the drawing is complete and every character known.
  bool checkDrawing(const std::vector<SourceLine>& rows, const std::string& field,
                    const std::string& allowed, int line) {
    // A drawing never written was already reported as missing; returning false keeps haveTerrain_
    // false.
    if (!line) return false;
    bool ok = true;
    if (rows.size() != MAP_ROWS) {
      problem(rows.empty() ? line : rows.front().line, field,
              std::to_string(rows.size()) + " 行あります。54 行必要です");
      ok = false;
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const auto chars = utf8Chars(rows[r].text);
      // Each row is checked on its own; a wrong count of characters and a wrong character can both
      // be reported for one row.
      if (chars.size() != MAP_COLS) {
        problem(rows[r].line, field,
                "行 " + std::to_string(r) + " は " + std::to_string(chars.size()) +
                    " 文字です。52 文字必要です");
        ok = false;
      }
      for (std::size_t c = 0; c < chars.size(); ++c) {
        // Only the first unknown character of a row is reported. A multi-byte character never
        // passes, since every allowed character is one byte.
        if (chars[c].size() != 1 || allowed.find(chars[c][0]) == std::string::npos) {
          problem(rows[r].line, field,
                  "行 " + std::to_string(r) + " 列 " + std::to_string(c) +
                      ": 不明な文字 " + inQuotes(chars[c]) + "（使える文字: " + allowed + "）");
          ok = false;
          break;
        }
      }
    }
    return ok;
  }

  void checkSides() {
    // No tables at all was reported by readArray. A wrong count is reported on the third table
    // when there is one, the first one too many, otherwise on the only one: one table gives
    // sides[0], three give sides[2].
    if (s_.sides.size() != SIDES && !s_.sides.empty())
      problem(s_.sides[std::min<std::size_t>(2, s_.sides.size() - 1)].line, "side",
              "[[side]] の表はちょうど二つ必要です（" + std::to_string(s_.sides.size()) + " 個あります）");
    for (std::size_t i = 0; i < s_.sides.size(); ++i) {
      const auto& sd = s_.sides[i];
      const std::string p = "side[" + std::to_string(i) + "]";
      for (const auto& n : sd.names) text(n, at(p + ".names", sd.line), p + ".names");
      if (sd.capital) {
        // A capital must lie on the map and in an even row.
        if (!onMap(sd.capital->col, sd.capital->row))
          problem(sd.capital->line, p + ".capital", "マップの外です");
        else if (sd.capital->row % 2 != 0)
          problem(sd.capital->line, p + ".capital", "行は偶数でなければなりません");
      }
      // Too many ports are reported on the line of the first port past PORTS_PER_SIDE; each port
      // is still checked below.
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

  void checkValues(const std::vector<SourceValue>& values, const std::string& p) {
    std::set<int> seen;
    for (const auto& v : values) {
      const std::string f = p + ".values." + v.name;
      // Every game value must lie within 0..32767, except experience (at most 500), computer
      // control (at most 1) and search class (at most 2).
      long long lo = 0, hi = 32767;
      if (v.index == UV_EXPERIENCE) hi = 500;
      if (v.index == UV_COMPUTER_CONTROL) hi = 1;
      if (v.index == UV_SEARCH_CLASS) hi = 2;
      if (v.value < lo || v.value > hi)
        problem(v.line, f, std::to_string(lo) + " から " + std::to_string(hi) + " まででなければなりません");
    }
  }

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
      // A repeated id is reported on every table after the first; an empty id repeated gets this
      // message as well as the empty one.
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
      // Non-empty ids go into shipIndex_, first holder first; a later ship with the same id is
      // reported and not indexed.
      if (sh.id.empty()) {
        if (!reported(p + ".id")) problem(at(p + ".id", sh.line), p + ".id", "空にはできません");
      }
      else if (!shipIndex_.emplace(sh.id, i).second)
        problem(at(p + ".id", sh.line), p + ".id", "艦 id " + inQuotes(sh.id) + " が重複しています");
      // The length is in code page 932 bytes, so a kana name of 8 characters takes 16 bytes and is
      // too long.
      auto len = cp932Length(sh.name);
      if (!len)
        problem(at(p + ".name", sh.line), p + ".name", "コードページ 932 (Shift-JIS) にない文字があります");
      else if (*len > NAME_BYTES)
        problem(at(p + ".name", sh.line), p + ".name",
                inQuotes(sh.name) + " はコードページ 932 で " + std::to_string(*len) + " バイトです。15 バイトまでです");
      else if (*len == 0 && !reported(p + ".name"))
        problem(at(p + ".name", sh.line), p + ".name", "空にはできません");
      if (!sh.classId.empty() && !classOf(sh.classId))
        problem(at(p + ".class", sh.line), p + ".class", "不明な艦級 " + inQuotes(sh.classId) + " です");
      // The count is compared for equality, so each side is reported only once, at the ship that
      // first goes past UNITS_PER_SIDE.
      if (sh.side >= 0 && ++perSide[static_cast<std::size_t>(sh.side)] == UNITS_PER_SIDE + 1)
        problem(at(p + ".side", sh.line), p + ".side",
                "側 " + std::to_string(sh.side) + " の艦が 51 隻を超えています");
      if (sh.at) {
        const auto& h = *sh.at;
        if (!onMap(h.col, h.row)) {
          problem(h.line, p + ".at", hex(h) + " はマップの外です");
        } else {
          // With no usable terrain terrainAt gives 0 and the land and shallow tests are skipped;
          // the hex is still checked for a second ship.
          const char t = terrainAt(h.col, h.row);
          if (t == '#') problem(h.line, p + ".at", hex(h) + " は陸地のヘクスです");
          if (t == ':') problem(h.line, p + ".at", hex(h) + " は浅瀬のヘクスです");
          // Every on-map ship takes its hex, even one on land; a later ship there is reported
          // naming the first.
          auto [it, fresh] = occupied.emplace(std::make_pair(h.col, h.row), i);
          if (!fresh)
            problem(h.line, p + ".at",
                    hex(h) + " にはすでに " + inQuotes(s_.ships[it->second].id) + " がいます");
        }
      }
      checkValues(sh.values, p);
    }
    // Only with exactly two sides: each side without a ship is reported at its side table.
    if (s_.sides.size() == SIDES)
      for (int side = 0; side < SIDES; ++side)
        if (perSide[static_cast<std::size_t>(side)] == 0)
          problem(s_.sides[static_cast<std::size_t>(side)].line,
                  "side[" + std::to_string(side) + "]", "この側には艦がありません");
  }

  // A hex that was not given passes.
  void checkHexOnMap(const std::optional<SourceHex>& h, const std::string& field) {
    if (h && !onMap(h->col, h->row)) problem(h->line, field, hex(*h) + " はマップの外です");
  }

  void checkFleets() {
    std::map<std::string, std::size_t> fleetOf;
    for (std::size_t i = 0; i < s_.fleets.size(); ++i) {
      const auto& f = s_.fleets[i];
      const std::string p = "fleet[" + std::to_string(i) + "]";
      // A list written but empty is reported; a missing list was reported when reading.
      if (f.membersLine && f.members.empty())
        problem(f.membersLine, p + ".members", "艦隊には艦が一隻以上必要です");
      // Unknown ids are reported and skipped. A ship already in an earlier fleet is reported at
      // the later one, and a ship of the other side is reported when both sides are known.
      for (const auto& id : f.members) {
        auto it = shipIndex_.find(id);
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
        if (f.side >= 0 && side >= 0 && side != f.side)
          problem(f.membersLine, p + ".members",
                  inQuotes(id) + " は側 " + std::to_string(side) +
                      " の艦です。この艦隊は側 " + std::to_string(f.side) + " です");
      }
      // Counted as written, unknown ids included: three members with two offsets are reported.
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
    // Every ship holding the first copy of a non-empty id must be in some fleet. All non-empty ids
    // are in shipIndex_ by now, so the lookup never adds an entry; later duplicates are skipped
    // because they were already reported.
    for (std::size_t i = 0; i < s_.ships.size(); ++i) {
      const auto& sh = s_.ships[i];
      if (!sh.id.empty() && !fleetOf.count(sh.id) && shipIndex_[sh.id] == i)
        problem(sh.line, "ship[" + std::to_string(i) + "]",
                inQuotes(sh.id) + " はどの艦隊にも属していません");
    }
  }

  // A side's target, when given, must be a known ship and not one of that side's own ships.
  void checkPriority() {
    for (int side = 0; side < SIDES; ++side) {
      const std::string& id = s_.priorityTarget[static_cast<std::size_t>(side)];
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

  // Defined after substituteIds and unitNumbers, which it uses.
  void checkVictory();
};

// ---- The victory script --------------------------------------------------------------------

// Replaces every {ship-id} of a line by the unit number; unknown ids are passed to `unknown`.
template <typename F>
std::string substituteIds(const std::string& line, const std::map<std::string, int>& units,
                          F&& unknown) {
  // A brace pair is replaced only when the closing brace exists, the id is not empty and holds no
  // space, tab or '{'; otherwise the '{' is copied and scanning goes on after it. With yamato in
  // slot 3, "sunk {yamato}" gives "sunk 3", while "{a b}" is left unchanged.
  std::string out;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == '{') {
      const std::size_t close = line.find('}', i + 1);
      if (close != std::string::npos && close > i + 1) {
        const std::string id = line.substr(i + 1, close - i - 1);
        if (id.find_first_of(" \t{") == std::string::npos) {
          auto it = units.find(id);
          if (it != units.end()) {
            out += std::to_string(it->second);
          } else {
            unknown(id);
            out += std::to_string(UNKNOWN_SHIP_UNIT);
          }
          i = close + 1;
          continue;
        }
      }
    }
    out += line[i++];
  }
  return out;
}

// Ships without a slot are left out; for a repeated id the first ship keeps it.
std::map<std::string, int> unitNumbers(const ScenarioSource& s) {
  std::map<std::string, int> m;
  const auto slots = shipSlots(s);
  for (std::size_t i = 0; i < s.ships.size(); ++i)
    if (slots[i] >= 0) m.emplace(s.ships[i].id, slots[i]);
  return m;
}

void Checker::checkVictory() {
  if (!s_.victory) return;
  const auto& lines = *s_.victory;
  const std::string field = "victory.script";
  // Reported on the first line past MAX_SCRIPT_LINES; the check goes on over all lines.
  if (lines.size() > MAX_SCRIPT_LINES)
    problem(lines[MAX_SCRIPT_LINES].line, field, "256 行を超えています");
  const auto units = unitNumbers(s_);
  std::set<int> used;
  // The slots that hold ships, for the test of unit numbers written directly in the script.
  for (const auto& [id, u] : units) used.insert(u);

  std::vector<std::string> script;
  std::set<int> unknownIdLines;  // script lines naming an unknown ship: no second message
  for (const auto& l : lines) {
    text(l.text, l.line, field);
    // The 1-based script line number of the line being substituted, matching the line numbers
    // checkVictoryScript reports.
    const int n = static_cast<int>(script.size()) + 1;
    // An unknown id is reported here, and its line is remembered so the script checker's messages
    // about the -1 written in its place are not reported again.
    std::string line = substituteIds(l.text, units, [&](const std::string& id) {
      problem(l.line, field, "不明な艦 id {" + id + "} です");
      unknownIdLines.insert(n);
    });
    script.push_back(std::move(line));
  }
  // The script's own line n is source line lines[n - 1].line.
  auto sourceLine = [&](int n) {
    // Script line numbers outside the script fall back to the line of victory.script.
    return n >= 1 && static_cast<std::size_t>(n) <= lines.size()
               ? lines[static_cast<std::size_t>(n - 1)].line
               : s_.victoryLine;
  };
  const VictoryScriptCheck check = checkVictoryScript(script);
  for (const auto& p : check.problems)
    if (!unknownIdLines.count(p.line)) problem(sourceLine(p.line), field, p.message);
  for (const auto& ref : check.units) {
    // A unit number that no ship holds is reported, for instance 40 when side 0 has only ten
    // ships.
    if (unknownIdLines.count(ref.line) || used.count(ref.unit)) continue;
    problem(sourceLine(ref.line), field,
            "艦番号 " + std::to_string(ref.unit) + " の艦はこのシナリオにありません");
  }
}

// Pads with spaces to NAME_FIELD_BYTES measured in code page 932 bytes; a name that cannot be
// encoded is measured in its UTF-8 bytes, and a longer name is left as it is. A 4-character kana
// name takes 8 bytes and gets NAME_FIELD_BYTES - 8 spaces.
std::string padName(const std::string& name) {
  const std::size_t len = cp932Length(name).value_or(name.size());
  std::string out = name;
  if (len < NAME_FIELD_BYTES) out.append(NAME_FIELD_BYTES - len, ' ');
  return out;
}

}  // namespace

// ---- Public ----------------------------------------------------------------------------------

ScenarioSource parseScenarioSource(const std::string& text, const std::string& file) {
  // Works with toml++ built with or without exceptions. A TOML syntax error gives a single problem
  // and no Reader pass, so the source then holds nothing else.
  ScenarioSource src;
  src.file = file;
#if TOML_EXCEPTIONS
  try {
    toml::table root = toml::parse(text, file);
    Reader(src, text).read(root);
  } catch (const toml::parse_error& e) {
    src.readProblems.push_back({file, std::max(1, static_cast<int>(e.source().begin.line)),
                                "toml", "TOML の書き方の誤り: " + std::string(e.description())});
  }
#else
  toml::parse_result r = toml::parse(text, file);
  if (!r) {
    const auto& e = r.error();
    src.readProblems.push_back({file, std::max(1, static_cast<int>(e.source().begin.line)),
                                "toml", "TOML の書き方の誤り: " + std::string(e.description())});
  } else {
    Reader(src, text).read(r.table());
  }
#endif
  return src;
}

ScenarioSource readScenarioSource(const std::filesystem::path& path) {
  // Read as binary so CR LF line ends reach the parser and splitLines unchanged.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ScenarioSource src;
    src.file = path.string();
    src.readProblems.push_back({src.file, 0, "file", "読めません"});
    return src;
  }
  std::ostringstream buf;
  buf << in.rdbuf();
  return parseScenarioSource(buf.str(), path.string());
}

std::vector<SourceProblem> checkScenarioSource(const ScenarioSource& source) {
  return Checker(source).run();
}

// One slot per ship, in source order: side 0 ships get 0, 1, 2, ..., side 1 ships get
// UNITS_PER_SIDE, UNITS_PER_SIDE + 1, .... Ships of sides 1, 0, 1 get UNITS_PER_SIDE, 0 and
// UNITS_PER_SIDE + 1. A ship with no valid side, or past UNITS_PER_SIDE ships of its side, gets
// -1.
std::vector<int> shipSlots(const ScenarioSource& source) {
  std::vector<int> slots;
  std::array<int, SIDES> next{};
  for (const auto& sh : source.ships) {
    if (sh.side < 0 || sh.side >= SIDES || next[static_cast<std::size_t>(sh.side)] >= UNITS_PER_SIDE) {
      slots.push_back(-1);
      continue;
    }
    slots.push_back(sh.side * UNITS_PER_SIDE + next[static_cast<std::size_t>(sh.side)]++);
  }
  return slots;
}

// Every index is guarded, so a source with problems still compiles into tables of the right size.
ScenarioData compileScenario(const ScenarioSource& s) {
  ScenarioData d;
  // Map layers.
  for (int r = 0; r < MAP_ROWS; ++r)
    for (int c = 0; c < MAP_COLS; ++c) {
      // Rows or columns missing from a drawing read as '.'. Terrain '#' gives 7, ':' gives 3,
      // anything else 1; watch '0' gives 1, '1' gives 2, '*' gives 3, anything else 0.
      char t = '.', w = '.';
      if (static_cast<std::size_t>(r) < s.terrain.size() &&
          static_cast<std::size_t>(c) < s.terrain[static_cast<std::size_t>(r)].text.size())
        t = s.terrain[static_cast<std::size_t>(r)].text[static_cast<std::size_t>(c)];
      if (static_cast<std::size_t>(r) < s.watch.size() &&
          static_cast<std::size_t>(c) < s.watch[static_cast<std::size_t>(r)].text.size())
        w = s.watch[static_cast<std::size_t>(r)].text[static_cast<std::size_t>(c)];
      d.hexmap[r][c] = t == '#' ? 7 : t == ':' ? 3 : 1;
      d.defmap[r][c] = w == '0' ? 1 : w == '1' ? 2 : w == '*' ? 3 : 0;
    }

  // Sides.
  std::array<int, SIDES> portCount{};
  // Only the first two sides are used: three names each, the capital when given, and at most
  // PORTS_PER_SIDE ports stored as portX[k][side].
  for (std::size_t side = 0; side < std::min<std::size_t>(SIDES, s.sides.size()); ++side) {
    const auto& sd = s.sides[side];
    for (int k = 0; k < 3; ++k) d.countryNames[side * 3 + static_cast<std::size_t>(k)] = sd.names[static_cast<std::size_t>(k)];
    if (sd.capital) {
      d.capitalX[side] = to16(sd.capital->col);
      d.capitalY[side] = to16(sd.capital->row);
    }
    for (const auto& p : sd.ports) {
      if (portCount[side] >= PORTS_PER_SIDE) break;
      d.portX[static_cast<std::size_t>(portCount[side])][side] = to16(p.col);
      d.portY[static_cast<std::size_t>(portCount[side])][side] = to16(p.row);
      ++portCount[side];
    }
  }

  // Ships.
  const auto slots = shipSlots(s);
  // The first ship and the first class with a given id are the ones found.
  std::map<std::string, std::size_t> shipIndex;
  for (std::size_t i = 0; i < s.ships.size(); ++i) shipIndex.emplace(s.ships[i].id, i);
  std::map<std::string, const SourceClass*> classes;
  for (const auto& c : s.classes) classes.emplace(c.id, &c);
  // The computer flag of each ship's fleet.
  std::map<std::string, bool> fleetComputer;
  // The first fleet that lists a ship decides its computer flag.
  for (const auto& f : s.fleets)
    for (const auto& m : f.members) fleetComputer.emplace(m, f.computer);

  std::array<int, SIDES> count{};
  std::array<std::vector<std::string>, SIDES> names;
  for (std::size_t i = 0; i < s.ships.size(); ++i) {
    const auto& sh = s.ships[i];
    // The unit values are built in layers, later ones overriding earlier ones: class-derived
    // values, the fleet's computer flag, the class values table, the ship values table, then the
    // fixed fields 0 to 3 and 31. Each is clamped to 16 bits before the starting stocks are filled
    // in.
    const int u = slots[i];
    if (u < 0) continue;
    const std::size_t side = static_cast<std::size_t>(sh.side);
    ++count[side];
    auto cit = classes.find(sh.classId);
    const SourceClass* cls = cit == classes.end() ? nullptr : cit->second;
    std::array<int, SCENARIO_UNIT_PARAMS> values{};
    auto set = [&](int index, long long v) {
      values[static_cast<std::size_t>(index)] = static_cast<int>(std::clamp<long long>(v, -32768, 32767));
    };
    // A ship whose class is unknown takes the destroyer type and no derived values.
    const int type = cls ? cls->figures.type : TYPE_DESTROYER;
    if (cls) {
      const auto derived = deriveUnitValues(cls->figures);
      for (int index : scenarioUnitValues()) set(index, derived[static_cast<std::size_t>(index)]);
    }
    auto fc = fleetComputer.find(sh.id);
    set(UV_COMPUTER_CONTROL, fc != fleetComputer.end() && fc->second ? 1 : 0);
    if (cls)
      for (const auto& v : cls->values) set(v.index, v.value);
    for (const auto& v : sh.values) set(v.index, v.value);
    // A ship without a position starts at column 0, row 0.
    const int col = sh.at ? sh.at->col : 0, row = sh.at ? sh.at->row : 0;
    set(0, col);
    set(1, row);
    set(2, (sh.side == 0 ? 80 : 90) + type);
    set(3, sh.side);
    set(31, type);
    fillStartingStocks(values);
    for (std::size_t index = 0; index < values.size(); ++index)
      d.unit[index][static_cast<std::size_t>(u)] = to16(values[index]);
    // umap holds unit + 1, so 0 stays an empty hex; an off-map position leaves umap untouched.
    if (onMap(col, row)) d.umap[row][col] = to16(u + 1);
    // Name lines are kept per side and joined side 0 first, then side 1, matching the uname layout
    // that readScenario splits by the mapinit counts.
    names[side].push_back(padName(sh.name) + std::string(HIDDEN_FIELD_BYTES, ' ') +
                          (cls ? cls->name : std::string()));
  }
  for (std::size_t side = 0; side < SIDES; ++side)
    for (auto& n : names[side]) d.unitNames.push_back(n);

  // Fleets: the side's slots in fleet order, flagship first.
  std::array<int, SIDES> nextSlot{0, UNITS_PER_SIDE};
  std::array<int, SIDES> fleetNo{};
  std::set<std::string> placed;
  auto fp = [&](int p, int slot, int v) {
    d.fleet[static_cast<std::size_t>(p)][static_cast<std::size_t>(slot)] = to16(v);
  };
  for (const auto& f : s.fleets) {
    if (f.side < 0 || f.side >= SIDES) continue;
    const std::size_t side = static_cast<std::size_t>(f.side);
    std::vector<std::pair<int, std::size_t>> members;  // unit, ship index
    for (const auto& id : f.members) {
      auto it = shipIndex.find(id);
      // Members that are unknown, have no slot, belong to the other side or were placed by an
      // earlier fleet are skipped.
      if (it == shipIndex.end() || slots[it->second] < 0 || s.ships[it->second].side != f.side) continue;
      if (!placed.insert(id).second) continue;
      members.push_back({slots[it->second], it->second});
    }
    // A fleet left without members takes no fleet number and no slots.
    if (members.empty()) continue;
    // Fleet numbers count from 1 per side.
    const int no = ++fleetNo[side];
    const int first = nextSlot[side];
    int firepower = 0, valueSum = 0, durability = 0;
    for (std::size_t m = 0; m < members.size(); ++m) {
      const int slot = nextSlot[side];
      // A side's slot range is never exceeded; members past its end are left out.
      if (slot >= (f.side + 1) * UNITS_PER_SIDE) break;
      ++nextSlot[side];
      const int u = members[m].first;
      const auto& sh = s.ships[members[m].second];
      fp(0, slot, d.unit[UV_COMPUTER_CONTROL][static_cast<std::size_t>(u)]);
      fp(1, slot, no);
      // Parameter 2 is 0 for the flagship (first member) and 1 for the others.
      fp(2, slot, m == 0 ? 0 : 1);
      fp(3, slot, u + 1);
      if (m < f.offsets.size()) {
        fp(25, slot, std::clamp(f.offsets[m].col, -MAX_OFFSET, MAX_OFFSET));
        fp(26, slot, std::clamp(f.offsets[m].row, -MAX_OFFSET, MAX_OFFSET));
      }
      if (m > 0 && sh.at) {  // a member's last station point: where it starts
        fp(8, slot, sh.at->col);
        fp(9, slot, sh.at->row);
      }
      firepower += d.unit[UV_FIREPOWER][static_cast<std::size_t>(u)];
      valueSum += d.unit[UV_VALUE][static_cast<std::size_t>(u)];
      durability += d.unit[UV_DURABILITY][static_cast<std::size_t>(u)];
    }
    const auto& flag = s.ships[members[0].second];
    const SourceHex flagAt = flag.at.value_or(SourceHex{});
    // Only the flagship's slot carries the fleet-wide parameters; its 8 and 9 hold the target, not
    // its start.
    fp(4, first, static_cast<int>(f.fleetClass));
    fp(5, first, static_cast<int>(f.mission));
    fp(6, first, static_cast<int>(f.order));
    // target defaults to the flagship's hex, patrol to the target, home to the flagship's hex.
    const SourceHex target = f.target.value_or(flagAt);
    const SourceHex patrol = f.patrol.value_or(target);
    const SourceHex home = f.home.value_or(flagAt);
    fp(8, first, target.col);
    fp(9, first, target.row);
    fp(10, first, patrol.col);
    fp(11, first, patrol.row);
    // Counts the members actually placed, which can be fewer than listed when the side's range ran
    // out.
    fp(13, first, nextSlot[side] - first);
    // Fleet totals as the computer player keeps them, so that nothing divides by a zero
    // total before its first refresh.
    fp(14, first, std::clamp(firepower - valueSum, -32768, 32767));
    fp(15, first, std::clamp(firepower, -32768, 32767));
    fp(16, first, std::clamp(durability, -32768, 32767));
    fp(17, first, std::clamp(durability, -32768, 32767));
    fp(23, first, home.col);
    fp(24, first, home.row);
  }

  // Per-side record.
  for (std::size_t side = 0; side < SIDES; ++side) {
    // Words 0 and 1 both hold the side's ship count; word 3 holds the priority target's slot + 1,
    // or 0 for none or an unknown id.
    d.mapinit[side][0] = to16(count[side]);
    d.mapinit[side][1] = to16(count[side]);
    d.mapinit[side][2] = to16(portCount[side]);
    d.mapinit[side][3] = 0;
    d.mapinit[side][4] = 0;
    const std::string& id = s.priorityTarget[side];
    auto it = shipIndex.find(id);
    if (!id.empty() && it != shipIndex.end() && slots[it->second] >= 0)
      d.mapinit[side][3] = to16(slots[it->second] + 1);
  }

  // Texts.
  if (s.victory) {
    // Ids are substituted as in checkVictory, but unknown ones silently become -1, and lines past
    // MAX_SCRIPT_LINES are dropped.
    const auto units = unitNumbers(s);
    std::vector<std::string> lines;
    for (const auto& l : *s.victory) {
      if (lines.size() >= MAX_SCRIPT_LINES) break;
      lines.push_back(substituteIds(l.text, units, [](const std::string&) {}));
    }
    d.victoryLines = lines;
  }
  const long long n = s.number;
  std::string no = std::to_string(n);
  // At least two digits: 5 gives "No.05  " plus the title. For numbers 2 to 33 this prefix is
  // seven characters, the part scenarioTitle skips.
  if (no.size() < 2) no = "0" + no;
  d.titleLine = "No." + no + "  " + s.title;
  if (s.description) {
    std::vector<std::string> lines;
    for (const auto& l : *s.description) lines.push_back(l.text);
    d.description = lines;
  }
  return d;
}

// For example "a.toml:12: ship[0].name: ...".
std::string formatProblem(const SourceProblem& p) {
  return p.file + ":" + std::to_string(p.line) + ": " + p.field + ": " + p.message;
}

}  // namespace volcane
