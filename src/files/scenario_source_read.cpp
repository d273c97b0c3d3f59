// Reading a scenario source: TOML into a ScenarioSource, keeping the line of every field.
#include "files/scenario_source.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string_view>

#include "files/regular_file.h"
#include "files/scenario_source_detail.h"
#include "text/cp932.h"

namespace volcane {

using namespace source_detail;

namespace {

// Fills one ScenarioSource from a parsed TOML table. It records problems in readProblems and the
// source line of every key in fieldLines. raw_ keeps the text's lines so that the lines of a
// multi-line string can be placed. A value is stored only when it has the right type and range;
// otherwise the field keeps its default.
class Reader {
 public:
  Reader(ScenarioSource& src, const std::string& text) : src_(src), raw_(splitLines(text)) {}

  void read(const toml::table& root) {
    // The line of every top-level key is recorded, even for an unknown key.
    unknownKeys(root, "", {"number", "title", "description", "priority_target", "map", "side",
                           "class", "ship", "fleet", "victory"});
    const int rootLine = 1;
    if (auto* n = need(root, "", "number", rootLine)) {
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
        // A string that ends with a line break splits into a last empty line, which is dropped.
        if (!lines.empty() && lines.back().text.empty()) lines.pop_back();
        src_.description = lines;
      }
    }
    if (auto* n = root.get("priority_target")) readPriority(*n);
    // The arrays are pushed in source order, so index i of each vector matches the [i] in its
    // field names.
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

  void problem(int line, const std::string& field, const std::string& message) {
    src_.readProblems.push_back({src_.file, line, field, message});
  }

  static int lineOf(const toml::node& n) {
    return std::max(1, static_cast<int>(n.source().begin.line));
  }

  static std::string join(const std::string& path, const std::string& key) {
    // For example, ("side[0]", "names") gives "side[0].names", and ("", "title") gives "title".
    return path.empty() ? key : path + "." + key;
  }

  void unknownKeys(const toml::table& t, const std::string& path,
                   std::initializer_list<std::string_view> known) {
    // Visits only this table's own keys. Nested tables are walked by the functions that read them.
    for (auto&& [k, v] : t) {
      const std::string key(k.str());
      src_.fieldLines[join(path, key)] = lineOf(v);
      if (std::find(known.begin(), known.end(), key) == known.end())
        problem(lineOf(v), join(path, key), "不明な項目です");
    }
  }

  const toml::node* need(const toml::table& t, const std::string& path, const std::string& key,
                         int tableLine) {
    const toml::node* n = t.get(key);
    // A missing key is reported at the line of the table that should hold it. The null result
    // makes the caller skip the field.
    if (!n) problem(tableLine, join(path, key), "必須の項目がありません");
    return n;
  }

  std::optional<long long> integer(const toml::node& n, const std::string& field) {
    if (auto* v = n.as_integer()) return v->get();
    problem(lineOf(n), field, "整数でなければなりません");
    return std::nullopt;
  }

  std::optional<double> number(const toml::node& n, const std::string& field) {
    // Integers count as numbers. Infinities and NaN are rejected.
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
    // Any shape other than exactly two integers gives one message; for example, [3, 4.5] fails.
    // The line of a pair is the line of its array.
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

  std::vector<SourceHex> pairList(const toml::node& n, const std::string& field) {
    std::vector<SourceHex> out;
    const toml::array* a = n.as_array();
    if (!a) {
      problem(lineOf(n), field, "[列, 行] の組のリストでなければなりません");
      return out;
    }
    // Each bad element is reported with its own index and left out, so the result holds only the
    // good pairs.
    for (std::size_t i = 0; i < a->size(); ++i)
      if (auto h = pair((*a)[i], field + "[" + std::to_string(i) + "]")) out.push_back(*h);
    return out;
  }

  // The lines of a string value with the source line of each.
  std::vector<SourceLine> textLines(const toml::node& n, const std::string& text) {
    // Whether the value was written with triple quotes is read from the raw line at the value's
    // start column, because the parsed string no longer shows it. A multi-line string's lines get
    // consecutive source lines. Any other string, even one with escaped line breaks, puts every
    // line on the value's line.
    const int line = lineOf(n);
    int first = line;
    bool multiline = false;
    const int col = static_cast<int>(n.source().begin.column);
    // Guards against a position of 0 or one beyond the raw text.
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
    // Rejects a plain list such as side = [1, 2] and any array holding a non-table, so the
    // as_table below always finds a table.
    if (!a || !a->is_array_of_tables()) {
      problem(lineOf(*n), key, "[[" + key + "]] の表として書いてください");
      return;
    }
    for (std::size_t i = 0; i < a->size(); ++i)
      each(*(*a)[i].as_table(), key + "[" + std::to_string(i) + "]");
  }

  void readPriority(const toml::node& n) {
    // The line is kept even when the value is malformed.
    src_.priorityTargetLine = lineOf(n);
    const toml::array* a = n.as_array();
    if (!a || a->size() != 2 || !(*a)[0].as_string() || !(*a)[1].as_string()) {
      problem(lineOf(n), "priority_target", "艦 id 二つのリストでなければなりません（なしは \"\"）");
      return;
    }
    // Either string may be empty, which means that side has no target.
    src_.priorityTarget = {(*a)[0].as_string()->get(), (*a)[1].as_string()->get()};
  }

  std::vector<SourceLine> drawing(const toml::node& n, const std::string& field) {
    std::vector<SourceLine> rows;
    auto text = string(n, field);
    if (!text) return rows;
    rows = textLines(n, *text);
    // Rows are right-trimmed, and blank rows are removed only at both ends. A blank row inside the
    // drawing stays and counts as a row.
    for (auto& r : rows) r.text = rtrim(r.text);
    while (!rows.empty() && rows.front().text.empty()) rows.erase(rows.begin());
    while (!rows.empty() && rows.back().text.empty()) rows.pop_back();
    return rows;
  }

  void readMap(const toml::node& n) {
    const toml::table* t = n.as_table();
    if (!t) {
      problem(lineOf(n), "map", "表 [map] でなければなりません");
      return;
    }
    // Both drawings are required. Each keeps the line of its key, which the checker uses for a
    // missing or empty drawing.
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

  // The side is always pushed, even with problems, so side[i] in messages matches its index.
  void readSide(const toml::table& t, const std::string& p) {
    SourceSide s;
    s.line = lineOf(t);
    unknownKeys(t, p, {"names", "capital", "ports"});
    if (auto* n = need(t, p, "names", s.line)) {
      const toml::array* a = n->as_array();
      // All three entries must be strings, or none is taken.
      bool ok = a && a->size() == 3;
      if (ok)
        for (std::size_t i = 0; i < 3; ++i) ok = ok && (*a)[i].as_string();
      if (!ok)
        problem(lineOf(*n), p + ".names", "三つの文字列のリストでなければなりません");
      else
        for (std::size_t i = 0; i < 3; ++i) s.names[i] = (*a)[i].as_string()->get();
    }
    // capital is required; ports is optional.
    if (auto* n = need(t, p, "capital", s.line)) s.capital = pair(*n, p + ".capital");
    if (auto* n = t.get("ports")) s.ports = pairList(*n, p + ".ports");
    src_.sides.push_back(s);
  }

  std::vector<SourceValue> values(const toml::table& owner, const std::string& p) {
    std::vector<SourceValue> out;
    // values is optional. Keys are matched by unitValueFromName. Unknown names and non-integers
    // are reported and skipped, but each key's line is recorded either way. Ranges are checked
    // later, in checkValues.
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
        // typeKnown stays false when type is missing or names no known type.
        if (auto type = shipTypeFromName(*v)) {
          c.figures.type = *type;
          c.typeKnown = true;
        } else {
          problem(lineOf(*n), p + ".type", "不明な艦種 " + inQuotes(*v) + " です");
        }
      }
    }
    // Accepts an integer or a float from 0 to 1000000. A value out of range is reported and leaves
    // the figure at its default.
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
    // Accepts only an integer from 0 to 1000.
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
    // crew is optional. An unknown name is reported together with the names that are accepted.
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

  void readShip(const toml::table& t, const std::string& p) {
    // Like a side, the ship is pushed even with problems, so ship[i] keeps its index.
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
        // Only 0 or 1 is stored. Any other value leaves side at its default.
        if (*v != 0 && *v != 1)
          problem(lineOf(*n), p + ".side", "0 か 1 でなければなりません");
        else
          s.side = static_cast<int>(*v);
      }
    // at is required.
    if (auto* n = need(t, p, "at", s.line)) s.at = pair(*n, p + ".at");
    s.values = values(t, p);
    src_.ships.push_back(s);
  }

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
      // The members are all-or-nothing: a single non-string entry rejects the whole list.
      bool ok = a != nullptr;
      if (ok)
        for (auto&& e : *a) ok = ok && e.as_string();
      if (!ok)
        problem(lineOf(*n), p + ".members", "艦 id のリストでなければなりません");
      else
        for (auto&& e : *a) f.members.push_back(e.as_string()->get());
    }
    if (auto* n = need(t, p, "offsets", f.line)) {
      // The line is kept even when the value is not a list.
      f.offsetsLine = lineOf(*n);
      f.offsets = pairList(*n, p + ".offsets");
    }
    // Stores any integer. The ranges are checked in checkFleets.
    auto code = [&](const char* key, long long& into) {
      if (auto* n = need(t, p, key, f.line))
        if (auto v = integer(*n, p + "." + key)) into = *v;
    };
    code("class", f.fleetClass);
    code("mission", f.mission);
    code("order", f.order);
    // target is required; patrol, home and computer are optional.
    if (auto* n = need(t, p, "target", f.line)) f.target = pair(*n, p + ".target");
    if (auto* n = t.get("patrol")) f.patrol = pair(*n, p + ".patrol");
    if (auto* n = t.get("home")) f.home = pair(*n, p + ".home");
    if (auto* n = t.get("computer"))
      if (auto v = boolean(*n, p + ".computer")) f.computer = *v;
    src_.fleets.push_back(f);
  }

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
        // Trailing blanks on each line and blank lines at the end are dropped. Leading blank lines
        // stay and count as script lines.
        for (auto& l : lines) l.text = rtrim(l.text);
        while (!lines.empty() && lines.back().text.empty()) lines.pop_back();
        src_.victory = lines;
      }
    }
  }
};

// Skips the string that starts at t[i] (basic or literal, on one line or over several),
// counting the lines it spans. A string left open ends at the end of its line or of the
// text: the TOML reader reports it.
void skipString(std::string_view t, std::size_t& i, int& line) {
  const char q = t[i];
  const std::string_view triple = q == '"' ? "\"\"\"" : "'''";
  // Only the triple form can span lines, so only it counts line breaks.
  if (t.substr(i, 3) == triple) {
    i += 3;
    while (i < t.size()) {
      if (t[i] == q && t.substr(i, 3) == triple) {
        i += 3;
        while (i < t.size() && t[i] == q) ++i;  // quotes just before the closing ones
        return;
      }
      if (t[i] == '\n') ++line;
      // An escape takes the next character along, unless that is the line break.
      i += q == '"' && t[i] == '\\' && i + 1 < t.size() && t[i + 1] != '\n' ? 2 : 1;
    }
    return;
  }
  // A single-line string: skip the opening quote. A literal (') string takes no escapes.
  ++i;
  while (i < t.size() && t[i] != '\n') {
    if (t[i] == q) {
      ++i;
      return;
    }
    i += q == '"' && t[i] == '\\' && i + 1 < t.size() && t[i + 1] != '\n' ? 2 : 1;
  }
}

// The first line at which tables, the parts of keys and table headers, lists and inline
// tables lie more than MAX_SOURCE_NESTING deep within one another; 0 when none does. The
// TOML reader walks its tree of values recursively, so a file of tens of thousands of
// dotted parts on one line would overflow its stack: this scan, in one pass without
// recursion, sees the depth of that tree before it is built. It only follows the structure
// (keys, values, brackets, strings, comments); errors are left to the TOML reader.
int deepLine(std::string_view t) {
  struct Open {
    bool table;  // an inline table, else a list
    int depth;   // its own depth
  };
  std::vector<Open> open;
  // KEY while a key is being read. VALUE after '=' or after a list comma. AFTER once a value or
  // header is done and only a separator can follow.
  enum { KEY, VALUE, AFTER } want = KEY;
  int line = 1;
  int tableDepth = 0;  // of the table the last header opened
  // keyBase is the depth the current key starts from, keyParts counts its parts so far, and
  // valueDepth is the depth of the value being read. For example, a.b.c = 1 at top level has base
  // 0 and three parts, so its value lies three deep.
  int keyBase = 0, keyParts = 0, valueDepth = 0;
  bool partStart = true;
  auto newKey = [&](int base) {
    want = KEY;
    keyBase = base;
    keyParts = 0;
    partStart = true;
  };
  // A character of a key: the first of a part counts the part.
  auto keyChar = [&] {
    if (partStart) ++keyParts;
    partStart = false;
    return keyBase + keyParts > MAX_SOURCE_NESTING;
  };
  auto close = [&] {
    if (!open.empty()) open.pop_back();
    want = AFTER;
  };
  const std::size_t n = t.size();
  std::size_t i = 0;
  while (i < n) {
    const char c = t[i];
    if (c == '\n') {
      ++line;
      ++i;
      // Inside brackets, a line break continues the current value.
      if (open.empty()) newKey(tableDepth);  // a new line of the table
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '#') {
      while (i < n && t[i] != '\n') ++i;
      continue;
    }
    if (c == '"' || c == '\'') {
      skipString(t, i, line);
      // A quoted key part counts like an unquoted one, and a quoted value ends the value.
      if (want == KEY && keyChar()) return line;
      if (want == VALUE) want = AFTER;
      continue;
    }
    if (want == KEY) {
      if (c == '[' && open.empty() && keyParts == 0) {
        // A table header: [a.b] is a table two deep, [[a.b]] a table in a list two deep.
        const bool list = i + 1 < n && t[i + 1] == '[';
        i += list ? 2 : 1;
        // [[x.y]] starts at base 1, so with two parts tableDepth is 3. [x.y] gives 2.
        newKey(list ? 1 : 0);
        while (i < n && t[i] != ']' && t[i] != '\n') {
          if (t[i] == '"' || t[i] == '\'') {
            skipString(t, i, line);
            if (keyChar()) return line;
            continue;
          }
          if (t[i] == '.') partStart = true;
          else if (t[i] != ' ' && t[i] != '\t' && keyChar()) return line;
          ++i;
        }
        tableDepth = keyBase + keyParts;
        want = AFTER;
        while (i < n && t[i] == ']') ++i;
        continue;
      }
      ++i;
      if (c == '.') partStart = true;
      else if (c == '=') {
        // The value lies as deep as the key's full path.
        valueDepth = keyBase + keyParts;
        want = VALUE;
      } else if (c == '}') {
        // '}' where a key is expected closes an empty inline table, or one ended by a comma.
        close();
      } else if (c != ',' && keyChar()) {
        return line;
      }
      continue;
    }
    ++i;
    // For example, k = [[1]] at top level: '=' sets valueDepth to 1. The first '[' opens at depth
    // 1 with its items at 2, and the second opens at 2 with its items at 3.
    if (want == VALUE && (c == '[' || c == '{')) {
      open.push_back({c == '{', valueDepth});
      if (valueDepth + 1 > MAX_SOURCE_NESTING) return line;
      // An inline table's keys start from the table's own depth.
      if (c == '{') newKey(valueDepth);
      else ++valueDepth;  // the list's items
    } else if (c == ']' || c == '}') {
      close();
    } else if (want == AFTER && c == ',') {
      // A comma outside any bracket is skipped.
      if (open.empty()) continue;
      if (open.back().table) {
        newKey(open.back().depth);
      } else {
        want = VALUE;
        // The next item of a list lies one deeper than the list.
        valueDepth = open.back().depth + 1;
      }
    } else if (want == VALUE) {
      // A number, a date or true/false: up to the next separator.
      while (i < n && std::string_view(" \t\r\n,]}#").find(t[i]) == std::string_view::npos) ++i;
      want = AFTER;
    }
  }
  return 0;
}

// MAX_SOURCE_BYTES >> 20 gives the limit in MiB.
std::string tooLarge() { return "大きすぎます（" + std::to_string(MAX_SOURCE_BYTES >> 20) + " MiB まで）"; }

// The problems of a text past the source's limits; empty when it is within them.
std::vector<SourceProblem> pastLimits(const std::string& text, const std::string& file) {
  std::vector<SourceProblem> out;
  // Text over the size limit is not scanned any further.
  if (text.size() > MAX_SOURCE_BYTES) {
    out.push_back({file, 0, "file", tooLarge()});
    return out;
  }
  int line = 1;
  // Loops while start <= size, so a last line without a line break is measured too. find's npos is
  // clamped to the end. Only the first line that is too long is reported.
  for (std::size_t start = 0; start <= text.size(); ++line) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    if (end - start > MAX_SOURCE_LINE_BYTES) {
      out.push_back({file, line, "toml",
                     "行が長すぎます（" + std::to_string(MAX_SOURCE_LINE_BYTES) + " バイトまで）"});
      break;
    }
    start = end + 1;
  }
  // Nesting is checked even after a line that is too long, so both problems can be reported.
  if (const int deep = deepLine(text))
    out.push_back({file, deep, "toml",
                   "表、キー、リストの入れ子が深すぎます（" + std::to_string(MAX_SOURCE_NESTING) + " 段まで）"});
  return out;
}

}  // namespace

ScenarioSource parseScenarioSource(const std::string& text, const std::string& file) {
  ScenarioSource src;
  src.file = file;
  // Any limit problem returns here, before toml::parse, so the parser never sees input deep or
  // large enough to exhaust its stack.
  src.readProblems = pastLimits(text, file);
  if (!src.readProblems.empty()) return src;
#if TOML_EXCEPTIONS
  // toml++ either throws parse_error or returns a parse_result, depending on TOML_EXCEPTIONS. Both
  // paths report a syntax error as one "toml" problem and read nothing.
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
    // The Reader runs only on a table that parsed successfully.
    Reader(src, text).read(r.table());
  }
#endif
  return src;
}

ScenarioSource readScenarioSource(const std::filesystem::path& path) {
  std::string text;
  // A nonzero result means failure. The size limit is the same one pastLimits applies to parsed
  // text.
  if (const int e = readRegularFile(path, MAX_SOURCE_BYTES, text)) {
    ScenarioSource src;
    src.file = path.string();
    const std::string why = e == NOT_A_REGULAR_FILE ? "通常のファイルではありません"
                            : e == FILE_TOO_LARGE   ? tooLarge()
                                                    : "読めません";
    src.readProblems.push_back({src.file, 0, "file", why});
    return src;
  }
  return parseScenarioSource(text, path.string());
}

}  // namespace volcane
